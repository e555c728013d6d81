// The prediction table and the barrier design as report tables, in the
// columns and words of the command line's receptors and barrier tables.

#include <map>

#include "talbrix/model/numeric.h"
#include "talbrix/workbench/report_tables.h"

namespace talbrix::workbench {
namespace {

using assessment::BarrierDesignRow;
using assessment::BarrierNeed;
using assessment::PeriodNeed;
using assessment::PeriodOutcome;
using assessment::PeriodPrediction;
using assessment::Receptor;
using assessment::TableCell;

// The cell's number is rounded to one decimal along with its text, so sorting a column follows the
// shown value and not the unrounded one.
TableCell Fixed1(double value) { return TableCell::Number(RoundHalfEven(value, 1), FormatFixed1(value)); }

TableCell MetresCell(double metres) { return TableCell::Number(metres, FormatDouble(metres)); }

// A receptor given without floors has no floor number, so its cell is empty.
TableCell FloorCell(const assessment::ReceptorFloor& floor) {
  if (!floor.floor) return {};
  return TableCell::Number(*floor.floor, std::to_string(*floor.floor));
}

// Names a row in notes: the receptor's name, plus its floor number and the floor word when a floor
// is given.
std::string FloorName(const Receptor& receptor, const assessment::ReceptorFloor& floor) {
  if (!floor.floor) return receptor.name;
  return receptor.name + " " + std::to_string(*floor.floor) + " 层";
}

// A period without a level shows its outcome words in place of a number, so every row still has a
// day cell and a night cell.
TableCell ContributionCell(const PeriodPrediction& p) {
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome);
  return Fixed1(p.contribution);
}

TableCell PredictedCell(const PeriodPrediction& p) {
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome);
  return Fixed1(p.predicted);
}

TableCell GivenCell(const std::optional<double>& value) {
  return value ? Fixed1(*value) : TableCell();
}

// A difference to 0.1 dB; empty without the value it is taken from.
TableCell DifferenceCell(const PeriodPrediction& p, const std::optional<double>& difference,
                         bool given) {
  // Without the limit or the background there is nothing to compare with, so the cell stays empty
  // even for a period without a level. Once the value is given and a level exists, the difference
  // is read directly, so it must hold a value in that case.
  if (!given) return {};
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome);
  return Fixed1(*difference);
}

TableCell ExceedanceCell(const PeriodPrediction& p) {
  // A met period shows the met word in place of a number.
  if (p.Met()) return "达标";
  return DifferenceCell(p, p.exceedance, p.limit.has_value());
}

TableCell IncreaseCell(const PeriodPrediction& p) {
  return DifferenceCell(p, p.increase, p.background.has_value());
}

// The receptor, its floor, height and distance, and the scenario.
std::vector<TableCell> PlaceCells(const ProjectInputs& inputs, const Receptor& receptor,
                                  std::size_t floor, std::size_t scenario) {
  // floor and scenario are indexes into the receptor's floors and the inputs' scenarios and must
  // be in range. The five cells match the first five headings of both tables.
  const assessment::ReceptorFloor& f = receptor.floors[floor];
  return {receptor.name, FloorCell(f), MetresCell(f.height), MetresCell(receptor.distance),
          inputs.scenarios[scenario].id};
}

std::string Metres(double value) { return FormatDouble(value) + " m"; }

// The notes on the cross-section that every receptor starts from.
std::vector<std::string> SiteNotes(const ProjectInputs& inputs) {
  std::vector<std::string> notes;
  // With neither a profile nor any receptor there is no road to describe, and no notes are
  // returned.
  if (!inputs.profile && (!inputs.receptors || inputs.receptors->receptors.empty())) return notes;
  // The road and position the receptors start from are the profile's.
  const assessment::RoadCrossSection& road =
      inputs.profile ? inputs.profile->site.road : inputs.receptors->receptors.front().road;
  notes.push_back("注：近、远车道中心线距道路中心线分别为 " + Metres(road.nearLane) + "、" +
                  Metres(road.farLane) + "。");
  notes.push_back("路面高出预测点所在地面 " + Metres(road.roadHeight) + "，声源高出路面 " +
                  Metres(road.sourceHeight) +
                  "；预测点距近、远车道中心线的距离为斜距，传播路径平均离地高度取声源与预测点高度的平均值。");
  // The finite-length sentence appears only when the road has a length.
  if (road.length) {
    notes.push_back("有限长路段：路段长 " + Metres(*road.length) +
                    "；预测点向路段两端视线间的夹角按几何关系计算。");
  }
  notes.push_back(
      "各敏感目标行中给出的车道距离、路面高度、声源高度、路段、声屏障、背景值和标准值优先于以上取值。");
  return notes;
}

