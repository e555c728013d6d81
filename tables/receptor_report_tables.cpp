// The tables over receptors: the prediction table and the barrier design,
// and their notes on the periods without a level.

#include <map>
#include <optional>
#include <utility>

#include "talbrix/assessment/concat.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/model/numeric.h"

namespace talbrix::tables {

using namespace assessment;
namespace {

// Why a period has no level: the 300 veh/h rule in plain words, or the
// run's own reason (`runReason`, kept for the other outcomes).
std::string MissingReason(PeriodOutcome outcome, Period period, const std::string& runReason,
                          bool chinese) {
  // Only NoPrediction gets a fixed statement of the 300 veh/h rule for its period; every other
  // outcome passes the run's reason through unchanged, even when that reason is empty.
  if (outcome == PeriodOutcome::NoPrediction) return NoPredictionStatement(period, chinese);
  return runReason;
}

// What a note says of a period without a level, before the reason.
std::string MissingWhat(PeriodOutcome outcome, Period period, bool chinese) {
  // Refused and Level both fall through to the "refused" wording after the switch, so a Level
  // outcome passed here reads as refused.
  const bool day = period == Period::Day;
  switch (outcome) {
    case PeriodOutcome::NoPrediction:
      return chinese ? (day ? "昼间无预测值：" : "夜间无预测值：")
                     : (day ? "no day prediction: " : "no night prediction: ");
    case PeriodOutcome::Stopped:
      return chinese ? "计算中止：" : "stopped: ";
    case PeriodOutcome::Refused:
    case PeriodOutcome::Level:
      break;
  }
  return chinese ? "无法计算：" : "refused: ";
}

// The receptor, its floor, height and distance, and the scenario.
std::vector<TableCell> PlaceCells(const ScenariosAndReceptors& subjects, std::size_t receptor,
                                  std::size_t floor, std::size_t scenario) {
  // These five cells are the leading columns of both the prediction table and the barrier design
  // table, in their headers' order. The receptor, floor and scenario indices must be in range for
  // `subjects`.
  const Receptor& r = subjects.receptors[receptor];
  const ReceptorFloor& f = r.floors[floor];
  return {r.name, FloorCell(f), MetresCell(f.height), MetresCell(r.distance),
          subjects.scenarioNames[scenario]};
}

// The note on a period whose limit, met with a lower barrier (or none),
// fails again with a higher one.
std::string FailsAgainNote(const std::string& where, const std::string& scenario, Period period,
                           const PeriodNeed& need, bool chinese) {
  const bool day = period == Period::Day;
  // The met half of the sentence names either no barrier or the lower barrier height that already
  // met the limit; the failing height follows it.
  const std::string met = need.need == BarrierNeed::MetWithout
                              ? (chinese ? "不设屏障时" : "without a barrier")
                              : (chinese ? "屏障高 " : "with a barrier of ") +
                                    FormatDouble(need.height) + " m" + (chinese ? " 时" : "");
  // Dereferences `failsAt` unchecked; FailsAgain entries are only recorded after RowNotes::Add has
  // seen `failsAt` set, so every note built from them has a value here.
  const std::string fails = FormatDouble(*need.failsAt) + " m";
  std::string note = where;
  if (chinese) {
    note.append(" ").append(scenario).append(day ? " 昼间" : " 夜间").append(met);
    note.append("已达标，屏障升至 ").append(fails);
    note.append(" 时又超标（声级未随屏障升高而单调下降）；各档均已逐一核查。");
  } else {
    note.append(", ").append(scenario).append(": the ").append(day ? "day" : "night");
    note.append(" limit is met ").append(met).append(" but not with a barrier of ");
    note.append(fails).append("; every height was checked");
  }
  return note;
}

// The note on a row whose built height does not meet both limits.
std::string BuiltFailsNote(const std::string& where, const std::string& scenario,
                           double builtHeight, bool chinese) {
  // Used for rows whose built height is set but does not meet both limits; the height is written
  // with FormatDouble and the unit.
  const std::string height = FormatDouble(builtHeight) + " m";
  if (chinese) {
    return Concat({where, " ", scenario, " 在设计屏障高度 ", height,
                   " 时未能昼、夜间均达标（声级未随屏障升高而单调下降），请按所需高度逐档核查。"});
  }
  return Concat({where, ", ", scenario, ": the limits are not both met with the barrier of ",
                 height, " to build; every height was checked"});
}

// The receptors placed at the middle of a finite road, as one note; none
// when every receptor has its position.
std::optional<std::string> AssumedPositionNote(std::span<const Receptor> receptors) {
  // Lists only receptors that are flagged as assumed and also carry a position. The note is in
  // Chinese whatever words the table uses.
  std::string names;
  for (const Receptor& r : receptors) {
    if (!r.positionAssumed || !r.position) continue;
    names.append(names.empty() ? "" : "、").append(r.name).append("（距一端 ");
    names.append(FormatDouble(*r.position)).append(" m）");
  }
  if (names.empty()) return std::nullopt;
  return "未给出沿路位置的预测点取有限长路段的中部：" + names + "。";
}

}  // namespace

// Rows missing a level are grouped under one key so that each distinct reason becomes one note.
// NoPrediction keeps its own period and an empty reason, so its wording is chosen later and rows
// with different run reasons still merge. Stopped and Refused are keyed under Day with the run's
// reason. For example, a stopped run with reason R yields the same key {scenario, Stopped, Day, R}
// for its day and its night.
void RowNotes::AddMissing(std::size_t receptor, std::size_t floor, std::size_t scenario,
                          Period period, PeriodOutcome outcome, const std::string& runReason) {
  // Stopped and refused runs say the same of both periods: one note.
  const Period keyPeriod = outcome == PeriodOutcome::NoPrediction ? period : Period::Day;
  // A period without a prediction is worded when the notes are.
  Missing& m = missing_[MissingKey{scenario, outcome, keyPeriod,
                                   outcome == PeriodOutcome::NoPrediction ? std::string()
                                                                          : runReason}];
  const std::pair<std::size_t, std::size_t> where{receptor, floor};
  // The same row reaching the same key twice is counted once: the stopped run's night call finds
  // `last` already equal to its place and returns. Only a repeat of the place stored last is
  // caught.
  if (m.last == where) return;
  m.last = where;
  ++m.count;
  // At most kMaxNamedRows places are kept for naming; `count` keeps counting past that cap so the
  // note can give the full total.
  if (m.named.size() < kMaxNamedRows) m.named.push_back(where);
}

void RowNotes::Add(const ReceptorPrediction& row) {
  // `rows_` counts every row added, with or without a missing level; MissingNotes divides it by
  // the number of scenarios.
  ++rows_;
  for (const Period period : {Period::Day, Period::Night}) {
    const PeriodOutcome outcome = row.Of(period).outcome;
    if (outcome == PeriodOutcome::Level) continue;
    AddMissing(row.receptor, row.floor, row.scenario, period, outcome, row.point.reason);
  }
}

void RowNotes::Add(const BarrierDesignRow& row) {
  ++rows_;
  for (const Period period : {Period::Day, Period::Night}) {
    const PeriodNeed& need = row.Need(period);
    // Only a NoLevel need is a missing level. A need of any kind may also fail again at a higher
    // barrier, so the `failsAt` check follows for every need.
    if (need.need == BarrierNeed::NoLevel) {
      AddMissing(row.receptor, row.floor, row.scenario, period, need.outcome, need.reason);
    }
    if (!need.failsAt) continue;
    // As with the missing places, only the first kMaxNamedRows rows are kept in full; the counters
    // cover every row so the summary notes can state the rest.
    if (failsAgain_.size() < kMaxNamedRows) {
      failsAgain_.push_back({row.receptor, row.floor, row.scenario, period, need});
    }
    ++failsAgainCount_;
  }
  // A row counts as failing at the built height only when a built height exists and that height
  // does not meet both limits.
  if (row.builtHeight && !row.builtMeets) {
    if (builtFails_.size() < kMaxNamedRows) {
      builtFails_.push_back({row.receptor, row.floor, row.scenario, *row.builtHeight});
    }
    ++builtFailsCount_;
  }
}

std::vector<std::string> RowNotes::MissingNotes(TableWords words) const {
  const bool chinese = words != TableWords::English;
  // Assumes each scenario contributes the same number of rows. For example, 12 rows over 2
  // scenarios gives 6: a note whose count is 6 covers every row of its scenario and names no
  // places, while a count of 3 lists them. With no scenario names this is 0, so no note names
  // places.
  const std::size_t rowsPerScenario =
      subjects_.scenarioNames.empty() ? 0 : rows_ / subjects_.scenarioNames.size();
  // By scenario, then by what the note says.
  std::map<std::pair<std::size_t, std::string>, const Missing*> ordered;
  for (const auto& [key, m] : missing_) {
    const auto& [scenario, outcome, period, reason] = key;
    ordered[{scenario, MissingWhat(outcome, period, chinese) +
                           MissingReason(outcome, period, reason, chinese)}] = &m;
  }
  std::vector<std::string> notes;
  for (const auto& [key, m] : ordered) {
    const auto& [scenario, what] = key;
    std::string where;
    // Places are listed only when the note does not cover every row of its scenario.
    if (m->count < rowsPerScenario) {
      for (std::size_t i = 0; i < m->named.size(); ++i) {
        const Receptor& receptor = subjects_.receptors[m->named[i].first];
        where += (i > 0 ? (chinese ? "、" : ", ") : "") +
                 FloorName(receptor, receptor.floors[m->named[i].second]);
      }
      // When more rows share the note than were named, the total is appended, e.g. "A、B等共 5 处" in
      // Chinese or "A, B, … 5 in all" in English.
      if (m->count > m->named.size()) {
        where += chinese ? "等共 " + std::to_string(m->count) + " 处"
                         : ", … " + std::to_string(m->count) + " in all";
      }
      where.insert(0, chinese ? "（" : " (").append(chinese ? "）" : ")");
    }
    // The note reads as the scenario name, then the bracketed places if any, then the what-and-why
    // text. Chinese separates with a space and English with ": ".
    std::string note = subjects_.scenarioNames[scenario];
    note.append(where).append(chinese ? " " : ": ").append(what);
    notes.push_back(std::move(note));
  }
  return notes;
}

// Each kept fails-again row gets its own note, followed by one summary line for the rows beyond
// the cap. Built-height failures are then handled the same way, so their notes always follow the
// fails-again notes.
std::vector<std::string> RowNotes::FailsAgainNotes(TableWords words) const {
  const bool chinese = words != TableWords::English;
  std::vector<std::string> notes;
  for (const FailsAgain& f : failsAgain_) {
    const Receptor& receptor = subjects_.receptors[f.receptor];
    notes.push_back(FailsAgainNote(FloorName(receptor, receptor.floors[f.floor]),
                                   subjects_.scenarioNames[f.scenario], f.period, f.need,
                                   chinese));
  }
  if (failsAgainCount_ > failsAgain_.size()) {
    const std::string more = std::to_string(failsAgainCount_ - failsAgain_.size());
    notes.push_back(chinese ? "另有 " + more + " 处升高屏障后又超标，未逐一列出；各档均已逐一核查。"
                            : more + " more periods fail again with a higher barrier; every "
                                     "height was checked");
  }
  for (const BuiltFails& f : builtFails_) {
    const Receptor& receptor = subjects_.receptors[f.receptor];
    notes.push_back(BuiltFailsNote(FloorName(receptor, receptor.floors[f.floor]),
                                   subjects_.scenarioNames[f.scenario], f.height, chinese));
  }
  if (builtFailsCount_ > builtFails_.size()) {
    const std::string more = std::to_string(builtFailsCount_ - builtFails_.size());
    notes.push_back(chinese ? "另有 " + more + " 处在设计屏障高度时未能昼、夜间均达标，未逐一列出。"
                            : more + " more rows do not meet both limits with the barrier to "
                                     "build");
  }
  return notes;
}

// Gives the missing-level notes of prediction rows without building the table's cells, using the
// same grouping as ReceptorTable.
std::vector<std::string> PredictionNotes(const ScenariosAndReceptors& subjects,
                                         std::span<const ReceptorPrediction> rows,
                                         TableWords words) {
  RowNotes notes(subjects);
  for (const ReceptorPrediction& row : rows) notes.Add(row);
  return notes.MissingNotes(words);
}

// Each optional group of columns is shown as soon as any receptor has a value for it: a background
// or a limit in either period, or a noise class.
ReceptorTableColumns ReceptorColumnsOf(std::span<const Receptor> receptors) {
  ReceptorTableColumns columns;
  for (const Receptor& r : receptors) {
    columns.background = columns.background || r.background.day || r.background.night;
    columns.limits = columns.limits || r.limits.day || r.limits.night;
    columns.classes = columns.classes || r.noiseClass;
  }
  return columns;
}

// The title and header are always Chinese. The order of the optional columns here (class,
// contribution, background, predicted, limit, exceedance, increase) must match the order
// ReceptorRowCells pushes cells, or values land under the wrong heading.
TextTable ReceptorTableHeading(ReceptorTableColumns columns) {
  TextTable table;
  table.title = "敏感点噪声预测结果";
  table.sheet = "敏感点预测结果";
  table.header = {"预测点", "楼层", "预测点高度（m）", "距道路中心线（m）", "预测年"};
  // Every quantity takes two columns, the day one first and then the night one, matching the
  // day-then-night pairs of the row cells.
  const auto both = [&table](std::string_view what) {
    table.header.push_back("昼间" + std::string(what));
    table.header.push_back("夜间" + std::string(what));
  };
  if (columns.classes) table.header.push_back("声环境功能区");
  both("贡献值（dB）");
  if (columns.background) both("背景值（dB）");
  both("预测值（dB）");
  if (columns.limits) both("标准值（dB）");
  if (columns.limits) both("超标量（dB）");
  if (columns.background) both("增量（dB）");
  return table;
}

// Pushes exactly one cell per header column, in the same order as ReceptorTableHeading, using the
// same `columns` so that rows and header agree.
std::vector<TableCell> ReceptorRowCells(const ScenariosAndReceptors& subjects,
                                        ReceptorTableColumns columns,
                                        const ReceptorPrediction& row, TableWords words) {
  std::vector<TableCell> cells = PlaceCells(subjects, row.receptor, row.floor, row.scenario);
  if (columns.classes) {
    const auto& noiseClass = subjects.receptors[row.receptor].noiseClass;
    // A receptor without a noise class still gets an empty cell so that the later columns stay
    // aligned.
    cells.push_back(noiseClass ? TableCell(NoiseClassWords(*noiseClass)) : TableCell());
  }
  const auto add = [&](TableCell (*cell)(const PeriodPrediction&, TableWords)) {
    cells.push_back(cell(row.day, words));
    cells.push_back(cell(row.night, words));
  };
  add(ContributionCell);
  if (columns.background) {
    cells.push_back(GivenCell(row.day.background));
    cells.push_back(GivenCell(row.night.background));
  }
  add(PredictedCell);
  // The limit and exceedance columns are both governed by `columns.limits`, matching the two
  // header pairs added under the same condition.
  if (columns.limits) {
    cells.push_back(GivenCell(row.day.limit));
    cells.push_back(GivenCell(row.night.limit));
    add(ExceedanceCell);
  }
  if (columns.background) add(IncreaseCell);
  return cells;
}

std::vector<std::string> ReceptorTableNotes(const ScenariosAndReceptors& subjects,
                                            ReceptorTableColumns columns, const TableSite& site,
                                            const RowNotes& rows, TableWords words) {
  std::vector<std::string> notes;
  const RoadCrossSection& road = site.site.road;
  // The notes after the blank line are Chinese whatever `words` says. Only the missing-level notes
  // from `rows` follow `words`.
  notes.push_back("");  // a blank line below the text form's table
  notes.push_back("注：近、远车道中心线距道路中心线分别为 " + FormatDouble(road.nearLane) +
                  " m、" + FormatDouble(road.farLane) + " m。");
  for (std::string& note : SiteNotes(site, true)) notes.push_back(std::move(note));
  if (columns.background) {
    notes.push_back("预测值为贡献值与背景值按能量叠加的结果；增量为预测值减背景值。");
  }
  if (columns.classes) {
    notes.push_back("标准值按声环境功能区取 GB 3096-2008 的限值，预测点表中填写的限值优先。");
  }
  if (columns.limits) notes.push_back("超标量为预测值减标准值；不大于 0 时记为达标。");
  // The assumed-position note comes before the missing-level notes here. The barrier design notes
  // order them the other way round.
  if (auto note = AssumedPositionNote(subjects.receptors)) notes.push_back(std::move(*note));
  for (std::string& note : rows.MissingNotes(words)) notes.push_back(std::move(note));
  return notes;
}

TextTable ReceptorTable(const ScenariosAndReceptors& subjects,
                        std::span<const ReceptorPrediction> rows, const TableSite& site,
                        TableWords words) {
  // Rows and their notes are gathered in a single pass. The columns come from every receptor, not
  // only those that appear in `rows`.
  const ReceptorTableColumns columns = ReceptorColumnsOf(subjects.receptors);
  TextTable table = ReceptorTableHeading(columns);
  RowNotes notes(subjects);
  for (const ReceptorPrediction& row : rows) {
    table.rows.push_back(ReceptorRowCells(subjects, columns, row, words));
    notes.Add(row);
  }
  table.notes = ReceptorTableNotes(subjects, columns, site, notes, words);
  return table;
}

namespace {

// A design height, or what the design found instead, in words.
TableCell NeedCell(const PeriodNeed& need, double maxHeight, TableWords words) {
  // Only a Height need is a number: a Fixed cell shown with one decimal. The other needs are
  // words, and NoLevel falls back to the words for the period's outcome.
  const bool english = words == TableWords::English;
  switch (need.need) {
    case BarrierNeed::MetWithout:
      return english ? "met without a barrier" : "无需声屏障";
    case BarrierNeed::Height:  // whole tenths: one decimal in the report's table
      return TableCell::Fixed(need.height, FormatDouble(need.height));
    case BarrierNeed::NotReached:
      return english ? "not reached up to " + FormatDouble(maxHeight) + " m"
                     : FormatDouble(maxHeight) + " m 内未能达标";
    case BarrierNeed::NoLevel:
      break;
  }
  return OutcomeWords(need.outcome, words);
}

// A design height as a note says it: with its unit when it is a height.
std::string NeedWords(const PeriodNeed& need, double maxHeight, TableWords words) {
  // Only a height is given a unit here. NotReached already names its metres, and the other needs
  // are words without a unit.
  return NeedCell(need, maxHeight, words).text + (need.need == BarrierNeed::Height ? " m" : "");
}

// A need with the height to build for it: "1.7 m，设计 2 m".
std::string NeedAndBuildWords(const PeriodNeed& need, const BarrierDesign& design,
                              TableWords words) {
  std::string text = NeedWords(need, design.maxHeight, words);
  // A build height is added only to a need that is a height. It is rounded by BuildHeight
  // according to the design's minimum and step.
  if (need.need != BarrierNeed::Height) return text;
  const std::string built = FormatDouble(BuildHeight(need.height, design.build)) + " m";
  return words == TableWords::English ? Concat({text, ", build ", built})
                                      : Concat({text, "，设计 ", built});
}

// The design heights of every receptor and of all of them.
std::vector<std::string> DesignHeightNotes(const ScenariosAndReceptors& subjects,
                                           const BarrierDesign& design, TableWords words) {
  // In Chinese every receptor's need is joined into a single note, followed by the overall need.
  // In English each receptor gets its own note. `receptorNeeds` must have an entry for every
  // receptor.
  const bool chinese = words != TableWords::English;
  std::vector<std::string> notes;
  std::string heights = "所需屏障高度（各楼层、各预测年取最高）：";
  for (std::size_t r = 0; r < subjects.receptors.size(); ++r) {
    const std::string need = NeedAndBuildWords(design.receptorNeeds[r], design, words);
    const std::string& name = subjects.receptors[r].name;
    if (chinese) {
      heights.append(r > 0 ? "；" : "").append(name).append(" ").append(need);
    } else {
      notes.push_back(Concat({"design height of ", name, ": ", need}));
    }
  }
  const std::string overall = NeedAndBuildWords(design.overall, design, words);
  if (chinese) {
    notes.push_back(heights + "。");
    notes.push_back("全部预测点的所需屏障高度：" + overall + "。");
  } else {
    notes.push_back("design height of every receptor: " + overall);
  }
  return notes;
}

}  // namespace

// The notes come in a fixed order: the design heights, then the fails-again and built-failure
// notes, then the missing-level notes. `rows` must already hold every design row.
std::vector<std::string> DesignNotes(const ScenariosAndReceptors& subjects,
                                     const BarrierDesign& design, const RowNotes& rows,
                                     TableWords words) {
  std::vector<std::string> notes = DesignHeightNotes(subjects, design, words);
  for (std::string& note : rows.FailsAgainNotes(words)) notes.push_back(std::move(note));
  for (std::string& note : rows.MissingNotes(words)) notes.push_back(std::move(note));
  return notes;
}

std::vector<std::string> DesignNotes(const ScenariosAndReceptors& subjects,
                                     const BarrierDesign& design, TableWords words) {
  // Builds the row notes from `design.rows` for callers that have no table pass of their own to
  // collect them.
  RowNotes rows(subjects);
  for (const BarrierDesignRow& row : design.rows) rows.Add(row);
  return DesignNotes(subjects, design, rows, words);
}

// Pushes 19 cells, matching the 19 headings of BarrierDesignHeading in order. An absent level or
// loss becomes an empty cell so that the later columns stay aligned.
std::vector<TableCell> BarrierDesignCells(const ScenariosAndReceptors& subjects,
                                          const BarrierDesign& design,
                                          const BarrierDesignRow& row, TableWords words) {
  std::vector<TableCell> cells = PlaceCells(subjects, row.receptor, row.floor, row.scenario);
  cells.push_back(PredictedCell(row.dayWithout, words));
  cells.push_back(PredictedCell(row.nightWithout, words));
  // The three need columns are the day need, the night need and the need that meets both periods.
  for (const PeriodNeed* need : {&row.day, &row.night, &row.both}) {
    cells.push_back(NeedCell(*need, design.maxHeight, words));
  }
  for (const Period period : {Period::Day, Period::Night}) {
    const auto& with = row.With(period);
    cells.push_back(with ? PredictedCell(*with, words) : TableCell());
  }
  for (const Period period : {Period::Day, Period::Night}) {
    const auto& loss = row.InsertionLoss(period);
    cells.push_back(loss ? TableCell::Fixed(*loss, FormatDouble(*loss)) : TableCell());
  }
  // The barrier to build, where one is needed, with its levels and losses.
  cells.push_back(row.builtHeight
                      ? TableCell::Fixed(*row.builtHeight, FormatDouble(*row.builtHeight))
                      : NeedCell(row.both, design.maxHeight, words));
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

// The header is fixed and always Chinese. Any change here must be mirrored in the order of
// BarrierDesignCells.
TextTable BarrierDesignHeading() {
  TextTable table;
  table.title = "声屏障设计";
  table.sheet = "声屏障设计";
  table.header = {"预测点", "楼层", "预测点高度（m）", "距道路中心线（m）", "预测年",
                  "昼间无屏障预测值（dB）", "夜间无屏障预测值（dB）", "昼间达标所需屏障高度（m）",
                  "夜间达标所需屏障高度（m）", "所需屏障高度（m）", "昼间设屏障后预测值（dB）",
                  "夜间设屏障后预测值（dB）", "昼间插入损失（dB）", "夜间插入损失（dB）",
                  "设计屏障高度（m）", "昼间设计高度预测值（dB）", "夜间设计高度预测值（dB）",
                  "昼间设计高度插入损失（dB）", "夜间设计高度插入损失（dB）"};
  return table;
}

std::vector<std::string> BarrierDesignTableNotes(const ScenariosAndReceptors& subjects,
                                                 const BarrierDesign& design, const RowNotes& rows,
                                                 const TableSite& site,
                                                 const DesignedBarrier& barrier, TableWords words) {
  std::vector<std::string> notes;
  const RoadCrossSection& road = site.site.road;
  notes.push_back("");  // a blank line below the text form's table
  // Spells out the design rules with the numbers this run used: where the barrier stands, the
  // wavelength, checks every 0.1 m from 0.1 m up to the maximum, the required height as the lowest
  // check meeting both limits, and the built height rounded up to the build minimum and step.
  notes.push_back(
      "注：声屏障设于距道路中心线 " + FormatDouble(barrier.distance) + " m 处（预测点表给出 " +
      std::string(barrier.lineColumn) + " 的按其值），声波波长 " +
      FormatDouble(barrier.wavelength) +
      " m；屏障顶端高度自路面起算，自 0.1 m 起每 0.1 m 一档逐档核查至 " +
      FormatDouble(design.maxHeight) +
      " m。所需屏障高度为昼间、夜间预测值均不超过标准值的最低一档；设计屏障高度为不低于所需高度"
      "和 " + FormatDouble(design.build.minimum) + " m、按 " + FormatDouble(design.build.step) +
      " m 一档向上取整的高度；插入损失为无屏障与设屏障后贡献值之差。近、远车道中心线距道路中心线"
      "分别为 " + FormatDouble(road.nearLane) + " m、" + FormatDouble(road.farLane) + " m。");
  for (std::string& note : SiteNotes(site, true)) notes.push_back(std::move(note));
  for (std::string& note : DesignNotes(subjects, design, rows, words)) {
    notes.push_back(std::move(note));
  }
  // Comes after the design notes, so here the assumed-position note follows the missing-level
  // notes.
  if (auto note = AssumedPositionNote(subjects.receptors)) notes.push_back(std::move(*note));
  return notes;
}

TextTable BarrierDesignTable(const ScenariosAndReceptors& subjects, const BarrierDesign& design,
                             const TableSite& site, const DesignedBarrier& barrier,
                             TableWords words) {
  // As with the prediction table, the cells and the row notes are built in one pass over
  // `design.rows`, so the notes describe exactly the rows shown.
  TextTable table = BarrierDesignHeading();
  RowNotes rows(subjects);
  for (const BarrierDesignRow& row : design.rows) {
    table.rows.push_back(BarrierDesignCells(subjects, design, row, words));
    rows.Add(row);
  }
  table.notes = BarrierDesignTableNotes(subjects, design, rows, site, barrier, words);
  return table;
}

}  // namespace talbrix::tables
