/*
 * Fills the per-field facts table and implements the lookups, label texts and derived-field rules
 * declared beside it. Name lookups scan a table linearly and return the table's size when nothing
 * matches. DeriveFieldText and DerivationProblem both go through one private DerivedValue, so a
 * problem sentence is produced exactly when no text is.
 */
#include "talbrix/model/inputs.h"

#include <cmath>

#include "talbrix/model/numeric.h"

namespace talbrix {

// Entries must stay in Field order, since every lookup indexes this array by Field. The start text
// of "d" matches the derived rule: sqrt(7.5 × 15) = sqrt(112.5) ≈ 10.607, rounded to 10.6.
const std::array<FieldFacts, kFieldCount> kFieldFacts = {{
    {"cxs", "不同车型占比（小型）", "0.70", &ModelState::cxs},
    {"cxm", "不同车型占比（中型）", "0.20", &ModelState::cxm},
    {"cxl", "不同车型占比（大型）", "0.10", &ModelState::cxl},
    {"zss", "PCU折算系数（小型）", "1", &ModelState::zss},
    {"zsm", "PCU折算系数（中型）", "1.5", &ModelState::zsm},
    {"zsl", "PCU折算系数（大型）", "3", &ModelState::zsl},
    {"pcu", "PCU取值", "10000", &ModelState::pcu},
    {"zjs", "昼间小时数", "16", &ModelState::zjs},
    {"yjs", "夜间小时数", "8", &ModelState::yjs},
    {"zjl", "车流量比（昼间）", "9", &ModelState::zjl},
    {"yjl", "车流量比（夜间）", "1", &ModelState::yjl},
    {"zcd", "总车道数", "6", &ModelState::zcd},
    {"sjs", "设计车速", "80", &ModelState::sjs},
    {"rj", "预测点距近行车道中线", "7.5", &ModelState::rj},
    {"ry", "预测点距远行车道中线", "15", &ModelState::ry},
    {"d", "声源至预测点传播距离", "10.6", &ModelState::d},
    {"hm", "传播路径平均离地高度", "1", &ModelState::hm},
    {"ldk", "噪声通过林带的宽度", "0", &ModelState::ldk},
    {"sbc", "声波波长", "100", &ModelState::sbc},
    {"scc", "声程差", "10", &ModelState::scc},
    {"jj", "预测点向公路两端视线间的夹角", "180", &ModelState::jj},
}};

// The first entry whose quantity equals the name wins; an unknown or empty name gives kFieldCount.
std::size_t FieldPosition(std::string_view quantity) noexcept {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (kFieldFacts[i].quantity == quantity) return i;
  }
  return kFieldCount;
}

std::size_t SelectorPosition(std::string_view column) noexcept {
  for (std::size_t i = 0; i < kSelectorCount; ++i) {
    if (kSelectorFacts[i].column == column) return i;
  }
  return kSelectorCount;
}

FieldTexts StartTexts() noexcept {
  FieldTexts texts{};
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = kFieldFacts[i].startText;
  return texts;
}

std::string QuotedLabel(Field field) {
  return "“" + std::string(kFieldFacts[field].label) + "”";
}

// `left` counts the labels still to come: with three fields it falls to 2 ("、"), to 1 ("和"), then
// to 0 (nothing), giving "A、B和C". An empty list gives an empty string.
std::string ListedLabels(std::initializer_list<Field> fields) {
  std::string text;
  std::size_t left = fields.size();
  for (const Field field : fields) {
    text += kFieldFacts[field].label;
    --left;
    if (left > 1) text += "、";
    if (left == 1) text += "和";
  }
  return text;
}

double PropagationDistance(double nearLane, double farLane) {
  const double product = nearLane * farLane;
  // The negated comparison also rejects a NaN product; −0 passes.
  if (!(product >= 0) || !std::isfinite(product)) return std::nan("");
  return RoundHalfEven(std::sqrt(product), 1);
}

namespace {

// The value the rule derives, before it is written: NaN or ±inf when there is
// none (the root of a negative product, a number beyond the double range).
double DerivedValue(const DerivedField& derived, const FieldTexts& fields) {
  // "16" gives 8. A text with no leading number reads as 0, giving 24; only an infinite day value
  // leaves no result.
  if (derived.field == kNightHours) return 24 - LeadingNumber(fields[kDayHours]);
  return PropagationDistance(LeadingNumber(fields[kNearLaneDistance]),
                             LeadingNumber(fields[kFarLaneDistance]));
}

}  // namespace

std::string DeriveFieldText(const DerivedField& derived, const FieldTexts& fields) {
  const double value = DerivedValue(derived, fields);
  // Written with 15 significant digits, unrounded for the night hours.
  return std::isfinite(value) ? FormatDouble(value) : std::string();
}

std::string DerivationProblem(const DerivedField& derived, const FieldTexts& fields) {
  if (std::isfinite(DerivedValue(derived, fields))) return {};
  std::string why = "无法由";
  for (const Field source : derived.Sources()) {
    // Puts "与" before every source but the first; the night hours have a single source and get
    // none.
    if (source != derived.Sources().front()) why += "与";
    why += QuotedLabel(source);
  }
  why += "得出" + QuotedLabel(derived.field) + "：";
  if (derived.field == kNightHours) {
    // Only an infinite leading number of the day hours gets here, so the range is the only
    // possible reason.
    return why + QuotedLabel(kDayHours) + "中的数超出了可计算的数值范围。";
  }
  const double nearLane = LeadingNumber(fields[kNearLaneDistance]);
  const double farLane = LeadingNumber(fields[kFarLaneDistance]);
  // Range failures are ruled out first; what remains is a negative product.
  if (!std::isfinite(nearLane) || !std::isfinite(farLane) ||
      !std::isfinite(nearLane * farLane)) {
    return why + "两距离之积超出了可计算的数值范围。";
  }
  // The product is negative: exactly one of the two distances is.
  const Field negative = nearLane < 0 ? kNearLaneDistance : kFarLaneDistance;
  // The negative distance is written as read, for example "-3", followed by its unit.
  return why + QuotedLabel(negative) + "为负数（" + FormatDouble(negative == kNearLaneDistance
                                                               ? nearLane
                                                               : farLane) +
         " m），距离不能为负。";
}

std::string DerivedNightHours(std::string_view dayHoursText) {
  // The other views stay empty; the night-hours rule reads only the day hours.
  FieldTexts fields{};
  fields[kDayHours] = dayHoursText;
  return DeriveFieldText(kDerivedFields[0], fields);
}

std::string DerivedPropagationDistance(std::string_view nearLaneText,
                                       std::string_view farLaneText) {
  FieldTexts fields{};
  fields[kNearLaneDistance] = nearLaneText;
  fields[kFarLaneDistance] = farLaneText;
  return DeriveFieldText(kDerivedFields[1], fields);
}

}  // namespace talbrix
