// Fuzz target: the prepared path of a run against the run from texts.
//
// A scenario (the selectors and the texts of the traffic fields) is prepared
// once; then a sequence of receivers sets the lane distances, the path
// height, the sight angle, the path difference and the wavelength as
// numbers (the propagation distance derived from the lane distances, as a
// site does, or typed), sometimes changes a scenario field or selector in
// between, and sometimes starts from the state of the run before. After
// every step the prepared run and RunPrediction on the same texts must agree
// in status, refusal, messages, periods and the whole state, bit for bit;
// ParseFormattedDouble must agree with ParseSingle(FormatDouble(x)) for
// every number set. Any difference aborts.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/numeric.h"
#include "talbrix/model/prepared_run.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix {
namespace {

using StateBits = std::array<std::uint32_t, sizeof(ModelState) / sizeof(std::uint32_t)>;

[[noreturn]] void Fail(const std::string& what, const std::string& detail) {
  fuzz::Fail("prepared_run_fuzz", what, detail);
}

// The receiver's fields a site sets as numbers.
constexpr std::array<Field, 7> kNumberFields = {kNearLaneDistance, kFarLaneDistance,
                                                kPropagationDistance, kPathHeight,
                                                kSightAngle, kPathDifference, kWavelength};

// A number as a site might write it: mostly plain distances and heights,
// sometimes any bit pattern (ties, extremes, NaN).
double NumberFrom(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::bit_cast<double>(data.ConsumeIntegral<std::uint64_t>());
    case 1:
      return data.ConsumeFloatingPointInRange(-1.0, 1.0);
    case 2:
      return static_cast<double>(data.ConsumeIntegralInRange(-20, 4000)) / 20;
    default:
      return data.ConsumeFloatingPointInRange(0.0, 2000.0);
  }
}

void CheckConversion(double x) {
  const ParsedSingle viaText = ParseSingle(FormatDouble(x));
  const ParsedSingle direct = ParseFormattedDouble(x);
  if (viaText.error != direct.error ||
      std::bit_cast<std::uint32_t>(viaText.value) != std::bit_cast<std::uint32_t>(direct.value)) {
    Fail("ParseFormattedDouble differs from the text", FormatDouble(x));
  }
}

void CheckSame(const RunResult& expected, const RunResult& actual, const std::string& where) {
  if (expected.status != actual.status) Fail("status differs", where);
  if (expected.refusal != actual.refusal) {
    Fail("refusal differs", where + "\n    " + expected.refusal + "\n    " + actual.refusal);
  }
  if (expected.messages.size() != actual.messages.size()) Fail("message count differs", where);
  for (std::size_t i = 0; i < expected.messages.size(); ++i) {
    if (expected.messages[i].icon != actual.messages[i].icon ||
        expected.messages[i].title != actual.messages[i].title ||
        expected.messages[i].prompt != actual.messages[i].prompt) {
      Fail("message differs", where);
    }
  }
  if (expected.dayPredicted != actual.dayPredicted ||
      expected.nightPredicted != actual.nightPredicted) {
    Fail("predicted periods differ", where);
  }
  if (std::bit_cast<StateBits>(expected.state) != std::bit_cast<StateBits>(actual.state)) {
    Fail("state differs", where);
  }
}

std::string Describe(const std::array<std::string, kFieldCount>& texts,
                     const SelectedIndices& selected) {
  std::string out = "selected";
  for (const int index : selected) out += " " + std::to_string(index);
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    out += "\n    " + std::string(kFieldFacts[i].quantity) + " = \"" + fuzz::Printable(texts[i]) +
           "\"";
  }
  return out;
}

}  // namespace
}  // namespace talbrix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace talbrix;
  FuzzedDataProvider data(bytes, size);

  // The texts the text path reads, kept beside the prepared run.
  std::array<std::string, kFieldCount> texts;
  const FieldTexts start = StartTexts();
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = std::string(start[i]);
  SelectedIndices selected = kDefaultSelections;
  for (int& index : selected) index = data.ConsumeIntegralInRange(-2, 7);
  for (std::size_t i = 0; i < kNearLaneDistance; ++i) {
    if (data.ConsumeBool()) texts[i] = data.ConsumeRandomLengthString(24);
  }
  // The views of the prepared run point into `texts`, which never grows.
  const auto Views = [&texts] {
    FieldTexts views{};
    for (std::size_t i = 0; i < kFieldCount; ++i) views[i] = texts[i];
    return views;
  };
  PreparedRun prepared(Views(), selected);

  ModelState before;
  for (int step = 0; step < 64 && data.remaining_bytes() > 0; ++step) {
    switch (data.ConsumeIntegralInRange(0, 7)) {
      case 0: {  // a scenario field typed anew
        const auto field = static_cast<Field>(data.ConsumeIntegralInRange<std::size_t>(
            0, kNearLaneDistance - 1));
        texts[field] = data.ConsumeRandomLengthString(24);
        prepared.SetText(field, texts[field]);
        break;
      }
      case 1: {  // a selector changed
        const auto selector =
            static_cast<Selector>(data.ConsumeIntegralInRange<std::size_t>(0, kSelectorCount - 1));
        selected[selector] = data.ConsumeIntegralInRange(-2, 7);
        prepared.Select(selector, selected[selector]);
        break;
      }
      default:
        break;
    }
    for (const Field field : kNumberFields) {
      if (!data.ConsumeBool()) continue;
      if (field == kPropagationDistance && data.ConsumeBool()) {
        prepared.Derive(kDerivedFields[1]);
        texts[field] = DerivedPropagationDistance(texts[kNearLaneDistance], texts[kFarLaneDistance]);
        continue;
      }
      const double x = NumberFrom(data);
      CheckConversion(x);
      prepared.SetFormatted(field, x);
      texts[field] = FormatDouble(x);
    }
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      if (prepared.Text(static_cast<Field>(i)) != texts[i]) {
        Fail("the prepared text differs", std::string(kFieldFacts[i].quantity));
      }
    }
    if (!data.ConsumeBool()) before = ModelState{};
    const RunResult expected = RunPrediction(before, Views(), selected);
    const RunResult actual = prepared.Run(before);
    CheckSame(expected, actual, Describe(texts, selected));
    before = expected.state;
  }
  return 0;
}
