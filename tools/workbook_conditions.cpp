/*
 * Builds the rows of a workbook's inputs sheet, either for receivers the options place
 * (OptionSiteConditions) or for receptors read from input tables (ReceptorConditions). Both start
 * from BasicInputs, add the input files, then add one labelled cell per road, receiver, barrier,
 * background and limit quantity, and finish with AddStartUpItems, which lists the scenario columns
 * left at their start-up values unless the site decides them. In the receptor sheet, PerReceptor
 * compares each receptor's own formatted value with the option cell's text to choose the option,
 * the per-receptor words, or both. Rows appear in the order of the Add calls.
 */
#include "workbook_conditions.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "talbrix/assessment/concat.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {
namespace {

using formats::InputItem;
using assessment::Receptor;
using tables::TableCell;
using formats::WorkbookInputs;

// Row labels shared by both sheets, so a quantity carries the same label in either.
constexpr std::string_view kNearLane = "近车道中心线距道路中心线（m）";
constexpr std::string_view kFarLane = "远车道中心线距道路中心线（m）";
constexpr std::string_view kRoadHeight = "路面高出预测点所在地面（m）";
constexpr std::string_view kSourceHeight = "声源高出路面（m）";
constexpr std::string_view kReceiverHeight = "预测点高出地面（m）";
constexpr std::string_view kRoadLength = "路段长度（m）";
constexpr std::string_view kPosition = "预测点距路段一端（m）";
constexpr std::string_view kBarrierLine = "声屏障距道路中心线（m）";
constexpr std::string_view kBarrierHeight = "声屏障顶端高出路面（m）";
constexpr std::string_view kWavelengthLabel = "声波波长（m）";
constexpr std::string_view kBackground = "背景值";
constexpr std::string_view kLimits = "限值";

// Appends one row at the end, so the order of Add calls is the order of the sheet.
void Add(WorkbookInputs& inputs, std::string_view label, TableCell value) {
  inputs.items.push_back({std::string(label), std::move(value)});
}

// The cell keeps the number as its value and shows it in the text FormatDouble gives.
TableCell MetresCell(double value) { return TableCell::Number(value, FormatDouble(value)); }

// A number as typed when it was, else as the program writes it.
TableCell Typed(double value, const std::string& typed) {
  // Both branches keep `value` as the number; only the shown text differs.
  return TableCell::Number(value, typed.empty() ? FormatDouble(value) : typed);
}

std::string PairText(const assessment::LevelPair& p) {
  return Concat({"昼间 ", FormatDouble(p.day), " dB，夜间 ", FormatDouble(p.night), " dB"});
}

// Either half may be missing: day alone gives the day part, night alone gives the night part
// without a separator, and neither gives "无".
std::string LevelsText(const std::optional<double>& day, const std::optional<double>& night) {
  if (!day && !night) return "无";
  std::string text;
  if (day) text = "昼间 " + FormatDouble(*day) + " dB";
  // The separator "，" goes in only when a day part is already there.
  if (night) text += (text.empty() ? "" : "，") + ("夜间 " + FormatDouble(*night) + " dB");
  return text;
}

// The first file is labelled as the scenario file and every later one as a receptor file.
void AddFiles(WorkbookInputs& inputs, std::span<const InputRead> files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    AddInputFileItems(inputs, i == 0 ? "方案文件" : "预测点文件", files[i].name,
                      files[i].encoding);
  }
}

// The value of a quantity that each receptor's row may give itself: the
// option's (or default's) when every receptor has it, "按各敏感目标" when
// none has, and both when some have.
TableCell PerReceptor(std::span<const Receptor> receptors,
                      const std::function<std::string(const Receptor&)>& own,
                      const TableCell& option) {
  // The comparison is on display text, not on numbers, so both sides must be formatted the same
  // way to match.
  std::size_t differ = 0;
  for (const Receptor& r : receptors) differ += own(r) != option.text ? 1 : 0;
  // With 3 receptors: 0 differing returns the option, 3 returns the per-receptor words, and 1 or 2
  // returns both joined. With no receptors, differ is 0 and the option is returned.
  if (differ == 0) return option;
  if (differ == receptors.size()) return TableCell(std::string(kPerReceptor));
  return TableCell(Concat({kPerReceptor, "；未给出的取 ", option.text}));
}

