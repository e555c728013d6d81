/*
 * Builds the Chinese headings, tooltips and hints of the input pages. Headings are a label with
 * its unit in full-width parentheses. Scenario tips combine a sentence for the column with the
 * sentence telling what a new row starts from. Receptor tips come from a fixed table indexed by
 * column. The limit tips and barrier hints include the library's own defaults where a blank cell
 * takes one. The pair rules are kept in one string each and shared by both cells of their pair.
 */
#include "talbrix/project/input_words.h"

#include <array>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench {
namespace {

// The rules of the pairs of levels, said in both cells' tips.
constexpr std::string_view kBackgroundRule =
    "昼、夜间背景值成对取用：本行填了其中一个时，另一个空格表示该时段不计背景值（灰色显示"
    "“无”）；两个都空时取“评价标准”页的背景值（灰色显示）。";
// Each rule string serves both cells of its pair, which is why the tip table lists it twice.
constexpr std::string_view kLimitRule =
    "昼、夜间限值成对取用：本行填了功能区或任一限值时，空格取功能区的限值，没有功能区则表示"
    "该时段不评价（灰色显示“无”）；功能区和两个限值都空时，取“评价标准”页的第一组限值（灰色"
    "显示）。";

// The tooltips of the receptor table's headings, indexed by ReceptorColumn.
constexpr std::array<std::string_view, kReceptorColumnCount> kReceptorTips = {{
    "敏感目标的名称（必填），各行不得重名。",
    "预测点距道路中心线的距离（必填），须在近车道中心线以外。",
    "预测点高出地面的高度；空格取灰色所示的默认值。按层数预测时留空。",
    "楼层数（1～200）：逐层预测，第 k 层高度为 首层高度 +（k − 1）× 层高。",
    "按层数预测时第 1 层预测点的高度；空格取灰色所示的默认值。",
    "按层数预测时的层高；空格取灰色所示的默认值。",
    "本目标处的道路断面；空为“道路断面”页的值。",
    "本目标处的道路断面；空为“道路断面”页的值。",
    "本目标处路面高出其地面的高度（路堤）；空为“道路断面”页的值。",
    "空为“道路断面”页的值。",
    "本目标处的有限长路段；空为“道路断面”页的值。",
    "预测点在有限长路段上距其一端的位置；空为“评价标准”页的值，该页也空时取路段中部。",
    "本目标前的声屏障位置；空为“声屏障”页的位置。",
    "填写时，预测表按此高度计入本目标前的声屏障。",
    kBackgroundRule,
    kBackgroundRule,
    "声环境功能区类别（GB 3096-2008）：0、1、2、3、4a 或 4b，昼/夜限值依次为 50/40、55/45、"
    "60/50、65/55、70/55、70/60 dB。填写后本行的限值取该类的值，本行所填的限值优先。",
    kLimitRule,
    kLimitRule,
}};
// The array is sized by kReceptorColumnCount. Too few initialisers would leave trailing empty
// views, so a non-empty last entry shows that every column has a tip.
static_assert(!kReceptorTips.back().empty(), "one tip per receptor column");

}  // namespace

// Only these four fields carry a unit. The others give an empty unit, and WithUnit then adds
// nothing.
std::string_view UnitOf(Field field) {
  switch (field) {
    case kDailyTraffic: return "pcu/d";
    case kDayHours: return "h";
    case kDesignSpeed: return "km/h";
    case kTreeBeltWidth: return "m";
    default: return {};
  }
}

std::string WithUnit(std::string_view label, std::string_view unit) {
  std::string heading(label);
  // For example, label "A" and unit "h" give "A（h）". An empty unit leaves the label unchanged.
  if (!unit.empty()) heading += "（" + std::string(unit) + "）";
  return heading;
}

std::string ScenarioHeading(std::size_t column) {
  const ScenarioColumn& c = kScenarioColumns[column];
  switch (c.kind) {
    case ScenarioColumnKind::Name:
      return "名称";
    case ScenarioColumnKind::Selector:
      return std::string(kSelectorFacts[c.index].label);
    case ScenarioColumnKind::Field:
      break;
  }
  // Only field columns reach this line, since the name and the selectors return above.
  return WithUnit(kFieldFacts[c.index].label, UnitOf(static_cast<Field>(c.index)));
}

