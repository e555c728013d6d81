// The workbench's recomputation after an edit: reading the project's texts
// (done at once, for every keystroke) and computing every table and chart of
// the results (on the worker thread), for the README's worked example.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "talbrix/workbench/project_inputs.h"
#include "talbrix/workbench/recompute.h"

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