std::string OptionalMetres(const std::optional<double>& value, std::string_view none) {
  return value ? FormatDouble(*value) : std::string(none);
}

// The heights a receptor's row left to their defaults, when some did:
// a receptor given by its height, and one given by floors (its first
// floor and its storey height). A row that typed the default counts too:
// the value is the same.
void AddDefaultHeights(WorkbookInputs& inputs, std::span<const Receptor> receptors) {
  // Each flag turns on once any receptor shows that default, so each row is added at most once.
  bool height = false, first = false, storey = false;
  for (const Receptor& r : receptors) {
    // A receptor without floors adds nothing.
    if (r.floors.empty()) continue;
    // No floor number on the first entry means the receptor was given by its height alone.
    if (!r.floors.front().floor) {
      height = height || r.floors.front().height == assessment::kDefaultReceptorHeight;
      continue;
    }
    first = first || r.floors.front().height == assessment::kDefaultFirstFloorHeight;
    // The storey height is read from the gap between the first two floors, so a single-floor
    // receptor cannot show it.
    storey = storey || (r.floors.size() > 1 && r.floors[1].height - r.floors[0].height ==
                                                   assessment::kDefaultStoreyHeight);
  }
  if (height) {
    Add(inputs, "未给出高度的预测点高出地面（m）", MetresCell(assessment::kDefaultReceptorHeight));
  }
  if (first) {
    Add(inputs, "按楼层给出时首层预测点高出地面（m）",
        MetresCell(assessment::kDefaultFirstFloorHeight));
  }
  if (storey) Add(inputs, "按楼层给出时层高（m）", MetresCell(assessment::kDefaultStoreyHeight));
}

}  // namespace

void AddStartUpItems(WorkbookInputs& inputs, std::string_view file,
                     std::span<const assessment::StartUpInput> startUp, SiteDecides decides) {
  const auto decided = [&decides](const assessment::StartUpInput& input) {
    if (input.selector) {
      // Of the selector inputs, only the barrier and zone selectors can be decided, and only when
      // the site has a barrier.
      return decides.barrier && (input.index == kBarrier || input.index == kZone);
    }
    switch (input.index) {
      case kNearLaneDistance:
      case kFarLaneDistance:
      case kPropagationDistance:
        return decides.distances;
      case kPathHeight:
        return decides.pathHeight;
      case kSightAngle:
        return decides.sightAngle;
      case kPathDifference:
      case kWavelength:
        return decides.barrier;
      // Any other column is never decided by the site and is always listed when the file leaves it
      // out.
      default:
        return false;
    }
  };
  // Pointers into `startUp`, used only within this call.
  std::vector<const assessment::StartUpInput*> taken;
  for (const assessment::StartUpInput& input : startUp) {
    if (!decided(input)) taken.push_back(&input);
  }
  // No heading row when nothing is left to start-up values.
  if (taken.empty()) return;
  // For example, three taken inputs give a heading with the count 3, followed by three rows.
  Add(inputs, Concat({file, "未给出的列"}),
      TableCell(Concat({"以下 ", std::to_string(taken.size()), " 项取程序启动时的值"})));
  for (const assessment::StartUpInput* input : taken) {
    const std::string label = Concat({input->column, " ", input->label});
    const std::string value(input->value);
    if (input->selector) {
      Add(inputs, label, TableCell(value));
    } else {
      // A numeric start-up value keeps its text for display and takes its leading number as the
      // cell's value.
      Add(inputs, label, TableCell::Number(LeadingNumber(value), value));
    }
  }
}

