// The assessment deliverables of a typical report: a profile of ten
// scenarios at ten distances, and both default compliance searches (class
// 4a and class 2 limits, up to 1000 m) for each scenario.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "talbrix/assessment/compliance.h"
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

}  // namespace
}  // namespace talbrix::assessment
