/*
 * Turns a project's typed texts into the inputs the runs need, and records each problem against
 * the cell it concerns. ReadProjectInputs drives the steps in a fixed order: scenarios, road,
 * limits and background, receiver settings, profile, map, and last the receptors and barrier
 * design. Later steps read what earlier ones produced, such as the road, the position and
 * scenarioRows. Problem counts taken before each step let WithPage choose that step's first
 * problem as the reason a product cannot be made.
 */
#include "talbrix/project/project_inputs.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "input_problems.h"
#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::workbench {
namespace {

using assessment::LevelPair;
using detail::Problems;
using detail::Quoted;
using detail::RoadCell;
using detail::SettingsCell;

// Each enum's underlying value indexes its wording table, so the enum order and the table order
// must agree.
std::string_view Label(RoadField field) { return kRoadWording[static_cast<std::size_t>(field)].label; }
std::string_view Label(SettingsField field) {
  return kSettingsWording[static_cast<std::size_t>(field)].label;
}

// The cross-section's texts, checked as the library checks a road; none
// when one of them has a problem.
std::optional<assessment::RoadCrossSection> ReadRoad(const RoadInputs& road, Problems& problems) {
  // Any problem added from here on, required or not, makes the road none.
  const std::size_t before = problems.Count();
  const auto read = [&](RoadField field, const std::string& text, bool required) {
    return problems.Number(RoadCell(field), Label(field), text, required);
  };
  // All five cells are read before giving up, so each bad cell gets its own problem at once.
  const auto nearLane = read(RoadField::NearLane, road.nearLane, true);
  const auto farLane = read(RoadField::FarLane, road.farLane, true);
  const auto roadHeight = read(RoadField::RoadHeight, road.roadHeight, true);
  const auto sourceHeight = read(RoadField::SourceHeight, road.sourceHeight, true);
  const auto length = read(RoadField::RoadLength, road.roadLength, false);
  // The dereferences below rely on this check: no new problem means each required value is
  // present, while the length stays optional.
  if (problems.Count() != before) return std::nullopt;
  const assessment::RoadCrossSection section{*nearLane, *farLane, *roadHeight, *sourceHeight,
                                             length};
  const Status check = assessment::CheckRoad(section);
  if (!check) {
    // When the library's error names no form cell, the near lane's cell takes the problem.
    problems.Add(detail::FormCellOf(check.error()).value_or(RoadCell(RoadField::NearLane)),
                 check.error().what);
    return std::nullopt;
  }
  return section;
}

// The receivers' settings as typed; each none when empty or refused.
struct Settings {
  // Each of these is none when its cell was empty or refused; height is also none when it is taken
  // at the source.
  std::optional<double> height, position, maxDistance;
  std::optional<std::vector<double>> distances;
  // Kept apart because an empty position is allowed, so a none position alone cannot tell whether
  // it was refused.
  bool positionOk = true;  // the position is empty or a number
};

// The distances of a list such as "20,40,60": separated by commas (ASCII or
// full-width), enumeration commas or blanks; ascending, each once.
std::optional<std::vector<double>> ReadDistances(const std::string& text, Problems& problems) {
  const CellAddress cell = SettingsCell(SettingsField::Distances);
  std::string spaced = text;
  // These multibyte separators cannot go through std::replace, so each occurrence is replaced by
  // one blank, e.g. "20，40" becomes "20 40".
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
    // find gives npos after the last blank; the min clamps it so the last piece ends at the text's
    // end.
    const std::size_t end = std::min(spaced.find(' ', start), spaced.size());
    // Consecutive blanks give empty pieces, which are skipped rather than refused.
    if (end > start) {
      const auto value = problems.Number(cell, Label(SettingsField::Distances),
                                         std::string_view(spaced).substr(start, end - start), true);
      // The first bad piece stops the list, so the cell carries one problem.
      if (!value) return std::nullopt;
      distances.push_back(*value);
    }
    start = end + 1;
  }
  // Reached for an empty text or one made only of separators.
  if (distances.empty()) {
    problems.Add(cell, "请填写" + Quoted(Label(SettingsField::Distances)) +
                           "：以逗号分隔的若干距道路中心线的距离，如 20,40,60。");
    return std::nullopt;
  }
  std::sort(distances.begin(), distances.end());
  // Sorting first lets unique drop every exact repeat: "60,20,40,20" gives 20, 40, 60.
  distances.erase(std::unique(distances.begin(), distances.end()), distances.end());
  return distances;
}

