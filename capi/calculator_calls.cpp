// The calls a face makes while the user works: a run, the derived fields,
// the selector rules, a record, and the quantities as text.

#include <string>

#include "json_writer.h"
#include "reply.h"
#include "talbrix/calculator/rules.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/numeric.h"
#include "talbrix/model/run_prediction.h"
#include "talbrix/record_format/record.h"
#include "talbrix/report/result_list.h"

namespace talbrix::capi {
namespace {

// Reads exactly kFieldCount texts, one per model Field in order, so the caller's array must hold
// at least that many.
FieldTexts Fields(const talbrix_text* texts) {
  FieldTexts fields{};
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = View(texts[i]);
  return fields;
}

// Copies kSelectorCount indices as given; −1 marks a selector whose text was typed.
SelectedIndices Selections(const std::int32_t* selected) {
  SelectedIndices indices{};
  for (std::size_t i = 0; i < kSelectorCount; ++i) indices[i] = selected[i];
  return indices;
}

// Refused only breaks out, so it and any value outside the enum both end at "refused".
std::string_view StatusName(RunStatus status) {
  switch (status) {
    case RunStatus::Completed:
      return "completed";
    case RunStatus::Stopped:
      return "stopped";
    case RunStatus::Refused:
      break;
  }
  return "refused";
}

// The model state travels as an array of 32-bit words from BitsOf; the calls below turn such words
// back into a state with StateFromBits.
void WriteState(JsonWriter& json, const ModelState& state) {
  json.Key("state").BeginArray();
  for (const std::uint32_t bits : BitsOf(state)) json.Number(bits);
  json.EndArray();
}

// Always gives status, messages, state and the day and night flags; the refusal text appears only
// for a refused run, and the result lines only for a completed one, built from its state.
std::string RunJson(const RunResult& run) {
  JsonWriter json;
  json.BeginObject();
  json.Key("status").String(StatusName(run.status));
  if (run.status == RunStatus::Refused) json.Key("refusal").String(run.refusal);
  json.Key("messages").BeginArray();
  for (const Message& message : run.messages) {
    json.BeginObject();
    json.Key("icon").String(message.icon == MessageIcon::Warning ? "warning" : "none");
    json.Key("title").String(message.title);
    json.Key("prompt").String(message.prompt);
    json.EndObject();
  }
  json.EndArray();
  WriteState(json, run.state);
  json.Key("dayPredicted").Bool(run.dayPredicted);
  json.Key("nightPredicted").Bool(run.nightPredicted);
  if (run.status == RunStatus::Completed) {
    json.Key("lines").BeginArray();
    for (const std::string& line : BuildResultList(run.state)) json.String(line);
    json.EndArray();
  }
  json.EndObject();
  return json.Text();
}

}  // namespace
}  // namespace talbrix::capi

using namespace talbrix;
using namespace talbrix::capi;

extern "C" {

talbrix_reply* talbrix_run(const uint32_t* state_bits, const talbrix_text* fields,
                           const int32_t* selected) {
  // The caller's state words, field texts and selector indices become the model's inputs; every
  // outcome, a refusal included, comes back as JSON rather than as a null reply.
  const RunResult run = RunPrediction(StateFromBits(state_bits), Fields(fields), Selections(selected));
  return NewReply(RunJson(run));
}

talbrix_reply* talbrix_derive(int32_t field, const talbrix_text* fields) {
  for (const DerivedField& derived : kDerivedFields) {
    // Both sides are widened to 64 bits, so a negative or out-of-range field number matches no
    // entry.
    if (static_cast<std::int64_t>(derived.field) != field) continue;
    JsonWriter json;
    json.BeginObject().Key("text").String(DeriveFieldText(derived, Fields(fields))).EndObject();
    return NewReply(json.Text());
  }
  // A field that is not derived yields no reply at all.
  return nullptr;
}

uint32_t talbrix_after_selection(int32_t selector, const int32_t* selected,
                                 uint32_t enabled_before) {
  // An unknown selector number returns the mask unchanged.
  if (selector < 0 || selector >= static_cast<int32_t>(kSelectorCount)) return enabled_before;
  calculator::EnabledStates before{};
  // Bit i holds the state of Switched control i; e.g. 65 (0b1000001) means Text17 and Combo5 are
  // enabled and the rest are disabled.
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = ((enabled_before >> i) & 1U) != 0;
  const calculator::EnabledStates after = calculator::AfterSelection(
      static_cast<Selector>(selector), Selections(selected), before);
  uint32_t enabled = 0;
  for (std::size_t i = 0; i < after.size(); ++i) enabled |= after[i] ? (1U << i) : 0U;
  return enabled;
}

talbrix_reply* talbrix_record(const uint32_t* state_bits, const talbrix_text* selector_texts,
                              const talbrix_text* lines, size_t line_count, const int32_t* date,
                              const talbrix_text* stamp) {
  ResultList results;
  results.reserve(line_count);
  for (std::size_t i = 0; i < line_count; ++i) results.emplace_back(View(lines[i]));
  // Reads two selector texts and two stamp texts; the three date numbers are passed in order to
  // RecordFileName.
  const EncodedRecord record = EncodeRecordLines(
      RecordLines(StateFromBits(state_bits), {View(selector_texts[0]), View(selector_texts[1])},
                  results, View(stamp[0]), View(stamp[1])));
  const std::string fileName = RecordFileName(date[0], date[1], date[2]);

  JsonWriter json;
  json.BeginObject();
  json.Key("fileName").String(fileName);
  // The fixed frame lines of the record plus one line per result line given.
  json.Key("lineCount").Number(static_cast<std::int64_t>(kRecordFrameLineCount + line_count));
  json.Key("replaced").BeginArray();
  // Each character that the encoding had to replace is listed by its code point, and the notice
  // names them together with the file name.
  for (const char32_t c : record.replaced) json.Number(c);
  json.EndArray();
  json.Key("notice").String(ReplacementNotice(fileName, record.replaced));
  json.EndObject();
  // The encoded record bytes travel in the same reply as the JSON.
  return NewReply(json.Text(), record.bytes);
}

talbrix_reply* talbrix_quantity_texts(const uint32_t* state_bits) {
  const ModelState state = StateFromBits(state_bits);
  JsonWriter json;
  json.BeginArray();
  // One formatted text per quantity, in kQuantities order, read from the decoded state through
  // each entry's member pointer.
  for (const QuantityInfo& quantity : kQuantities) json.String(FormatSingle(state.*quantity.member));
  json.EndArray();
  return NewReply(json.Text());
}

}  // extern "C"
