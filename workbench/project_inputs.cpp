/*
 * Turns a project's typed texts into values a run can use, recording one problem per faulty cell
 * with its reason. ReadProjectInputs drives the work. Each scenario row is converted and then
 * probed by running the prediction model. After that, the road cross-section, the limit and
 * background levels and the receiver profile are read through one Problems collector that appends
 * to inputs.problems. Each reader saves the problem count first and compares it afterwards to
 * decide whether its part is usable. Order matters: the road is read and checked before the
 * profile, because a profile is only built on a usable road.
 */
#include "talbrix/workbench/project_inputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "talbrix/model/numeric.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::workbench {
namespace {

using assessment::LevelPair;
using assessment::SiteQuantity;

// The highest level a limit or background may have, dB, as the command
// line takes them.
constexpr double kMaxLevel = 200;

// A text as a finite decimal number: an optional minus, digits with an
// optional point and exponent, nothing else.
std::optional<double> Decimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars in general format accepts an exponent but no leading plus sign, and it reports an
  // out-of-range number as an error. The checks on the next line then reject trailing text such as
  // "12m", and isfinite rejects "inf" and "nan", which from_chars would otherwise accept.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Wraps a label or text in the curly quotation marks used by every message in this file.
std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

// Collects the problems of one area's cells.
class Problems {
 public:
  // Appends to the caller's vector, which must outlive this object. Count therefore includes
  // problems added before this collector was made, so readers compare against a count they saved.
  explicit Problems(std::vector<CellProblem>& all) : all_(all) {}

  void Add(CellAddress cell, std::string reason) { all_.push_back({cell, std::move(reason)}); }

  // `text` as a number; empty text gives none, and a problem when
  // `required`. A text that is not a number gives a problem.
  std::optional<double> Number(CellAddress cell, std::string_view label, std::string_view text,
                               bool required) {
    if (text.empty()) {
      if (required) Add(cell, "请填写" + Quoted(label) + "。");
      return std::nullopt;
    }
    const auto value = Decimal(text);
    if (!value) Add(cell, Quoted(label) + "中的" + Quoted(text) + "不是有效的数字。");
    return value;
  }

  // `text` as a level from 0 to kMaxLevel dB.
  std::optional<double> Level(CellAddress cell, std::string_view label, std::string_view text,
                              bool required) {
    // The count saved here lets Level return a value only when this call added no problem, whether
    // that problem came from Number or from the range check.
    const std::size_t before = all_.size();
    const auto value = Number(cell, label, text, required);
    // Both ends are accepted: 0 and 200 pass, while -1 and 200.5 each give a problem.
    if (value && (*value < 0 || *value > kMaxLevel)) {
      Add(cell, Quoted(label) + "中的" + Quoted(text) + "不是 0 至 200 dB 之间的声级。");
      return std::nullopt;
    }
    return all_.size() == before ? value : std::nullopt;
  }

  [[nodiscard]] std::size_t Count() const { return all_.size(); }