// Every field is read even after one fails, so all of the page's problems appear together.
Settings ReadSettings(const CriteriaInputs& a, Problems& problems) {
  Settings settings;
  // At the source's height the typed height is kept for later, not read.
  if (!a.heightAtSource) {
    settings.height = problems.Number(SettingsCell(SettingsField::Height),
                                      Label(SettingsField::Height), a.height, true);
  }
  const std::size_t before = problems.Count();
  settings.position = problems.Number(SettingsCell(SettingsField::Position),
                                      Label(SettingsField::Position), a.position, false);
  settings.positionOk = problems.Count() == before;
  settings.distances = ReadDistances(a.distances, problems);
  settings.maxDistance = problems.Number(SettingsCell(SettingsField::MaxDistance),
                                         Label(SettingsField::MaxDistance), a.maxDistance, true);
  return settings;
}

// The profile's receivers, each checked at the site as the library checks
// it; none when a cell it needs has a problem.
std::optional<ProfileInputs> ReadProfile(const Project& project, const Settings& settings,
                                         const std::optional<assessment::RoadCrossSection>& road,
                                         Problems& problems) {
  const CriteriaInputs& a = project.assessment;
  // At the source the height is none by design, and the profile then carries no height.
  const bool heightOk = a.heightAtSource || settings.height;
  if (!road || !heightOk || !settings.positionOk || !settings.distances ||
      !settings.maxDistance) {
    // No problem is added here, since the reader that failed has already recorded why.
    return std::nullopt;
  }
  ProfileInputs profile{assessment::Site{*road, std::nullopt}, settings.height, settings.position,
                        false, *settings.distances, *settings.maxDistance};
  // On a finite road without a position the receivers stand at its middle,
  // as a receptor without one does.
  if (road->length && !profile.position) {
    // A 200 m road with no position puts the receivers at 100 m, marked as assumed.
    profile.position = *road->length / 2;
    profile.positionAssumed = true;
  }
  for (const double distance : profile.distances) {
    // The first distance the library refuses gives the only problem, placed on the cell the error
    // names or else on the distances cell.
    const Status check = assessment::CheckSite(
        profile.site, assessment::Receiver{distance, profile.height, profile.position});
    if (check) continue;
    const auto cell = detail::FormCellOf(check.error());
    problems.Add(cell.value_or(SettingsCell(SettingsField::Distances)), check.error().what);
    return std::nullopt;
  }
  const double first = assessment::FirstSearchedDistance(profile.site);
  // The negated comparison also refuses a NaN; the allowed range runs from the first searched
  // distance to kMaxSiteLength.
  if (!(profile.maxDistance >= first) || profile.maxDistance > assessment::kMaxSiteLength) {
    problems.Add(SettingsCell(SettingsField::MaxDistance),
                 Quoted(Label(SettingsField::MaxDistance)) + "须在 " + FormatDouble(first) +
                     " m（近车道中心线以外的第一个核查点）至 " +
                     FormatDouble(assessment::kMaxSiteLength) + " m 之间。");
    return std::nullopt;
  }
  return profile;
}

// A limit row's pair is kept only when both levels read, and a problem in any row clears the whole
// list, so a partial list never passes as valid.
void ReadLevels(const Project& project, ProjectInputs& inputs, Problems& problems) {
  const std::size_t before = problems.Count();
  for (std::size_t row = 0; row < project.assessment.limits.size(); ++row) {
    const LimitInputs& pair = project.assessment.limits[row];
    // Column 0 is the day level and column 1 the night level, matching kLimitWording.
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
  // Only when both background texts read cleanly: a lone value is reported on the empty cell of
  // the pair.
  if (problems.Count() == beforeBackground && bg.day.empty() != bg.night.empty()) {
    problems.Add(SettingsCell(bg.day.empty() ? SettingsField::BackgroundDay
                                             : SettingsField::BackgroundNight),
                 "背景值须昼间、夜间同时填写，或同时留空。");
  }
  inputs.backgroundOk = problems.Count() == beforeBackground;
  // Two empty cells leave the background unset while still counting as valid.
  if (inputs.backgroundOk && day && night) inputs.background = LevelPair{*day, *night};
}

// What a run of the scenario's texts at the start-up receiver comes to.
RunResult RunAtStart(const assessment::Scenario& scenario) {
  // Copies the scenario's texts into the model's field array and runs from a default ModelState,
  // so each trial starts from the same state.
  FieldTexts texts{};
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = scenario.fields[i];
  return RunPrediction(ModelState{}, texts, scenario.selected);
}

// Runs are compared by this text: a stop gives the fixed validity prompt, and a refusal gives the
// model's own reason.
std::string Reason(const RunResult& run) {
  return run.status == RunStatus::Stopped ? std::string(kValidityStopPrompt) : run.refusal;
}

}  // namespace