// A period of a row without a level.
struct MissingLevel {
  std::size_t scenario = 0;
  std::string where;
  Period period = Period::Day;
  PeriodOutcome outcome = PeriodOutcome::Refused;
  std::string reason;
};

// A period with no prediction gets the busy-hour prompt for that period. A stopped or refused run
// gets the run's own reason.
std::string MissingReason(PeriodOutcome outcome, Period period, const std::string& runReason) {
  if (outcome == PeriodOutcome::NoPrediction) {
    return std::string(period == Period::Day ? kBusyHourDayPrompt : kBusyHourNightPrompt);
  }
  return runReason;
}

// One sentence per scenario and reason, naming the receptors concerned when
// not all of them are.
std::vector<std::string> MissingLevelNotes(const ProjectInputs& inputs,
                                           const std::vector<MissingLevel>& missing,
                                           std::size_t rowsPerScenario) {
  // Keyed by scenario index and the full sentence, so the std::map orders the notes by scenario
  // and then by sentence. Both periods of a row that share one reason fall under one key.
  std::map<std::pair<std::size_t, std::string>, std::vector<std::string>> rowsByReason;
  for (const MissingLevel& m : missing) {
    std::string what = m.outcome == PeriodOutcome::NoPrediction
                           ? (m.period == Period::Day ? "昼间无预测值：" : "夜间无预测值：")
                       : m.outcome == PeriodOutcome::Stopped ? "计算中止："
                                                             : "无法计算：";
    auto& rows = rowsByReason[{m.scenario, what + m.reason}];
    // The same row arrives twice in succession when its day and night share a reason, as with a
    // stopped or refused run. Only such consecutive repeats are dropped.
    if (rows.empty() || rows.back() != m.where) rows.push_back(m.where);
  }
  std::vector<std::string> notes;
  for (const auto& [key, rows] : rowsByReason) {
    std::string note = inputs.scenarios[key.first].id;
    // Names are listed only when fewer than all of the scenario's rows are concerned. With 4 rows
    // per scenario, 2 concerned rows are named and all 4 are not.
    if (rows.size() < rowsPerScenario) {
      note += "（";
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) note += "、";
        note += rows[i];
      }
      note += "）";
    }
    note.append(" ").append(key.second);
    notes.push_back(std::move(note));
  }
  return notes;
}

// The receptors a table leaves out, one sentence each.
std::vector<std::string> LeftOutNotes(const ReceptorSet& set, std::string_view table) {
  std::vector<std::string> notes;
  for (const LeftOutReceptor& left : set.leftOut) {
    // Rows are counted from 1 for the user, so index 0 is called row 1.
    std::string note = "第 " + std::to_string(left.row + 1) + " 行敏感目标“" + left.name + "”未列入";
    note.append(table).append("：").append(left.reason);
    notes.push_back(std::move(note));
  }
  return notes;
}

// maxHeight is the top of the search and is named when no height up to it meets the limits. A
// period without a level falls through to its outcome words.
TableCell NeedCell(const PeriodNeed& need, double maxHeight) {
  switch (need.need) {
    case BarrierNeed::MetWithout: return "无需声屏障";
    case BarrierNeed::Height: return Fixed1(need.height);
    case BarrierNeed::NotReached: return FormatDouble(maxHeight) + " m 内未能达标";
    case BarrierNeed::NoLevel: break;
  }
  return OutcomeWords(need.outcome);
}