 private:
  std::vector<CellProblem>& all_;
};

// Road and Settings are one-row areas, so a cell is row 0 with the field's enum value as its
// column.
CellAddress RoadCell(RoadField field) {
  return {InputArea::Road, 0, static_cast<std::size_t>(field)};
}
CellAddress SettingsCell(SettingsField field) {
  return {InputArea::Settings, 0, static_cast<std::size_t>(field)};
}
// Wording is looked up by the enum value, so the field order must match the order of the wording
// tables.
std::string_view Label(RoadField field) { return kRoadWording[static_cast<std::size_t>(field)].label; }
std::string_view Label(SettingsField field) {
  return kSettingsWording[static_cast<std::size_t>(field)].label;
}

// The cross-section's texts; none when one of them has a problem.
std::optional<assessment::RoadCrossSection> ReadRoad(const RoadInputs& road, Problems& problems) {
  // All five fields are read before the count is compared, so every faulty cell gets its own
  // problem rather than only the first one.
  const std::size_t before = problems.Count();
  const auto read = [&](RoadField field, const std::string& text, bool required) {
    return problems.Number(RoadCell(field), Label(field), text, required);
  };
  const auto nearLane = read(RoadField::NearLane, road.nearLane, true);
  const auto farLane = read(RoadField::FarLane, road.farLane, true);
  const auto roadHeight = read(RoadField::RoadHeight, road.roadHeight, true);
  const auto sourceHeight = read(RoadField::SourceHeight, road.sourceHeight, true);
  // The road length is optional: empty text gives none without a problem and is passed through as
  // none.
  const auto length = read(RoadField::RoadLength, road.roadLength, false);
  if (problems.Count() != before) return std::nullopt;
  return assessment::RoadCrossSection{*nearLane, *farLane, *roadHeight, *sourceHeight, length};
}

// Where a site Error's quantity is typed in the workbench, for the
// profile's receivers; none for a quantity no field holds.
std::optional<CellAddress> ProfileCellOf(const Error& error) {
  // Maps the error's input column back to a site quantity; a column with no quantity, or a
  // quantity not listed below, gives none, and callers then pick a fallback cell.
  const auto quantity = assessment::SiteQuantityOfColumn(error.input);
  if (!quantity) return std::nullopt;
  switch (*quantity) {
    case SiteQuantity::NearLane: return RoadCell(RoadField::NearLane);
    case SiteQuantity::FarLane: return RoadCell(RoadField::FarLane);
    case SiteQuantity::RoadHeight: return RoadCell(RoadField::RoadHeight);
    case SiteQuantity::SourceHeight: return RoadCell(RoadField::SourceHeight);
    case SiteQuantity::RoadLength: return RoadCell(RoadField::RoadLength);
    case SiteQuantity::Position: return SettingsCell(SettingsField::Position);
    case SiteQuantity::Distance: return SettingsCell(SettingsField::Distances);
    case SiteQuantity::Height: return SettingsCell(SettingsField::Height);
    default: return std::nullopt;
  }
}

// The distances of a list such as "20,40,60": separated by commas (ASCII or
// full-width), enumeration commas or blanks; ascending, each once.
std::optional<std::vector<double>> ReadDistances(const std::string& text, Problems& problems) {
  const CellAddress cell = SettingsCell(SettingsField::Distances);
  std::string spaced = text;
  // The full-width comma and the enumeration comma are multibyte in UTF-8, so each is replaced by
  // a single space. Searching again from the same position finds the next one; for example
  // "20，40、60" becomes "20 40 60".
  for (const std::string_view separator : {"，", "、"}) {
    for (std::size_t at = spaced.find(separator); at != std::string::npos;
         at = spaced.find(separator, at)) {
      spaced.replace(at, separator.size(), " ");
    }
  }
  std::replace(spaced.begin(), spaced.end(), ',', ' ');
  std::replace(spaced.begin(), spaced.end(), '\t', ' ');
  std::vector<double> distances;
  std::size_t start = 0;
  while (start < spaced.size()) {
    // find gives npos after the last piece, which min clamps to the text's end. Runs of blanks
    // make empty pieces that are skipped, so "20,,40" yields 20 and 40.
    const std::size_t end = std::min(spaced.find(' ', start), spaced.size());
    if (end > start) {
      const auto value = problems.Number(cell, Label(SettingsField::Distances),
                                         std::string_view(spaced).substr(start, end - start), true);
      // The first piece that is not a number stops reading; its problem quotes that piece.
      if (!value) return std::nullopt;
      distances.push_back(*value);
    }
    start = end + 1;
  }
  if (distances.empty()) {
    problems.Add(cell, "请填写" + Quoted(Label(SettingsField::Distances)) +
                           "：以逗号分隔的若干距道路中心线的距离，如 20,40,60。");
    return std::nullopt;
  }
  // Sorting and removing neighbours that compare equal makes "60,20,20" into {20, 60}.
  std::sort(distances.begin(), distances.end());
  distances.erase(std::unique(distances.begin(), distances.end()), distances.end());
  return distances;
}

// The profile's receivers, each checked at the site as the library checks
// it; none when a cell has a problem.
std::optional<ProfileInputs> ReadProfile(const Project& project,
                                         const std::optional<assessment::RoadCrossSection>& road,
                                         Problems& problems) {
  const AssessmentInputs& a = project.assessment;
  const std::size_t before = problems.Count();
  // Height and position are optional. The distances and the maximum distance are required, so an
  // unchanged problem count means both hold values and the dereferences below are sound.
  const auto height = problems.Number(SettingsCell(SettingsField::Height),
                                      Label(SettingsField::Height), a.height, false);
  const auto position = problems.Number(SettingsCell(SettingsField::Position),
                                        Label(SettingsField::Position), a.position, false);
  const auto distances = ReadDistances(a.distances, problems);
  const auto maxDistance = problems.Number(SettingsCell(SettingsField::MaxDistance),
                                           Label(SettingsField::MaxDistance), a.maxDistance, true);
  // A missing road adds no problem here, because its problems were already recorded when it was
  // read or checked.
  if (!road || problems.Count() != before) return std::nullopt;

  ProfileInputs profile{assessment::Site{*road, std::nullopt}, height, position, *distances,
                        *maxDistance};
  // Each distance is checked as a receiver with the shared height and position. The first failure
  // stops the loop and is marked on the cell of the quantity it names, or on the distances cell
  // when no field holds that quantity.
  for (const double distance : *distances) {
    const Status check =
        assessment::CheckSite(profile.site, assessment::Receiver{distance, height, position});
    if (check) continue;
    const auto cell = ProfileCellOf(check.error());
    problems.Add(cell.value_or(SettingsCell(SettingsField::Distances)), check.error().what);
    return std::nullopt;
  }
  const double first = assessment::FirstSearchedDistance(profile.site);
  // The maximum distance must lie between the first searched distance and kMaxSiteLength, both
  // ends included.
  if (!(*maxDistance >= first) || *maxDistance > assessment::kMaxSiteLength) {
    problems.Add(SettingsCell(SettingsField::MaxDistance),
                 Quoted(Label(SettingsField::MaxDistance)) + "须在 " + FormatDouble(first) +
                     " m（近车道中心线以外的第一个核查点）至 " +
                     FormatDouble(assessment::kMaxSiteLength) + " m 之间。");
    return std::nullopt;
  }
  return profile;
}

// Limit rows need both a day and a night level. One faulty row clears every limit and leaves
// limitsOk false, so no partial list is used. The background is optional but must be given for
// both periods or for neither, and it is set only when both are present and no problem arose.
void ReadLevels(const Project& project, ProjectInputs& inputs, Problems& problems) {
  const std::size_t before = problems.Count();
  for (std::size_t row = 0; row < project.assessment.limits.size(); ++row) {
    const LimitInputs& pair = project.assessment.limits[row];
    const auto day = problems.Level({InputArea::Limits, row, 0}, kLimitWording[0].label, pair.day,
                                    true);
    const auto night = problems.Level({InputArea::Limits, row, 1}, kLimitWording[1].label,
                                      pair.night, true);
    if (day && night) inputs.limits.push_back({*day, *night});
  }
  inputs.limitsOk = problems.Count() == before;
  if (!inputs.limitsOk) inputs.limits.clear();

  const LimitInputs& bg = project.assessment.background;
  const std::size_t beforeBackground = problems.Count();
  const auto day = problems.Level(SettingsCell(SettingsField::BackgroundDay),
                                  Label(SettingsField::BackgroundDay), bg.day, false);
  const auto night = problems.Level(SettingsCell(SettingsField::BackgroundNight),
                                    Label(SettingsField::BackgroundNight), bg.night, false);
  // The pairing is checked only when each cell passed on its own. For example, day "55" with an
  // empty night puts the problem on the night cell.
  if (problems.Count() == beforeBackground && bg.day.empty() != bg.night.empty()) {
    problems.Add(SettingsCell(bg.day.empty() ? SettingsField::BackgroundDay
                                             : SettingsField::BackgroundNight),
                 "背景值须昼间、夜间同时填写，或同时留空。");
  }
  inputs.backgroundOk = problems.Count() == beforeBackground;
  if (inputs.backgroundOk && day && night) inputs.background = LevelPair{*day, *night};
}

// Checks the road alone, before any receiver, so that its problems are
// marked in its own cells whatever the receivers.
bool CheckRoad(const assessment::RoadCrossSection& road, Problems& problems) {
  // The receiver sits at kMaxSiteLength with no height. It gets position 0 only when a road length
  // is given, so the check covers the road's own quantities, and any failure falls back to the
  // near-lane cell.
  const Status check = assessment::CheckSite(
      assessment::Site{road, std::nullopt},
      assessment::Receiver{assessment::kMaxSiteLength, std::nullopt,
                           road.length ? std::optional<double>(0) : std::nullopt});
  if (check) return true;
  problems.Add(ProfileCellOf(check.error()).value_or(RoadCell(RoadField::NearLane)),
               check.error().what);
  return false;
}

// What a run of the scenario's texts at the start-up receiver comes to.
RunResult RunAtStart(const assessment::Scenario& scenario) {
  FieldTexts texts{};
  // Copies the scenario's field texts and runs from a fresh model state, so no earlier run affects
  // the outcome.
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = scenario.fields[i];
  return RunPrediction(ModelState{}, texts, scenario.selected);
}

std::string Reason(const RunResult& run) {
  // A stop always gives the same prompt, whereas a refusal carries its own text. Two runs are
  // therefore told apart by their status together with this reason.
  return run.status == RunStatus::Stopped ? std::string(kValidityStopPrompt) : run.refusal;
}

}  // namespace