std::string_view AreaName(InputArea area) {
  switch (area) {
    case InputArea::Scenarios: return "预测年份与交通量";
    case InputArea::Road: return "道路断面";
    case InputArea::Receptors: return "敏感目标";
    case InputArea::Barrier: return "声屏障";
    // Limits and Settings fall through to one shared page name.
    case InputArea::Limits:
    case InputArea::Settings: return "评价标准";
    case InputArea::Map: return "等声级线图";
  }
  // Reached only for a value outside the enum, which gets an empty name.
  return {};
}

std::string ScenarioName(const ScenarioInputs& scenario, std::size_t index) {
  return assessment::ScenarioName(scenario.name, index);
}

// Fields that are not the scenario's take their start-up texts, and night hours are always derived
// from day hours, whatever was typed.
assessment::Scenario ToScenario(const ScenarioInputs& scenario, std::size_t index) {
  assessment::Scenario run;
  run.id = ScenarioName(scenario, index);
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    run.fields[i] = IsScenarioField(static_cast<Field>(i)) ? scenario.fields[i]
                                                           : std::string(kFieldFacts[i].startText);
  }
  run.fields[kNightHours] = DerivedNightHours(run.fields[kDayHours]);
  for (std::size_t i = 0; i < kSelectorCount; ++i) {
    // Selectors that are not the scenario's keep the value a default Scenario gives them.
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
  // The bound ends the search even if resetting fields never lets the run complete.
  for (std::size_t round = 0; round <= kScenarioFields.size(); ++round) {
    const RunResult run = RunAtStart(texts);
    if (run.status == RunStatus::Completed) break;
    const std::string reason = Reason(run);
    std::vector<std::size_t> concerned;  // columns of kScenarioColumns
    for (std::size_t column = 0; column < kScenarioColumns.size(); ++column) {
      if (kScenarioColumns[column].kind != ScenarioColumnKind::Field) continue;
      const std::size_t field = kScenarioColumns[column].index;
      // Each field is tried alone, with day hours also rederiving night hours as ToScenario does.
      assessment::Scenario tried = texts;
      tried.fields[field] = kFieldFacts[field].startText;
      if (field == kDayHours) tried.fields[kNightHours] = DerivedNightHours(tried.fields[field]);
      const RunResult other = RunAtStart(tried);
      // A change of status or of reason shows that the field takes part in this failure.
      if (other.status != run.status || Reason(other) != reason) concerned.push_back(column);
    }
    if (concerned.empty()) {
      // When no single field explains the failure, the reason goes on the row's first column.
      problems.push_back({{InputArea::Scenarios, row, 0}, reason});
      break;
    }
    for (const std::size_t column : concerned) {
      problems.push_back({{InputArea::Scenarios, row, column}, reason});
      const std::size_t field = kScenarioColumns[column].index;
      // Resetting the concerned fields lets the next round expose a further fault with its own
      // reason.
      texts.fields[field] = kFieldFacts[field].startText;
      if (field == kDayHours) texts.fields[kNightHours] = DerivedNightHours(texts.fields[field]);
    }
  }
  return problems;
}

std::string DuplicateNameReason(std::size_t firstRow) {
  // Rows are shown counted from 1, so firstRow 0 reads as row 1.
  return "名称与第 " + std::to_string(firstRow + 1) + " 行相同；请改用不同的名称，本行未列入各表。";
}

