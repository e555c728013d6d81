// The workbench's recomputation after an edit: reading the project's texts
// (done at once, for every keystroke) and computing every table and chart of
// the results (on the worker thread), for the README's worked example.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "talbrix/project/project_inputs.h"
#include "talbrix/workbench/recompute.h"
#include "talbrix/project/report_tables.h"
#include "talbrix/workbench/drawing.h"

namespace talbrix::workbench {
namespace {

// The three terms of the worked example on its six-lane road.
Project WorkedExample() {
  Project project = NewProject();
  project.scenarios.clear();
  const char* names[] = {"近期 2027", "中期 2033", "远期 2041"};
  const char* traffic[] = {"12000", "18000", "26000"};
  for (int s = 0; s < 3; ++s) {
    ScenarioInputs scenario = StartScenario(names[s]);
    scenario.fields[kDailyTraffic] = traffic[s];
    project.scenarios.push_back(scenario);
  }
  project.road.nearLane = "5.25";
  project.road.farLane = "5.25";
  return project;
}

// The recompute the workbench is held to: three years, twenty receptors of
// ten floors each at 20 m to 115 m from the road, with their limits and
// backgrounds, and a barrier 13 m from the road centre line to design up to
// 8 m.
Project ThreeYearsTwentyReceptors() {
  Project project = WorkedExample();
  project.road.roadHeight = "3";
  project.assessment.height = "1.2";
  for (int r = 0; r < 20; ++r) {
    ReceptorInputs receptor;
    receptor.Cell(ReceptorColumn::Name) = "楼 " + std::to_string(r + 1);
    receptor.Cell(ReceptorColumn::Distance) = std::to_string(20 + 5 * r);
    receptor.Cell(ReceptorColumn::Floors) = "10";
    receptor.Cell(ReceptorColumn::LimitDay) = r % 2 == 0 ? "70" : "60";
    receptor.Cell(ReceptorColumn::LimitNight) = r % 2 == 0 ? "55" : "50";
    receptor.Cell(ReceptorColumn::BackgroundDay) = "52.3";
    receptor.Cell(ReceptorColumn::BackgroundNight) = "43.1";
    project.receptors.push_back(receptor);
  }
  project.barrier.distance = "13";
  return project;
}

void BM_ReadProjectInputs(benchmark::State& bench) {
  const Project project = WorkedExample();
  for ([[maybe_unused]] auto _ : bench) benchmark::DoNotOptimize(ReadProjectInputs(project));
}
BENCHMARK(BM_ReadProjectInputs)->Unit(benchmark::kMicrosecond);

void BM_RecomputeTheWorkedExample(benchmark::State& bench) {
  const ProjectInputs inputs = ReadProjectInputs(WorkedExample());
  for ([[maybe_unused]] auto _ : bench) {
    benchmark::DoNotOptimize(ComputeAll(inputs, 1, [] { return false; }));
  }
}
BENCHMARK(BM_RecomputeTheWorkedExample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadThreeYearsTwentyReceptors(benchmark::State& bench) {
  const Project project = ThreeYearsTwentyReceptors();
  for ([[maybe_unused]] auto _ : bench) benchmark::DoNotOptimize(ReadProjectInputs(project));
}
BENCHMARK(BM_ReadThreeYearsTwentyReceptors)->Unit(benchmark::kMicrosecond);

// Every table and the chart, as the window shows them before the map: the
// profile, the compliance searches to 1000 m, 600 rows of the prediction
// table and their barrier design. The map has a benchmark of its own.
void BM_RecomputeThreeYearsTwentyReceptorsTenFloors(benchmark::State& bench) {
  const ProjectInputs inputs = ReadProjectInputs(ThreeYearsTwentyReceptors());
  if (!inputs.problems.empty() || !inputs.design) {
    bench.SkipWithError("the benchmark's project has a problem");
    return;
  }
  for ([[maybe_unused]] auto _ : bench) {
    benchmark::DoNotOptimize(ComputeTables(inputs, 1, [] { return false; }));
  }
}
BENCHMARK(BM_RecomputeThreeYearsTwentyReceptorsTenFloors)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same recompute in its three parts, each timed alone on the output of
// the one before: the runs (profile, compliance searches, prediction table,
// barrier design), the four report tables, and the chart drawn at the
// window's default size.
ProjectInputs CheckedThreeYearsTwentyReceptors(benchmark::State& bench) {
  ProjectInputs inputs = ReadProjectInputs(ThreeYearsTwentyReceptors());
  if (!inputs.problems.empty() || !inputs.design) {
    bench.SkipWithError("the benchmark's project has a problem");
  }
  return inputs;
}

void BM_ThreeYearsTwentyReceptorsTenFloors_Results(benchmark::State& bench) {
  const ProjectInputs inputs = CheckedThreeYearsTwentyReceptors(bench);
  for ([[maybe_unused]] auto _ : bench) {
    benchmark::DoNotOptimize(ComputeResults(inputs, [] { return false; }));
  }
}
BENCHMARK(BM_ThreeYearsTwentyReceptorsTenFloors_Results)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ThreeYearsTwentyReceptorsTenFloors_Tables(benchmark::State& bench) {
  const ProjectInputs inputs = CheckedThreeYearsTwentyReceptors(bench);
  const Results results = ComputeResults(inputs, [] { return false; });
  if (!results.profile || !results.compliance || !results.receptors || !results.design) {
    bench.SkipWithError("a part of the results is missing");
    return;
  }
  for ([[maybe_unused]] auto _ : bench) {
    benchmark::DoNotOptimize(ProfileTable(inputs, *results.profile));
    benchmark::DoNotOptimize(ComplianceTable(inputs, *results.compliance));
    benchmark::DoNotOptimize(ReceptorTable(inputs, *results.receptors));
    benchmark::DoNotOptimize(BarrierDesignTable(inputs, *results.design));
  }
}
BENCHMARK(BM_ThreeYearsTwentyReceptorsTenFloors_Tables)->Unit(benchmark::kMillisecond);

void BM_ThreeYearsTwentyReceptorsTenFloors_Chart(benchmark::State& bench) {
  const ProjectInputs inputs = CheckedThreeYearsTwentyReceptors(bench);
  const Results results = ComputeResults(inputs, [] { return false; });
  if (!results.profile) {
    bench.SkipWithError("the profile is missing");
    return;
  }
  for ([[maybe_unused]] auto _ : bench) {
    const plot::Chart chart = ProfileChart(inputs, *results.profile);
    benchmark::DoNotOptimize(ChartRenderer(chart)(PictureSize{}));
  }
}
BENCHMARK(BM_ThreeYearsTwentyReceptorsTenFloors_Chart)->Unit(benchmark::kMillisecond);

// The map the workbench is held to: a section 200 m wide and 30 m high at
// 0.5 m, 400 × 61 receivers, computed and drawn as the window shows it: on
// the page of the map's view in a 1280 × 820 window at 96 dpi (about
// 980 × 400 pixels).
constexpr PictureSize kMapViewAt96Dpi{QSizeF(735, 300), 96.0 / 72};
void BM_SectionMap400x60(benchmark::State& bench) {
  Project project = ThreeYearsTwentyReceptors();
  project.map.extent = "200";
  project.map.top = "30";
  project.map.sectionStep = "0.5";
  const ProjectInputs inputs = ReadProjectInputs(project);
  if (!inputs.map) {
    bench.SkipWithError(inputs.mapProblem.c_str());
    return;
  }
  ComputedResults computed;
  computed.inputs = inputs;
  for ([[maybe_unused]] auto _ : bench) {
    computed.mapDone = false;
    ComputeMap(computed, [] { return false; }, kMapViewAt96Dpi);
    benchmark::DoNotOptimize(computed.mapDrawing);
  }
  bench.counters["points"] = static_cast<double>(computed.map->panels.front().grid.levels.size());
  bench.counters["svg_bytes"] = static_cast<double>(computed.mapDrawing.svg.size());
}
BENCHMARK(BM_SectionMap400x60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace talbrix::workbench

// The chart needs a QGuiApplication for its fonts; offscreen will do.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