std::string ScenarioHeadingTip(std::size_t column) {
  const ScenarioColumn& c = kScenarioColumns[column];
  // The sentence about a new row's start value is built for every kind. The name column then
  // returns its own tip without it.
  std::string start =
      c.kind == ScenarioColumnKind::Field
          ? "新行取计算器的初始值 " + std::string(kFieldFacts[c.index].startText) + "。"
          : std::string("新行取第一项。");
  if (c.kind == ScenarioColumnKind::Name) {
    return "预测年份或交通量方案的名称，如“近期 2027”；空为“方案 N”。各行不得重名。";
  }
  if (c.kind == ScenarioColumnKind::Selector) {
    switch (c.index) {
      case kSurface: return std::string("路面类型的修正，与计算器的选项相同。") + start;
      case kGradient: return std::string("纵坡的修正，与计算器的选项相同。") + start;
      case kGround: return std::string("是否计入地面衰减（GB/T 17247.2）。") + start;
      case kBarrier:
        return std::string("林带与房屋的衰减是否计入；设计声屏障时自动计入。") + start;
      case kHouseRows:
      case kHouseCover: return std::string("仅在考虑障碍衰减时计入，与计算器相同。") + start;
      // Selectors without a sentence of their own get only the start sentence.
      default: return start;
    }
  }
  switch (c.index) {
    case kSmallShare:
    case kMediumShare:
    case kLargeShare:
      return std::string("小型、中型、大型车在车流中所占的比例，三者之和应为 1（不为 1 时"
                         "标黄，计算照常进行）。") +
             start;
    case kSmallPcuFactor:
    case kMediumPcuFactor:
    case kLargePcuFactor:
      return std::string("把该车型折算为小客车当量的系数。") + start;
    case kDailyTraffic:
      return std::string("日交通量，以小客车当量计（pcu/d）；从 Excel 粘贴时可带千位分隔符。") +
             start;
    case kDayHours: return std::string("昼间的小时数；夜间小时数为 24 减昼间小时数。") + start;
    case kDayRatio:
    case kNightRatio:
      return std::string("昼间与夜间车流量之比（昼：夜），如 9 与 1。") + start;
    case kLaneCount: return std::string("双向车道总数。") + start;
    case kDesignSpeed: return std::string("道路的设计车速（km/h）。") + start;
    case kTreeBeltWidth:
      return std::string("噪声通过林带的宽度（m）；仅在考虑障碍衰减时计入，与计算器相同。") +
             start;
    // Fields without a sentence of their own get only the start sentence.
    default: return start;
  }
}

std::string ReceptorColumnHeading(ReceptorColumn column) {
  const FieldWording& wording = kReceptorWording[static_cast<std::size_t>(column)];
  return WithUnit(wording.label, wording.unit);
}

std::string ReceptorHeadingTip(ReceptorColumn column) {
  return std::string(kReceptorTips[static_cast<std::size_t>(column)]);
}

std::string LimitHeading(std::size_t column) {
  const FieldWording& wording = kLimitWording[column];
  return WithUnit(wording.label, wording.unit);
}

std::string LimitHeadingTip(std::size_t column) {
  // Column 0 is day. Any other column gets the night tip.
  return column == 0 ? "昼间限值，0 至 200 dB。达标距离按每组限值核查；第一组为敏感目标的默认限值。"
                     : "夜间限值，0 至 200 dB。达标距离按每组限值核查；第一组为敏感目标的默认限值。";
}

std::string BarrierHint(BarrierField field) {
  switch (field) {
    case BarrierField::Distance: return "空为不设计声屏障";
    case BarrierField::MaxHeight: return "逐级试算的最高高度";
    case BarrierField::Wavelength: return "500 Hz 为 0.68";
    // Minimum height and height step show the library's defaults, formatted as the forms show
    // numbers.
    case BarrierField::MinHeight: return "空为 " + FormatDouble(assessment::kDefaultMinBarrierHeight);
    case BarrierField::HeightStep: break;
  }
  // The height step reaches this line by breaking out of the switch.
  return "空为 " + FormatDouble(assessment::kDefaultBarrierHeightStep);
}

}  // namespace talbrix::workbench
