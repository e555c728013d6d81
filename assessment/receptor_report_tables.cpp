// The tables over receptors: the prediction table and the barrier design,
// and their notes on the periods without a level.

#include <map>
#include <utility>

#include "talbrix/assessment/concat.h"
#include "talbrix/assessment/report_tables.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// A period of a row without a level.
struct MissingLevel {
  // Notes are grouped by this index first, so they come out in the order of the scenarios rather
  // than the order of the rows.
  std::size_t scenario = 0;  // index into the scenarios
  std::string where;         // the receptor and its floor, as FloorName gives them
  Period period = Period::Day;
  PeriodOutcome outcome = PeriodOutcome::Refused;
  std::string reason;  // the model's notice, the stop's prompt or the refusal
};

// Why a period has no level: the 300 veh/h rule in plain words, or the
// run's own reason.
std::string MissingReason(PeriodOutcome outcome, Period period, const std::string& runReason,
                          bool chinese) {
  // Only NoPrediction gets a fixed statement for its period. Every other outcome passes the run's
  // reason through unchanged, and it may be empty.
  if (outcome == PeriodOutcome::NoPrediction) return NoPredictionStatement(period, chinese);
  return runReason;
}

// What a note says of a period without a level, before the reason.
std::string MissingWhat(const MissingLevel& m, bool chinese) {
  // The prefix goes into the grouping key together with the reason. A no-prediction period
  // therefore never shares a note with a stopped or refused one, and a no-prediction day never
  // shares one with a no-prediction night.
  const bool day = m.period == Period::Day;
  switch (m.outcome) {
    case PeriodOutcome::NoPrediction:
      return chinese ? (day ? "昼间无预测值：" : "夜间无预测值：")
                     : (day ? "no day prediction: " : "no night prediction: ");
    case PeriodOutcome::Stopped:
      return chinese ? "计算中止：" : "stopped: ";
    // Level falls through with Refused to the refusal wording after the switch. The callers shown
    // here only collect periods without a level.
    case PeriodOutcome::Refused:
    case PeriodOutcome::Level:
      break;
  }
  return chinese ? "无法计算：" : "refused: ";
}

// One sentence per scenario and reason, naming the rows concerned when not
// all `rowsPerScenario` of them are.
std::vector<std::string> MissingLevelNotes(const std::vector<MissingLevel>& missing,
                                           std::span<const std::string> scenarioNames,
                                           std::size_t rowsPerScenario, bool chinese) {
  // By scenario, then by what the note says, the rows concerned in order.
  std::map<std::pair<std::size_t, std::string>, std::vector<std::string>> rowsByReason;
  // The map key is (scenario index, prefix plus reason). Iterating it yields notes by scenario,
  // then by the text of the note in byte order, not in the order the rows arrived.
  for (const MissingLevel& m : missing) {
    auto& rows = rowsByReason[{m.scenario, MissingWhat(m, chinese) + m.reason}];
    // Only a repeat of the row just added is dropped. A row whose day and night were both stopped
    // with the same reason is listed once, because its two periods are pushed one after the other.
    // A row that recurs later in the list is listed again.
    if (rows.empty() || rows.back() != m.where) rows.push_back(m.where);
  }
  std::vector<std::string> notes;
  for (const auto& [key, rows] : rowsByReason) {
    const auto& [scenario, what] = key;
    std::string where;
    // The rows are named only when fewer than all rows of the scenario share the note. With 4 rows
    // per scenario and 2 concerned, English gives " (A 1F, B 2F)"; with all 4 it gives nothing.
    // When rowsPerScenario is 0, no list is ever written.
    if (rows.size() < rowsPerScenario) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        where += (i > 0 ? (chinese ? "、" : ", ") : "") + rows[i];
      }
      where.insert(0, chinese ? "（" : " (").append(chinese ? "）" : ")");
    }
    // The English form reads "2030 (A 1F): stopped: reason", with the row list only when it was
    // built. The Chinese form uses a space instead of ": " before the prefix.
    std::string note = scenarioNames[scenario];
    note.append(where).append(chinese ? " " : ": ").append(what);
    notes.push_back(std::move(note));
  }
  return notes;
}

