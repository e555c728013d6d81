// One press of the run button without the window: RunPrediction with the
// start-up inputs, with and without building the 44 result lines.

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <benchmark/benchmark.h>

#include "talbrix/capi/talbrix.h"

#include "talbrix/model/inputs.h"
#include "talbrix/model/numeric.h"
#include "talbrix/model/prepared_run.h"
#include "talbrix/report/result_list.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix {
namespace {

FieldTexts DefaultFields() { return StartTexts(); }

// The model alone: no result line is built.
void BM_RunPredictionDefaults(benchmark::State& bench) {
  const FieldTexts fields = DefaultFields();
  ModelState state;
  for ([[maybe_unused]] auto _ : bench) {
    RunResult run = RunPrediction(state, fields, kDefaultSelections);
    state = run.state;
    benchmark::DoNotOptimize(run);
  }
  if (state.zlaeq != 69.0f) bench.SkipWithError("the run did not give the known 69 dB");
}
BENCHMARK(BM_RunPredictionDefaults);

// As the window runs it: the run, then the 44 lines of the list.
void BM_RunPredictionWithResultLines(benchmark::State& bench) {
  const FieldTexts fields = DefaultFields();
  ResultList list;
  ModelState state;
  for ([[maybe_unused]] auto _ : bench) {
    const RunResult run = RunPrediction(state, fields, kDefaultSelections);
    state = run.state;
    list = BuildResultList(state);
    benchmark::DoNotOptimize(list.data());
  }
  if (list.size() != kResultLineCount) bench.SkipWithError("the list does not hold 44 lines");
}
BENCHMARK(BM_RunPredictionWithResultLines);

// A batch's run: the start-up scenario prepared once, each run at another
// receiver (lane distances as a site computes them, the propagation
// distance by the window's rule).
void BM_PreparedRunVaryingReceiver(benchmark::State& bench) {
  PreparedRun prepared(DefaultFields(), kDefaultSelections);
  std::array<std::pair<double, double>, 64> lanes{};
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const double distance = 8 + 3.1 * static_cast<double>(i);
    lanes[i] = {std::sqrt((distance - 3.75) * (distance - 3.75) + 0.49),
                std::sqrt((distance + 11.25) * (distance + 11.25) + 0.49)};
  }
  std::size_t next = 0;
  float level = 0;
  for ([[maybe_unused]] auto _ : bench) {
    const auto& [near, far] = lanes[next++ % lanes.size()];
    prepared.SetFormatted(kNearLaneDistance, near);
    prepared.SetFormatted(kFarLaneDistance, far);
    prepared.Derive(kDerivedFields[1]);
    RunResult run = prepared.Run(ModelState{});
    level = run.state.zlaeq;
    benchmark::DoNotOptimize(run);
  }
  if (!(level > 0)) bench.SkipWithError("the prepared run gave no level");
}
BENCHMARK(BM_PreparedRunVaryingReceiver);
// The same through the C interface, as the browser page calls it: the run,
// its 44 lines and the answer written as JSON. bench/page_bench.sh sets it
// beside the very same call into the WebAssembly core.
void BM_CInterfaceRun(benchmark::State& bench) {
  const FieldTexts fields = DefaultFields();
  std::array<talbrix_text, kFieldCount> texts{};
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = {fields[i].data(), fields[i].size()};
  const std::array<std::uint32_t, kQuantityCount> state{};
  const std::array<std::int32_t, kSelectorCount> selected{};
  std::size_t size = 0;
  for ([[maybe_unused]] auto _ : bench) {
    talbrix_reply* reply = talbrix_run(state.data(), texts.data(), selected.data());
    size = talbrix_reply_json_size(reply);
    talbrix_reply_free(reply);
  }
  if (size == 0) bench.SkipWithError("the run gave no answer");
}
BENCHMARK(BM_CInterfaceRun);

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