WorkbookInputs OptionSiteConditions(const ScenarioFile& file, const AssessmentOptions& options,
                                    const AssessmentSetup& setup,
                                    std::vector<InputItem> settings) {
  WorkbookInputs inputs = BasicInputs();
  // Only the scenario file is passed, as a one-element span, so it gets the first-file label.
  AddFiles(inputs, std::span(&file.read, 1));
  Add(inputs, kNearLane, Typed(setup.road.nearLane, options.nearLane));
  Add(inputs, kFarLane, Typed(setup.road.farLane, options.farLane));
  // A receiver height brings the road height and source height rows. Without one, the row states
  // that the receiver sits at source height and that the scenario's path height applies.
  if (setup.height) {
    Add(inputs, kReceiverHeight, Typed(*setup.height, options.height));
    Add(inputs, kRoadHeight, MetresCell(setup.road.roadHeight));
    Add(inputs, kSourceHeight, MetresCell(setup.road.sourceHeight));
  } else {
    Add(inputs, kReceiverHeight, TableCell("与声源同高；传播路径平均离地高度取方案的 hm"));
  }
  // The position row appears only on a finite road and only when a position is set.
  if (setup.road.length) {
    Add(inputs, kRoadLength, MetresCell(*setup.road.length));
    if (setup.position) Add(inputs, kPosition, MetresCell(*setup.position));
  } else {
    Add(inputs, kRoadLength, TableCell("无限长；视线夹角取方案的 jj"));
  }
  if (const auto& barrier = setup.barrier) {
    Add(inputs, kBarrierLine, MetresCell(barrier->distance));
    Add(inputs, kBarrierHeight, MetresCell(barrier->height));
    Add(inputs, kWavelengthLabel, MetresCell(barrier->wavelength));
  } else {
    Add(inputs, "声屏障", TableCell("无；障碍衰减取方案的输入"));
  }
  Add(inputs, kBackground,
      TableCell(setup.background ? PairText(*setup.background) : std::string("无")));
  std::string limits;
  // Several limits are joined with "；". An empty list gives "无" at the next step.
  for (const assessment::LevelPair& limit : setup.limits) {
    limits += (limits.empty() ? "" : "；") + PairText(limit);
  }
  Add(inputs, kLimits, TableCell(limits.empty() ? std::string("无") : limits));
  // The command's settings come after the site rows and before the start-up rows. They are moved
  // out of `settings`.
  for (InputItem& item : settings) inputs.items.push_back(std::move(item));
  // `distances` keeps its default of true. The path height, sight angle and barrier inputs count
  // as decided only when the setup supplies them.
  AddStartUpItems(inputs, "方案文件", file.startUp,
                  {.pathHeight = setup.height.has_value(),
                   .sightAngle = setup.road.length.has_value(),
                   .barrier = setup.barrier.has_value()});
  return inputs;
}