namespace {

// A warning on each share of a scenario whose shares do not add up to 1.
void WarnOfShares(const ScenarioInputs& scenario, std::size_t row,
                  std::vector<CellProblem>& warnings) {
  double sum = 0;
  for (const Field share : {kSmallShare, kMediumShare, kLargeShare}) {
    const auto value = assessment::ParseDecimal(scenario.fields[share]);
    // The shares are only summed when all three read as numbers.
    if (!value) return;  // a share that is no number is a problem of its own
    sum += *value;
  }
  // Within what two decimals show as 1.00.
  if (std::fabs(sum - 1) < 0.005) return;
  const std::string reason = "三种车型的占比之和为 " + FormatFixed(sum, 2) +
                             "，不等于 1；请核对。计算照常进行，与计算器相同。";
  // The same warning goes on each of the three share columns.
  for (std::size_t column = 0; column < kScenarioColumns.size(); ++column) {
    const ScenarioColumn& c = kScenarioColumns[column];
    if (c.kind == ScenarioColumnKind::Field &&
        (c.index == kSmallShare || c.index == kMediumShare || c.index == kLargeShare)) {
      warnings.push_back({{InputArea::Scenarios, row, column}, reason});
    }
  }
}

// Every scenario, but those named as an earlier one, and the problems and
// warnings of their cells.
void ReadScenarios(const Project& project, ProjectInputs& inputs) {
  // Blank names are never entered, so they are never duplicates.
  std::map<std::string, std::size_t> firstRowOf;  // by name, trimmed
  for (std::size_t row = 0; row < project.scenarios.size(); ++row) {
    const ScenarioInputs& scenario = project.scenarios[row];
    // A row's problems and warnings are kept even when the row is left out below as a duplicate.
    for (CellProblem& problem : ScenarioProblems(scenario, row)) {
      inputs.problems.push_back(std::move(problem));
    }
    WarnOfShares(scenario, row, inputs.warnings);
    const std::string name(detail::Trimmed(scenario.name));
    if (!name.empty()) {
      // emplace keeps the earlier row, so every later row of that name points back to the first
      // one.
      const auto [first, isNew] = firstRowOf.emplace(name, row);
      if (!isNew) {
        const std::string why = DuplicateNameReason(first->second);
        inputs.problems.push_back({{InputArea::Scenarios, row, 0}, why});
        inputs.leftOutScenarios.push_back({row, scenario.name, why});
        continue;
      }
    }
    inputs.scenarios.push_back(ToScenario(scenario, row));
    // scenarioRows runs parallel to scenarios and maps each kept scenario back to its project row.
    inputs.scenarioRows.push_back(row);
  }
}

}  // namespace

ProjectInputs ReadProjectInputs(const Project& project) {
  ProjectInputs inputs;
  ReadScenarios(project, inputs);
  Problems problems(inputs.problems);
  // These counts mark where each step's problems begin, for the WithPage calls below.
  const std::size_t firstRoad = problems.Count();
  const auto road = ReadRoad(project.road, problems);
  const std::size_t firstLevels = problems.Count();
  ReadLevels(project, inputs, problems);
  const std::size_t firstSettings = problems.Count();
  const Settings settings = ReadSettings(project.assessment, problems);
  inputs.profile = ReadProfile(project, settings, road, problems);
  if (!inputs.profile) {
    // The road's problem first, then the receivers' (their fields or their
    // places at the site).
    inputs.profileProblem = detail::WithPage(problems, road ? firstSettings : firstRoad);
  }
  // A refused position is dropped for the map, which then falls back to the middle of a finite
  // road.
  std::optional<double> mapPosition = settings.positionOk ? settings.position : std::nullopt;
  if (road && road->length && !mapPosition) mapPosition = *road->length / 2;
  inputs.map = detail::ReadMap(project, road, mapPosition, inputs.scenarioRows, problems,
                               inputs.mapProblem);

  // Every receptor takes the road, the position, the background and the
  // first limits; without them none can be read.
  const BarrierDesignInputs& b = project.barrier;
  const std::size_t firstWavelength = problems.Count();
  // An empty wavelength takes the library default without being read.
  const auto wavelength =
      b.wavelength.empty()
          ? std::optional<double>(assessment::kDefaultWavelength)
          : problems.Number(detail::BarrierCell(BarrierField::Wavelength),
                            kBarrierWording[static_cast<std::size_t>(BarrierField::Wavelength)].label,
                            b.wavelength, false);
  // The first missing prerequisite in this order gives the single reason for the receptors.
  if (!road) {
    inputs.receptorProblem = detail::WithPage(problems, firstRoad);
  } else if (!inputs.limitsOk || !inputs.backgroundOk) {
    inputs.receptorProblem = detail::WithPage(problems, firstLevels);
  } else if (!settings.positionOk) {
    inputs.receptorProblem = detail::WithPage(problems, firstSettings);
  } else if (!wavelength) {
    inputs.receptorProblem = detail::WithPage(problems, firstWavelength);
  }
  if (!inputs.receptorProblem.empty()) {
    inputs.designProblem = "无法设计：" + inputs.receptorProblem;
    // The design needs the receptors, so it is skipped too, with the same reason prefixed.
    return inputs;
  }
  const std::optional<assessment::LevelPair> firstLimits =
      inputs.limits.empty() ? std::nullopt : std::optional(inputs.limits.front());
  const assessment::ReceptorDefaults defaults{*road,          settings.position, std::nullopt,
                                              *wavelength,    inputs.background, firstLimits,
                                              detail::FormNames()};
  inputs.receptors = detail::ReadReceptorSet(project, defaults, problems);
  // The design reads only rows the receptor set kept.
  inputs.design =
      detail::ReadDesign(project, defaults, *inputs.receptors, problems, inputs.designProblem);
  return inputs;
}

}  // namespace talbrix::workbench