std::string_view AreaName(InputArea area) {
  switch (area) {
    case InputArea::Scenarios: return "预测年份与交通量";
    case InputArea::Road: return "道路断面";
    case InputArea::Receptors: return "敏感目标";
    case InputArea::Barrier: return "声屏障";
    case InputArea::Limits:
    // Limits and Settings share one area name.
    case InputArea::Settings: return "评价标准";
    case InputArea::Map: return "等声级线图";
  }
  // Reached only for a value outside the listed enumerators, and gives an empty name.
  return {};
}

std::string ScenarioName(const ScenarioInputs& scenario, std::size_t index) {
  // An unnamed scenario is numbered from 1, so row 0 is named "方案 1".
  return scenario.name.empty() ? "方案 " + std::to_string(index + 1) : scenario.name;
}

assessment::Scenario ToScenario(const ScenarioInputs& scenario, std::size_t index) {
  assessment::Scenario run;
  run.id = ScenarioName(scenario, index);
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // Fields that are not scenario fields take their start-up text. Night hours are then always
    // derived from the day hours, overriding whatever text they held.
    run.fields[i] = IsScenarioField(static_cast<Field>(i)) ? scenario.fields[i]
                                                           : std::string(kFieldFacts[i].startText);
  }
  run.fields[kNightHours] = DerivedNightHours(run.fields[kDayHours]);
  for (std::size_t i = 0; i < kSelectorCount; ++i) {
    if (IsScenarioSelector(static_cast<Selector>(i))) run.selected[i] = scenario.selected[i];
  }
  return run;
}