// Integer division assumes every scenario has the same number of rows. Returning 0 when there are
// no scenario names avoids dividing by zero.
std::size_t RowsPerScenario(const ScenariosAndReceptors& subjects, std::size_t rows) {
  return subjects.scenarioNames.empty() ? 0 : rows / subjects.scenarioNames.size();
}

// The receptor, its floor, height and distance, and the scenario.
std::vector<TableCell> PlaceCells(const ScenariosAndReceptors& subjects, std::size_t receptor,
                                  std::size_t floor, std::size_t scenario) {
  // The five cells follow the first five header columns of both tables: name, floor, floor height,
  // distance, scenario.
  const Receptor& r = subjects.receptors[receptor];
  const ReceptorFloor& f = r.floors[floor];
  return {r.name, FloorCell(f), MetresCell(f.height), MetresCell(r.distance),
          subjects.scenarioNames[scenario]};
}

// The receptors placed at the middle of a finite road, as one note; none
// when every receptor has its position.
std::optional<std::string> AssumedPositionNote(std::span<const Receptor> receptors) {
  std::string names;
  for (const Receptor& r : receptors) {
    // A receptor is named only if it is flagged as assumed and also holds a position value to
    // quote.
    if (!r.positionAssumed || !r.position) continue;
    // The receptors are joined with the Chinese enumeration comma, each with its distance from one
    // end. The note is Chinese whatever `words` is.
    names.append(names.empty() ? "" : "、").append(r.name).append("（距一端 ");
    names.append(FormatDouble(*r.position)).append(" m）");
  }
  // An empty list means no receptor qualified, and then no note is added at all.
  if (names.empty()) return std::nullopt;
  return "未给出沿路位置的预测点取有限长路段的中部：" + names + "。";
}

}  // namespace

// Each row is checked twice, day then night. Every period whose outcome is not Level becomes a
// missing-level entry, and the entries are merged into grouped sentences.
std::vector<std::string> PredictionNotes(const ScenariosAndReceptors& subjects,
                                         std::span<const ReceptorPrediction> rows,
                                         TableWords words) {
  std::vector<MissingLevel> missing;
  for (const ReceptorPrediction& row : rows) {
    for (const Period period : {Period::Day, Period::Night}) {
      const PeriodOutcome outcome = row.Of(period).outcome;
      if (outcome == PeriodOutcome::Level) continue;
      const Receptor& receptor = subjects.receptors[row.receptor];
      // The reason is worded here, per period, before grouping. Two rows that fail for the same
      // reason therefore share one key.
      missing.push_back({row.scenario, FloorName(receptor, receptor.floors[row.floor]), period,
                         outcome,
                         MissingReason(outcome, period, row.point.reason,
                                       words != TableWords::English)});
    }
  }
  // Any `words` value other than English gives the Chinese wording.
  return MissingLevelNotes(missing, subjects.scenarioNames,
                           RowsPerScenario(subjects, rows.size()), words != TableWords::English);
}