WorkbookInputs ReceptorConditions(const InputTables& inputs,
                                  const AssessmentOptions& options,
                                  const AssessmentSetup& setup,
                                  const std::optional<DesignSettings>& design) {
  WorkbookInputs sheet = BasicInputs();
  AddFiles(sheet, inputs.read);
  // A view of the input tables' receptors; the lambdas below read it by reference.
  const std::span<const Receptor> receptors = inputs.receptors;
  const auto per = [&](std::string_view label,
                       const std::function<std::string(const Receptor&)>& own,
                       const TableCell& option) {
    Add(sheet, label, PerReceptor(receptors, own, option));
  };
  const assessment::RoadCrossSection& road = setup.road;
  per(kNearLane, [](const Receptor& r) { return FormatDouble(r.road.nearLane); },
      Typed(road.nearLane, options.nearLane));
  per(kFarLane, [](const Receptor& r) { return FormatDouble(r.road.farLane); },
      Typed(road.farLane, options.farLane));
  per(kRoadHeight, [](const Receptor& r) { return FormatDouble(r.road.roadHeight); },
      MetresCell(road.roadHeight));
  per(kSourceHeight, [](const Receptor& r) { return FormatDouble(r.road.sourceHeight); },
      MetresCell(road.sourceHeight));
  // The receiver height has no option value here and is always per receptor, with the defaults
  // added just after it.
  Add(sheet, kReceiverHeight, TableCell(Concat({kPerReceptor, "（见表）"})));
  AddDefaultHeights(sheet, receptors);

  constexpr std::string_view kInfinite = "无限长";
  per(kRoadLength, [&](const Receptor& r) { return OptionalMetres(r.road.length, kInfinite); },
      road.length ? MetresCell(*road.length) : TableCell(std::string(kInfinite)));
  const auto count = [&receptors](const std::function<bool(const Receptor&)>& has) {
    return static_cast<std::size_t>(std::count_if(receptors.begin(), receptors.end(), has));
  };
  const std::size_t withLength =
      count([](const Receptor& r) { return r.road.length.has_value(); });
  // The position row appears only when at least one receptor has a finite road.
  if (withLength > 0) {
    per(kPosition, [](const Receptor& r) { return OptionalMetres(r.position, "无"); },
        setup.position ? MetresCell(*setup.position) : TableCell("无"));
  }

  const auto wavelengthOf = [&setup](const Receptor& r) {
    return FormatDouble(r.barrier ? r.barrier->wavelength : setup.wavelength);
  };
  // Without a design, this count is replaced at the "声屏障" row below by the number of receptors
  // that have their own barrier.
  std::size_t withBarrier = receptors.size();  // a design places one before every receptor
  if (design) {
    per(kBarrierLine,
        [](const Receptor& r) { return r.barrier ? FormatDouble(r.barrier->distance) : "无"; },
        Typed(design->line, design->lineText));
    // The design rows replace the barrier-description row that a run without a design gets.
    Add(sheet, "最高屏障（m）", MetresCell(design->maxHeight));
    Add(sheet, "设计屏障最低高度（m）", MetresCell(design->build.minimum));
    Add(sheet, "设计屏障高度取整（m）", MetresCell(design->build.step));
  } else {
    const auto barrierText = [](const std::optional<assessment::Barrier>& b) {
      return b ? Concat({"距道路中心线 ", FormatDouble(b->distance), " m，顶端高出路面 ",
                         FormatDouble(b->height), " m"})
               : std::string("无");
    };
    per("声屏障", [&](const Receptor& r) { return barrierText(r.barrier); },
        TableCell(barrierText(setup.barrier)));
    withBarrier = count([](const Receptor& r) { return r.barrier.has_value(); });
  }
  // The wavelength row appears only when some receptor has a barrier. A receptor without its own
  // barrier is compared through setup.wavelength, so it matches the option.
  if (withBarrier > 0) per(kWavelengthLabel, wavelengthOf, MetresCell(setup.wavelength));

  per(kBackground,
      [](const Receptor& r) { return LevelsText(r.background.day, r.background.night); },
      TableCell(setup.background ? PairText(*setup.background) : std::string("无")));
  // Only the first of setup.limits serves as the option's value in the comparison.
  const std::optional<assessment::LevelPair> limit =
      setup.limits.empty() ? std::nullopt : std::optional(setup.limits.front());
  per(kLimits, [](const Receptor& r) { return LevelsText(r.limits.day, r.limits.night); },
      TableCell(limit ? PairText(*limit) : std::string("无")));
  if (assessment::AnyNoiseClass(receptors)) {
    Add(sheet, "声环境功能区限值", TableCell(assessment::NoiseClassLimitsNote()));
  }
  // A scenario's own sight angle and barrier inputs stay for the receptors
  // without a finite road or a barrier.
  AddStartUpItems(sheet, "方案文件", inputs.startUp,
                  {.pathHeight = true,
                   .sightAngle = withLength == receptors.size(),
                   .barrier = withBarrier == receptors.size()});
  return sheet;
}

}  // namespace talbrix::cli