// The model decides which cells a refusal or a stop concerns: a field is
// concerned when putting its start-up text in its place changes what the run
// comes to. Those fields then take their start-up texts and the run is
// repeated, until it completes, so that every faulty field is found, each
// with the reason the model gives for it.
std::vector<CellProblem> ScenarioProblems(const ScenarioInputs& scenario, std::size_t row) {
  std::vector<CellProblem> problems;
  assessment::Scenario texts = ToScenario(scenario, row);
  // Every round that does not end resets at least one field, and the number of rounds is bounded
  // by the count of scenario fields plus one.
  for (std::size_t round = 0; round <= kScenarioFields.size(); ++round) {
    const RunResult run = RunAtStart(texts);
    if (run.status == RunStatus::Completed) break;
    const std::string reason = Reason(run);
    std::vector<std::size_t> concerned;  // columns of kScenarioColumns
    for (std::size_t column = 0; column < kScenarioColumns.size(); ++column) {
      if (kScenarioColumns[column].kind != ScenarioColumnKind::Field) continue;
      const std::size_t field = kScenarioColumns[column].index;
      assessment::Scenario tried = texts;
      tried.fields[field] = kFieldFacts[field].startText;
      // Night hours follow day hours here just as in ToScenario, so the trial run sees the same
      // texts a real run would.
      if (field == kDayHours) tried.fields[kNightHours] = DerivedNightHours(tried.fields[field]);
      const RunResult other = RunAtStart(tried);
      if (other.status != run.status || Reason(other) != reason) concerned.push_back(column);
    }
    // When no single reset changes the outcome, the reason is put on the row's column 0 instead of
    // on a field.
    if (concerned.empty()) {
      problems.push_back({{InputArea::Scenarios, row, 0}, reason});
      break;
    }
    for (const std::size_t column : concerned) {
      problems.push_back({{InputArea::Scenarios, row, column}, reason});
      const std::size_t field = kScenarioColumns[column].index;
      // The concerned fields keep their start-up texts in later rounds, so the next round can
      // expose a further faulty field.
      texts.fields[field] = kFieldFacts[field].startText;
      if (field == kDayHours) texts.fields[kNightHours] = DerivedNightHours(texts.fields[field]);
    }
  }
  return problems;
}

ProjectInputs ReadProjectInputs(const Project& project) {
  ProjectInputs inputs;
  for (std::size_t row = 0; row < project.scenarios.size(); ++row) {
    inputs.scenarios.push_back(ToScenario(project.scenarios[row], row));
    for (CellProblem& problem : ScenarioProblems(project.scenarios[row], row)) {
      inputs.problems.push_back(std::move(problem));
    }
  }
  // Scenario problems are already in inputs.problems, so the collector's counts start after them.
  Problems problems(inputs.problems);
  const std::size_t beforeRoad = problems.Count();
  auto road = ReadRoad(project.road, problems);
  // A road that fails its own check is dropped, so the profile is not read against it.
  if (road && !CheckRoad(*road, problems)) road.reset();
  const std::size_t afterRoad = problems.Count();
  ReadLevels(project, inputs, problems);
  const std::size_t beforeProfile = problems.Count();
  inputs.profile = ReadProfile(project, road, problems);
  if (!inputs.profile) {
    // If the road added problems, the first road problem is reported; otherwise the first problem
    // added while reading the profile is. Level problems fall between these two counts and are
    // never chosen.
    const std::size_t first = afterRoad > beforeRoad ? beforeRoad : beforeProfile;
    if (first < inputs.problems.size()) {
      const CellProblem& problem = inputs.problems[first];
      inputs.profileProblem = std::string(AreaName(problem.cell.area)) + "：" + problem.reason;
    }
  }
  return inputs;
}

}  // namespace talbrix::workbench