TextTable ReceptorTable(const ScenariosAndReceptors& subjects,
                        std::span<const ReceptorPrediction> rows, const TableSite& site,
                        TableWords words) {
  // Columns of backgrounds, classes and limits only when some receptor has
  // one.
  bool background = false, limits = false, classes = false;
  // Each flag turns on if any single receptor has a day or night value, so one receptor is enough
  // to add the column for all rows. Rows without a value get empty cells.
  for (const Receptor& r : subjects.receptors) {
    background = background || r.background.day || r.background.night;
    limits = limits || r.limits.day || r.limits.night;
    classes = classes || r.noiseClass;
  }
  TextTable table;
  table.title = "敏感点噪声预测结果";
  table.sheet = "敏感点预测结果";
  table.header = {"预测点", "楼层", "预测点高度（m）", "距道路中心线（m）", "预测年"};
  // Adds a day column and then a night column. The cell loop below pushes values in the same
  // day-then-night order.
  const auto both = [&table](std::string_view what) {
    table.header.push_back("昼间" + std::string(what));
    table.header.push_back("夜间" + std::string(what));
  };
  // The order of the header columns here must match the order in which the loop below pushes
  // cells. Adding or moving a column on one side only shifts every later value under the wrong
  // heading.
  both("贡献值（dB）");
  if (background) both("背景值（dB）");
  both("预测值（dB）");
  if (classes) table.header.push_back("声环境功能区");
  if (limits) both("标准值（dB）");
  if (limits) both("超标量（dB）");
  if (background) both("增量（dB）");
  for (const ReceptorPrediction& row : rows) {
    std::vector<TableCell> cells = PlaceCells(subjects, row.receptor, row.floor, row.scenario);
    // Pushes the day cell and then the night cell from one formatting function, matching a pair of
    // columns added by `both`.
    const auto add = [&](TableCell (*cell)(const PeriodPrediction&, TableWords)) {
      cells.push_back(cell(row.day, words));
      cells.push_back(cell(row.night, words));
    };
    add(ContributionCell);
    if (background) {
      cells.push_back(GivenCell(row.day.background));
      cells.push_back(GivenCell(row.night.background));
    }
    add(PredictedCell);
    if (classes) {
      const auto& noiseClass = subjects.receptors[row.receptor].noiseClass;
      // A receptor without a class still gets an empty cell, so the columns after it stay aligned.
      cells.push_back(noiseClass ? TableCell(NoiseClassWords(*noiseClass)) : TableCell());
    }
    if (limits) {
      cells.push_back(GivenCell(row.day.limit));
      cells.push_back(GivenCell(row.night.limit));
      add(ExceedanceCell);
    }
    if (background) add(IncreaseCell);
    table.rows.push_back(std::move(cells));
  }
  const RoadCrossSection& road = site.site.road;
  table.notes.push_back("");  // a blank line below the text form's table
  // The lane distances come from the road cross-section of the site and are formatted by
  // FormatDouble.
  table.notes.push_back("注：近、远车道中心线距道路中心线分别为 " + FormatDouble(road.nearLane) +
                        " m、" + FormatDouble(road.farLane) + " m。");
  for (std::string& note : SiteNotes(site, true)) table.notes.push_back(std::move(note));
  if (background) {
    table.notes.push_back("预测值为贡献值与背景值按能量叠加的结果；增量为预测值减背景值。");
  }
  if (classes) {
    table.notes.push_back("标准值按声环境功能区取 GB 3096-2008 的限值，预测点表中填写的限值优先。");
  }
  if (limits) table.notes.push_back("超标量为预测值减标准值；不大于 0 时记为达标。");
  // This comes before the missing-level notes, so notes on assumed positions precede the
  // per-scenario sentences.
  if (auto note = AssumedPositionNote(subjects.receptors)) table.notes.push_back(std::move(*note));
  for (std::string& note : PredictionNotes(subjects, rows, words)) {
    table.notes.push_back(std::move(note));
  }
  return table;
}

