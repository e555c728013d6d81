// The assessment deliverables of a typical report: a profile of ten
// scenarios at ten distances, and both default compliance searches (class
// 4a and class 2 limits, up to 1000 m) for each scenario; the prediction
// table and the barrier design of twenty ten-storey receptors over three
// prediction years.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/scenario.h"

namespace talbrix::assessment {
namespace {

std::vector<Scenario> TenScenarios() {
  std::vector<Scenario> scenarios(10);
  for (std::size_t s = 0; s < scenarios.size(); ++s) {
    scenarios[s].id = "year " + std::to_string(2027 + s);
    const FieldTexts start = StartTexts();
    for (std::size_t i = 0; i < kFieldCount; ++i) scenarios[s].fields[i] = start[i];
    scenarios[s].fields[kDailyTraffic] = std::to_string(10000 + 2000 * s);
  }
  return scenarios;
}

void BM_ProfileAndComplianceOfTenScenarios(benchmark::State& bench) {
  const std::vector<Scenario> scenarios = TenScenarios();
  const RoadCrossSection road{5.25, 5.25};
  const LevelPair limits[] = {{70, 55}, {60, 50}};
  for ([[maybe_unused]] auto _ : bench) {
    for (const Scenario& scenario : scenarios) {
      for (int d = 20; d <= 200; d += 20) {
        benchmark::DoNotOptimize(RunAtDistance(scenario, road, d));
      }
      benchmark::DoNotOptimize(FindCompliance(scenario, road, limits, std::nullopt, 1000));
    }
  }
}
BENCHMARK(BM_ProfileAndComplianceOfTenScenarios)->Unit(benchmark::kMillisecond)->UseRealTime();

// Twenty receptors of ten floors from 20 to 210 m beside a six-lane road on
// a 3 m embankment, with backgrounds and class 2 limits, a barrier line at
// 13 m.
std::vector<Receptor> TwentyTowers() {
  std::vector<Receptor> receptors(20);
  for (std::size_t r = 0; r < receptors.size(); ++r) {
    Receptor& receptor = receptors[r];
    receptor.name = "tower " + std::to_string(r + 1);
    receptor.road = RoadCrossSection{5.25, 5.25, 3, 0.5};
    receptor.distance = 20 + 10 * static_cast<double>(r);
    receptor.barrier = Barrier{13, 0, kDefaultWavelength};
    for (int k = 1; k <= 10; ++k) receptor.floors.push_back({k, 1.2 + (k - 1) * 3.0});
    receptor.background = {55, 45};
    receptor.limits = {60, 50};
  }
  return receptors;
}

void BM_ReceptorTableAndBarrierDesign(benchmark::State& bench) {
  std::vector<Scenario> scenarios = TenScenarios();
  scenarios.resize(3);
  for (Scenario& scenario : scenarios) scenario.selected[kGround] = 1;
  const std::vector<Receptor> receptors = TwentyTowers();
  for ([[maybe_unused]] auto _ : bench) {
    benchmark::DoNotOptimize(PredictReceptors(scenarios, receptors));
    benchmark::DoNotOptimize(DesignBarriers(scenarios, receptors, kDefaultMaxBarrierHeight));
  }
}
BENCHMARK(BM_ReceptorTableAndBarrierDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace talbrix::assessment
