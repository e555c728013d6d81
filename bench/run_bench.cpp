// One press of the run button without the window: RunPrediction with the
// start-up inputs, with and without building the 44 result lines.

#include <benchmark/benchmark.h>

#include "talbrix/model/inputs.h"
#include "talbrix/model/numeric.h"
#include "talbrix/report/result_list.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix {
namespace {

FieldTexts DefaultFields() {
  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = kDefaultFieldTexts[i];
  return fields;
}

// The model alone: no list operations, so no result line is built.
void BM_RunPredictionDefaults(benchmark::State& bench) {
  const FieldTexts fields = DefaultFields();
  const RunOperations operations;  // every operation empty: skipped
  ModelState state;
  for ([[maybe_unused]] auto _ : bench) {
    const RunStatus status = RunPrediction(state, fields, kDefaultSelections, operations);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(state);
  }
  if (state.zlaeq != 69.0f) bench.SkipWithError("the run did not give the known 69 dB");
}
BENCHMARK(BM_RunPredictionDefaults);

// As the window runs it: the list emptied and filled with the 44 lines.
void BM_RunPredictionWithResultLines(benchmark::State& bench) {
  const FieldTexts fields = DefaultFields();
  ResultList list;
  const RunOperations operations = ListOperations(list, nullptr, nullptr);
  ModelState state;
  for ([[maybe_unused]] auto _ : bench) {
    const RunStatus status = RunPrediction(state, fields, kDefaultSelections, operations);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(list.data());
  }
  if (list.size() != kResultLineCount) bench.SkipWithError("the list does not hold 44 lines");
}
BENCHMARK(BM_RunPredictionWithResultLines);

// The 21 strict text conversions a run starts with, for comparison.
void BM_ParseDefaultFields(benchmark::State& bench) {
  const FieldTexts fields = DefaultFields();
  for ([[maybe_unused]] auto _ : bench) {
    float sum = 0;
    for (const std::string_view text : fields) sum += ParseSingle(text).value;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ParseDefaultFields);

}  // namespace
}  // namespace talbrix