namespace {

// A design height, or what the design found instead, in words.
TableCell NeedCell(const PeriodNeed& need, double maxHeight, TableWords words) {
  const bool english = words == TableWords::English;
  // Only Height yields a number cell; the other needs become words in the chosen language.
  switch (need.need) {
    case BarrierNeed::MetWithout:
      return english ? "met without a barrier" : "无需声屏障";
    case BarrierNeed::Height:  // whole tenths: one decimal in the report's table
      // The cell carries the numeric height together with its formatted text.
      return TableCell::Fixed(need.height, FormatDouble(need.height));
    case BarrierNeed::NotReached:
      return english ? "not reached up to " + FormatDouble(maxHeight) + " m"
                     : FormatDouble(maxHeight) + " m 内未能达标";
    case BarrierNeed::NoLevel:
      break;
  }
  // A NoLevel need is worded from its run outcome by OutcomeWords.
  return OutcomeWords(need.outcome, words);
}

// A design height as a note says it: with its unit when it is a height.
std::string NeedWords(const PeriodNeed& need, double maxHeight, TableWords words) {
  // A Height cell is a bare number, so the unit is added only for it. Words such as "met without a
  // barrier" are left as they are.
  return NeedCell(need, maxHeight, words).text + (need.need == BarrierNeed::Height ? " m" : "");
}

// The note on a period whose limit, met with a lower barrier (or none),
// fails again with a higher one.
std::string FailsAgainNote(const std::string& where, const std::string& scenario, Period period,
                           const PeriodNeed& need, bool chinese) {
  const bool day = period == Period::Day;
  // The lower state is either no barrier or the need's own height.
  const std::string met = need.need == BarrierNeed::MetWithout
                              ? (chinese ? "不设屏障时" : "without a barrier")
                              : (chinese ? "屏障高 " : "with a barrier of ") +
                                    FormatDouble(need.height) + " m" + (chinese ? " 时" : "");
  // Reads failsAt without checking it; DesignNotes calls this only after testing `need.failsAt`.
  const std::string fails = FormatDouble(*need.failsAt) + " m";
  std::string note = where;
  if (chinese) {
    note.append(" ").append(scenario).append(day ? " 昼间" : " 夜间").append(met);
    note.append("已达标，屏障升至 ").append(fails);
    note.append(" 时又超标（声级未随屏障升高而单调下降）；各档均已逐一核查。");
  } else {
    // For example: "A 1F, 2030: the day limit is met with a barrier of 1.5 m but not with a
    // barrier of 2 m; every height was checked".
    note.append(", ").append(scenario).append(": the ").append(day ? "day" : "night");
    note.append(" limit is met ").append(met).append(" but not with a barrier of ");
    note.append(fails).append("; every height was checked");
  }
  return note;
}

// A need with the height to build for it: "1.7 m，设计 2 m".
std::string NeedAndBuildWords(const PeriodNeed& need, const BarrierDesign& design,
                              TableWords words) {
  std::string text = NeedWords(need, design.maxHeight, words);
  // A build height exists only for a Height need. Other needs are returned as plain words, with no
  // build part.
  if (need.need != BarrierNeed::Height) return text;
  const std::string built = FormatDouble(BuildHeight(need.height, design.build)) + " m";
  return words == TableWords::English ? Concat({text, ", build ", built})
                                      : Concat({text, "，设计 ", built});
}

// The design heights of every receptor and of all of them.
std::vector<std::string> DesignHeightNotes(const ScenariosAndReceptors& subjects,
                                           const BarrierDesign& design, TableWords words) {
  const bool chinese = words != TableWords::English;
  std::vector<std::string> notes;
  // Chinese collects every receptor into this one sentence, joined by "；". English instead writes
  // one note per receptor.
  std::string heights = "所需屏障高度（各楼层、各预测年取最高）：";
  for (std::size_t r = 0; r < subjects.receptors.size(); ++r) {
    // receptorNeeds is indexed by receptor index, so it must have an entry for each receptor in
    // `subjects`.
    const std::string need = NeedAndBuildWords(design.receptorNeeds[r], design, words);
    const std::string& name = subjects.receptors[r].name;
    if (chinese) {
      heights.append(r > 0 ? "；" : "").append(name).append(" ").append(need);
    } else {
      notes.push_back(Concat({"design height of ", name, ": ", need}));
    }
  }
  // design.overall is worded the same way, as the need over all receptors.
  const std::string overall = NeedAndBuildWords(design.overall, design, words);
  if (chinese) {
    notes.push_back(heights + "。");
    notes.push_back("全部预测点的所需屏障高度：" + overall + "。");
  } else {
    notes.push_back("design height of every receptor: " + overall);
  }
  return notes;
}

// The note on a row whose built height does not meet both limits.
std::string BuiltFailsNote(const std::string& where, const std::string& scenario,
                           const BarrierDesignRow& row, bool chinese) {
  // Dereferences builtHeight; the caller tests both that it is set and that builtMeets is false.
  const std::string height = FormatDouble(*row.builtHeight) + " m";
  if (chinese) {
    return Concat({where, " ", scenario, " 在设计屏障高度 ", height,
                   " 时未能昼、夜间均达标（声级未随屏障升高而单调下降），请按所需高度逐档核查。"});
  }
  return Concat({where, ", ", scenario, ": the limits are not both met with the barrier of ",
                 height, " to build; every height was checked"});
}

}  // namespace

