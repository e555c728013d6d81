#include "talbrix/model/prepared_run.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "evaluation.h"

namespace talbrix {
namespace {

// The fields the scenario's part of a run reads; the others belong to the
// receiver.
constexpr bool ScenarioField(Field field) { return field < kNearLaneDistance; }
constexpr bool ScenarioSelector(Selector selector) {
  return selector == kSurface || selector == kGradient;
}

// The bits, not the values: -0 and 0, or two NaNs, are different states
// here. ModelState is floats alone, without padding (model_state.h).
bool SameBits(const ModelState& a, const ModelState& b) {
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return std::memcmp(&a, &b, sizeof(ModelState)) == 0;
}

// A value in the range where LeadingNumber(FormatDouble(x)) lies within
// 5e-15 |x| of x and the rule's products neither overflow nor underflow.
bool Moderate(double x) {
  return x == 0 || (x >= 0x1p-100 && x <= 0x1p100);
}

// The propagation distance the window's rule writes when the lane fields
// hold FormatDouble(nearLane) and FormatDouble(farLane), found without the
// texts: the rule reads values within 5e-15 of each, and since it only
// grows with both (every step is correctly rounded, so monotonic), the
// value is certain when the rule gives the same at both ends of a wider
// bracket. None when it is not certain.
std::optional<double> PropagationDistanceOfFormatted(double nearLane, double farLane) {
  if (!Moderate(nearLane) || !Moderate(farLane)) return std::nullopt;
  constexpr double kBelow = 1 - 1e-13;
  constexpr double kAbove = 1 + 1e-13;
  const double low = PropagationDistance(nearLane * kBelow, farLane * kBelow);
  const double high = PropagationDistance(nearLane * kAbove, farLane * kAbove);
  if (low != high) return std::nullopt;
  return low;
}

}  // namespace

PreparedRun::PreparedRun(const FieldTexts& fields, const SelectedIndices& selected)
    : selected_(selected) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    slots_[i].view = fields[i];
    slots_[i].parsed = ParseSingle(fields[i]);
  }
}

void PreparedRun::SetText(Field field, std::string_view text) {
  Slot& slot = slots_[field];
  slot.source = Source::View;
  slot.view = text;
  slot.parsed = ParseSingle(text);
  Changed(field);
}

void PreparedRun::SetFormatted(Field field, double value) {
  Slot& slot = slots_[field];
  slot.source = Source::Formatted;
  slot.formatted = value;
  slot.parsed = ParseFormattedDouble(value);
  Changed(field);
}

void PreparedRun::Derive(const DerivedField& derived) {
  const Slot& nearLane = slots_[kNearLaneDistance];
  const Slot& farLane = slots_[kFarLaneDistance];
  if (derived.field == kPropagationDistance && nearLane.source == Source::Formatted &&
      farLane.source == Source::Formatted) {
    if (const auto value = PropagationDistanceOfFormatted(nearLane.formatted, farLane.formatted)) {
      SetFormatted(kPropagationDistance, *value);
      return;
    }
  }
  std::array<std::string, kFieldCount> held;
  FieldTexts texts{};
  for (const Field source : derived.Sources()) {
    held[source] = Text(source);
    texts[source] = held[source];
  }
  Slot& slot = slots_[derived.field];
  slot.source = Source::Owned;
  slot.owned = DeriveFieldText(derived, texts);
  slot.parsed = ParseSingle(slot.owned);
  Changed(derived.field);
}

void PreparedRun::Select(Selector selector, int index) {
  if (selected_[selector] == index) return;
  selected_[selector] = index;
  if (ScenarioSelector(selector)) part_.reset();
}

std::string PreparedRun::Text(Field field) const {
  const Slot& slot = slots_[field];
  switch (slot.source) {
    case Source::View:
      return std::string(slot.view);
    case Source::Owned:
      return slot.owned;
    case Source::Formatted:
      break;
  }
  return FormatDouble(slot.formatted);
}

void PreparedRun::Changed(Field field) noexcept {
  if (ScenarioField(field)) part_.reset();
}

bool PreparedRun::AllConverted() const noexcept {
  for (const Slot& slot : slots_) {
    if (!slot.parsed.ok()) return false;
  }
  return true;
}

RunResult PreparedRun::RunFromTexts(const ModelState& before) const {
  std::array<std::string, kFieldCount> held;
  FieldTexts texts{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    held[i] = Text(static_cast<Field>(i));
    texts[i] = held[i];
  }
  return RunPrediction(before, texts, selected_);
}

const PreparedRun::ScenarioPart& PreparedRun::PartFor(const ModelState& before) {
  if (part_ && SameBits(part_->before, before)) return *part_;
  detail::Evaluation e(before, selected_);
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    e.s.*kFieldFacts[i].member = slots_[i].parsed.value;
  }
  ScenarioPart part;
  part.before = before;
  part.status = detail::ComputeScenarioPart(e);
  part.refusal = std::move(e.refusal);
  part.state = e.s;
  part_ = std::move(part);
  return *part_;
}

RunResult PreparedRun::Run(const ModelState& before) {
  // A field that does not convert is refused by the text path, in its words.
  if (!AllConverted()) return RunFromTexts(before);
  const ScenarioPart& part = PartFor(before);
  if (part.status == RunStatus::Refused) {
    detail::Evaluation e(before, selected_);
    e.refusal = part.refusal;
    return detail::Conclude(e, RunStatus::Refused, before);
  }
  // The scenario's part wrote none of the receiver's fields: set them now.
  detail::Evaluation e(part.state, selected_);
  for (std::size_t i = kNearLaneDistance; i < kFieldCount; ++i) {
    e.s.*kFieldFacts[i].member = slots_[i].parsed.value;
  }
  const RunStatus status =
      part.status == RunStatus::Stopped ? RunStatus::Stopped : detail::ComputeReceiverPart(e);
  return detail::Conclude(e, status, before);
}

}  // namespace talbrix