std::vector<std::string> DesignNotes(const ProjectInputs& inputs,
                                     const assessment::BarrierDesign& design) {
  // Requires the design inputs to be present, and the design's receptorNeeds must run parallel to
  // these receptors.
  const std::vector<Receptor>& receptors = inputs.design->receptors.receptors;
  std::vector<std::string> notes;
  std::string heights = "设计屏障高度（各楼层、各预测年取最高）：";
  for (std::size_t r = 0; r < receptors.size(); ++r) {
    const PeriodNeed& need = design.receptorNeeds[r];
    heights.append(r > 0 ? "；" : "").append(receptors[r].name).append(" ");
    heights.append(NeedCell(need, design.maxHeight).text);
    // The cell text carries no unit because the table heading has it, so a height used in a
    // sentence gets " m" appended.
    if (need.need == BarrierNeed::Height) heights += " m";
  }
  notes.push_back(heights + "。");
  std::string overall = "全部预测点的设计屏障高度：" + NeedCell(design.overall, design.maxHeight).text;
  if (design.overall.need == BarrierNeed::Height) overall += " m";
  notes.push_back(overall + "。");

  // Rows without a level are gathered here for the shared missing-level sentences that follow the
  // height notes.
  std::vector<MissingLevel> missing;
  for (const BarrierDesignRow& row : design.rows) {
    const Receptor& receptor = receptors[row.receptor];
    const std::string where = FloorName(receptor, receptor.floors[row.floor]);
    for (const Period period : kPeriods) {
      const PeriodNeed& need = row.Need(period);
      if (need.need == BarrierNeed::NoLevel) {
        missing.push_back({row.scenario, where, period, need.outcome,
                           MissingReason(need.outcome, period, need.reason)});
      }
      // failsAt marks a period that met the limits at a lower height, or with no barrier, and
      // exceeded them again at the higher height it names. Such a period gets a sentence of its
      // own.
      if (!need.failsAt) continue;
      std::string note = where + " " + inputs.scenarios[row.scenario].id +
                         (period == Period::Day ? " 昼间" : " 夜间");
      note += need.need == BarrierNeed::MetWithout ? "不设屏障时"
                                                   : "屏障高 " + Metres(need.height) + " 时";
      note += "已达标，屏障升至 " + Metres(*need.failsAt) +
              " 时又超标（声级未随屏障升高而单调下降）；各档均已逐一核查。";
      notes.push_back(std::move(note));
    }
  }
  // Each scenario is taken to contribute the same number of rows: 12 rows over 3 scenarios gives
  // 4, and no scenarios gives 0.
  const std::size_t perScenario =
      inputs.scenarios.empty() ? 0 : design.rows.size() / inputs.scenarios.size();
  for (std::string& note : MissingLevelNotes(inputs, missing, perScenario)) {
    notes.push_back(std::move(note));
  }
  return notes;
}

}  // namespace

// Builds the prediction table from one row per receptor floor and scenario. Requires
// inputs.receptors to be present and each row's receptor, floor and scenario to index into it.
// Optional column pairs appear only when some receptor gives a background or limits. Cells are
// pushed in the same order as the headings: contribution, background, predicted, limit,
// exceedance, increase.
assessment::TextTable ReceptorTable(const ProjectInputs& inputs,
                                    const std::vector<assessment::ReceptorPrediction>& rows) {
  const std::vector<Receptor>& receptors = inputs.receptors->receptors;
  // Columns of backgrounds and limits only when some receptor has one.
  bool background = false, limits = false;
  for (const Receptor& r : receptors) {
    background = background || r.background.day || r.background.night;
    limits = limits || r.limits.day || r.limits.night;
  }
  assessment::TextTable table;
  table.title = "敏感点噪声预测结果";
  table.header = {"预测点", "楼层", "预测点高度（m）", "距道路中心线（m）", "预测年"};
  const auto both = [&table](std::string_view what) {
    table.header.push_back("昼间" + std::string(what));
    table.header.push_back("夜间" + std::string(what));
  };
  both("贡献值（dB）");
  if (background) both("背景值（dB）");
  both("预测值（dB）");
  if (limits) both("标准值（dB）");
  if (limits) both("超标量（dB）");
  if (background) both("增量（dB）");
  std::vector<MissingLevel> missing;
  for (const assessment::ReceptorPrediction& row : rows) {
    const Receptor& receptor = receptors[row.receptor];
    std::vector<TableCell> cells = PlaceCells(inputs, receptor, row.floor, row.scenario);
    // Pushes the day cell and then the night cell from one function, the pair order every heading
    // pair uses.
    const auto add = [&](TableCell (*cell)(const PeriodPrediction&)) {
      cells.push_back(cell(row.day));
      cells.push_back(cell(row.night));
    };
    add(ContributionCell);
    if (background) {
      cells.push_back(GivenCell(row.day.background));
      cells.push_back(GivenCell(row.night.background));
    }
    add(PredictedCell);
    if (limits) {
      cells.push_back(GivenCell(row.day.limit));
      cells.push_back(GivenCell(row.night.limit));
      add(ExceedanceCell);
    }
    if (background) add(IncreaseCell);
    table.rows.push_back(std::move(cells));
    // Each period without a level becomes a missing-level entry. Its reason is the row's run
    // reason unless there is simply no prediction.
    for (const Period period : kPeriods) {
      const PeriodOutcome outcome = row.Of(period).outcome;
      if (outcome == PeriodOutcome::Level) continue;
      missing.push_back({row.scenario, FloorName(receptor, receptor.floors[row.floor]), period,
                         outcome, MissingReason(outcome, period, row.point.reason)});
    }
  }
  table.notes = SiteNotes(inputs);
  if (background) table.notes.push_back("预测值为贡献值与背景值按能量叠加的结果；增量为预测值减背景值。");
  if (limits) table.notes.push_back("超标量为预测值减标准值；不大于 0 时记为达标。");
  // The missing-level sentences name the rows only when fewer than all of a scenario's rows lack a
  // level.
  const std::size_t perScenario = inputs.scenarios.empty() ? 0 : rows.size() / inputs.scenarios.size();
  for (std::string& note : MissingLevelNotes(inputs, missing, perScenario)) {
    table.notes.push_back(std::move(note));
  }
  // Receptors the set left out are listed last, each with its input row and reason.
  for (std::string& note : LeftOutNotes(*inputs.receptors, "预测表")) {
    table.notes.push_back(std::move(note));
  }
  return table;
}