std::vector<std::string> DesignNotes(const ScenariosAndReceptors& subjects,
                                     const BarrierDesign& design, TableWords words) {
  const bool chinese = words != TableWords::English;
  // The notes come in this order: design heights, then per-row notes on limits that fail again and
  // on built heights that fail, then the grouped missing-level sentences.
  std::vector<std::string> notes = DesignHeightNotes(subjects, design, words);
  std::vector<MissingLevel> missing;
  for (const BarrierDesignRow& row : design.rows) {
    const Receptor& receptor = subjects.receptors[row.receptor];
    const std::string where = FloorName(receptor, receptor.floors[row.floor]);
    for (const Period period : {Period::Day, Period::Night}) {
      const PeriodNeed& need = row.Need(period);
      // A period without a level is collected here. It is still checked for failsAt below, because
      // there is no continue.
      if (need.need == BarrierNeed::NoLevel) {
        missing.push_back({row.scenario, where, period, need.outcome,
                           MissingReason(need.outcome, period, need.reason, chinese)});
      }
      // Only a need that records a failing height gets a fails-again note.
      if (!need.failsAt) continue;
      notes.push_back(
          FailsAgainNote(where, subjects.scenarioNames[row.scenario], period, need, chinese));
    }
    // Only a row with a built height that does not meet both limits gets this note.
    if (row.builtHeight && !row.builtMeets) {
      notes.push_back(BuiltFailsNote(where, subjects.scenarioNames[row.scenario], row, chinese));
    }
  }
  // The rows per scenario are counted from the design rows, not from the prediction rows.
  for (std::string& note :
       MissingLevelNotes(missing, subjects.scenarioNames,
                         RowsPerScenario(subjects, design.rows.size()), chinese)) {
    notes.push_back(std::move(note));
  }
  return notes;
}

std::vector<TableCell> BarrierDesignCells(const ScenariosAndReceptors& subjects,
                                          const BarrierDesign& design,
                                          const BarrierDesignRow& row, TableWords words) {
  // Produces 19 cells, one for each column of the BarrierDesignTable header. Its order is: 5 place
  // cells, 2 levels without a barrier, 3 needs, 2 levels with a barrier, 2 losses, the build
  // height, 2 built levels and 2 built losses.
  std::vector<TableCell> cells = PlaceCells(subjects, row.receptor, row.floor, row.scenario);
  cells.push_back(PredictedCell(row.dayWithout, words));
  cells.push_back(PredictedCell(row.nightWithout, words));
  // The three needs are day, night and both; `both` is the height the "所需屏障高度" column shows.
  for (const PeriodNeed* need : {&row.day, &row.night, &row.both}) {
    cells.push_back(NeedCell(*need, design.maxHeight, words));
  }
  for (const Period period : {Period::Day, Period::Night}) {
    const auto& with = row.With(period);
    // An empty cell keeps the column when the row has no level with a barrier for that period.
    cells.push_back(with ? PredictedCell(*with, words) : TableCell());
  }
  for (const Period period : {Period::Day, Period::Night}) {
    const auto& loss = row.InsertionLoss(period);
    // Losses are bare numbers, formatted like the heights.
    cells.push_back(loss ? TableCell::Fixed(*loss, FormatDouble(*loss)) : TableCell());
  }
  // The barrier to build, where one is needed, with its levels and losses.
  cells.push_back(row.builtHeight
                      ? TableCell::Fixed(*row.builtHeight, FormatDouble(*row.builtHeight))
                      : NeedCell(row.both, design.maxHeight, words));
  // Levels and losses at the built height are empty when no height is to be built. The build cell
  // then shows the combined need in words instead.
  for (const Period period : {Period::Day, Period::Night}) {
    const auto& built = row.Built(period);
    cells.push_back(built ? PredictedCell(*built, words) : TableCell());
  }
  for (const Period period : {Period::Day, Period::Night}) {
    const auto& loss = row.BuiltLoss(period);
    cells.push_back(loss ? TableCell::Fixed(*loss, FormatDouble(*loss)) : TableCell());
  }
  return cells;
}

TextTable BarrierDesignTable(const ScenariosAndReceptors& subjects, const BarrierDesign& design,
                             const TableSite& site, const DesignedBarrier& barrier,
                             TableWords words) {
  TextTable table;
  table.title = "声屏障设计";
  table.sheet = "声屏障设计";
  // There are 19 headings. They must stay in step with the cell order in BarrierDesignCells, which
  // has no check of its own on the count.
  table.header = {"预测点", "楼层", "预测点高度（m）", "距道路中心线（m）", "预测年",
                  "昼间无屏障预测值（dB）", "夜间无屏障预测值（dB）", "昼间达标所需屏障高度（m）",
                  "夜间达标所需屏障高度（m）", "所需屏障高度（m）", "昼间设屏障后预测值（dB）",
                  "夜间设屏障后预测值（dB）", "昼间插入损失（dB）", "夜间插入损失（dB）",
                  "设计屏障高度（m）", "昼间设计高度预测值（dB）", "夜间设计高度预测值（dB）",
                  "昼间设计高度插入损失（dB）", "夜间设计高度插入损失（dB）"};
  for (const BarrierDesignRow& row : design.rows) {
    table.rows.push_back(BarrierDesignCells(subjects, design, row, words));
  }
  const RoadCrossSection& road = site.site.road;
  table.notes.push_back("");  // a blank line below the text form's table
  // Every figure in this note is taken from the barrier, the design and the road, so the text
  // always quotes the values actually used.
  table.notes.push_back(
      "注：声屏障设于距道路中心线 " + FormatDouble(barrier.distance) + " m 处（预测点表给出 " +
      std::string(barrier.lineColumn) + " 的按其值），声波波长 " +
      FormatDouble(barrier.wavelength) +
      " m；屏障顶端高度自路面起算，自 0.1 m 起每 0.1 m 一档逐档核查至 " +
      FormatDouble(design.maxHeight) +
      " m。所需屏障高度为昼间、夜间预测值均不超过标准值的最低一档；设计屏障高度为不低于所需高度"
      "和 " + FormatDouble(design.build.minimum) + " m、按 " + FormatDouble(design.build.step) +
      " m 一档向上取整的高度；插入损失为无屏障与设屏障后贡献值之差。近、远车道中心线距道路中心线"
      "分别为 " + FormatDouble(road.nearLane) + " m、" + FormatDouble(road.farLane) + " m。");
  // The site notes follow the barrier note.
  for (std::string& note : SiteNotes(site, true)) table.notes.push_back(std::move(note));
  if (auto note = AssumedPositionNote(subjects.receptors)) table.notes.push_back(std::move(*note));
  // The design notes come last, after the assumed-position note.
  for (std::string& note : DesignNotes(subjects, design, words)) {
    table.notes.push_back(std::move(note));
  }
  return table;
}

}  // namespace talbrix::assessment