// Builds the barrier-design table with fourteen columns: five for the place, two levels without a
// barrier, three needed heights (day, night, both), two levels with the barrier and two insertion
// losses. Requires inputs.design to be present.
assessment::TextTable BarrierDesignTable(const ProjectInputs& inputs,
                                         const assessment::BarrierDesign& design) {
  const DesignInputs& d = *inputs.design;
  assessment::TextTable table;
  table.title = "声屏障设计";
  table.header = {"预测点", "楼层", "预测点高度（m）", "距道路中心线（m）", "预测年",
                  "昼间无屏障预测值（dB）", "夜间无屏障预测值（dB）", "昼间达标所需屏障高度（m）",
                  "夜间达标所需屏障高度（m）", "所需屏障高度（m）", "昼间设屏障后预测值（dB）",
                  "夜间设屏障后预测值（dB）", "昼间插入损失（dB）", "夜间插入损失（dB）"};
  for (const BarrierDesignRow& row : design.rows) {
    std::vector<TableCell> cells =
        PlaceCells(inputs, d.receptors.receptors[row.receptor], row.floor, row.scenario);
    cells.push_back(PredictedCell(row.dayWithout));
    cells.push_back(PredictedCell(row.nightWithout));
    cells.push_back(NeedCell(row.day, design.maxHeight));
    cells.push_back(NeedCell(row.night, design.maxHeight));
    cells.push_back(NeedCell(row.both, design.maxHeight));
    for (const Period period : kPeriods) {
      const auto& with = row.With(period);
      // A period with no with-barrier prediction, or no insertion loss, leaves its cell empty.
      cells.push_back(with ? PredictedCell(*with) : TableCell());
    }
    for (const Period period : kPeriods) {
      const auto& loss = row.InsertionLoss(period);
      cells.push_back(loss ? Fixed1(*loss) : TableCell());
    }
    table.rows.push_back(std::move(cells));
  }
  table.notes.push_back("注：声屏障设于距道路中心线 " + Metres(d.distance) +
                        " 处（敏感目标行给出声屏障位置的按其值），声波波长 " + Metres(d.wavelength) +
                        "；屏障顶端高度自路面起算，自 0.1 m 起每 0.1 m 一档逐档核查至 " +
                        Metres(design.maxHeight) +
                        "。所需屏障高度为昼间、夜间预测值均不超过标准值的最低一档；插入损失为无屏障与"
                        "设屏障后贡献值之差。");
  for (std::string& note : SiteNotes(inputs)) {
    // The design note above already opens with the note marker, so the marker is removed from the
    // site notes' first sentence to keep only one.
    if (note.starts_with("注：")) note.erase(0, std::string_view("注：").size());
    table.notes.push_back(std::move(note));
  }
  for (std::string& note : DesignNotes(inputs, design)) table.notes.push_back(std::move(note));
  for (std::string& note : LeftOutNotes(d.receptors, "声屏障设计")) {
    table.notes.push_back(std::move(note));
  }
  return table;
}

}  // namespace talbrix::workbench
