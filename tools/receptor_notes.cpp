/*
 * Turns the rows of a receptor run that lack a level into short notes, one per scenario and
 * reason. MissingLevels walks every row and both periods, recording each outcome other than a
 * level with the floor's name and a reason. MissingLevelNotes groups those records by scenario and
 * by label plus reason, then writes one sentence per group in English or Chinese. PredictionNotes
 * chains the two, taking the rows per scenario as an even share of all rows.
 */
#include "receptor_notes.h"

#include <map>
#include <utility>

#include "assessment_options.h"
#include "level_cells.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::cli {

using assessment::PeriodOutcome;

// A no-prediction outcome gets the fixed busy-hour prompt for its period; every other outcome
// keeps the run's own reason.
std::string MissingReason(PeriodOutcome outcome, Period period, const std::string& runReason) {
  if (outcome == PeriodOutcome::NoPrediction) {
    return std::string(period == Period::Day ? kBusyHourDayPrompt : kBusyHourNightPrompt);
  }
  return runReason;
}

std::vector<std::string> MissingLevelNotes(const std::vector<MissingLevel>& missing,
                                           const std::vector<assessment::Scenario>& scenarios,
                                           std::size_t rowsPerScenario, bool chinese) {
  // By scenario, then by what the note says, the rows concerned in order.
  std::map<std::pair<std::size_t, std::string>, std::vector<std::string>> rowsByReason;
  for (const MissingLevel& m : missing) {
    const bool day = m.period == Period::Day;
    std::string what;
    switch (m.outcome) {
      case PeriodOutcome::NoPrediction:
        what = chinese ? (day ? "昼间无预测值：" : "夜间无预测值：")
                       : (day ? "no day prediction: " : "no night prediction: ");
        break;
      case PeriodOutcome::Stopped:
        what = chinese ? "计算中止：" : "stopped: ";
        break;
      case PeriodOutcome::Refused:
      case PeriodOutcome::Level:
        what = chinese ? "无法计算：" : "refused: ";
        break;
    }
    auto& rows = rowsByReason[{m.scenario, what + m.reason}];
    // Only a repeat of the last row added is skipped. A stopped row gives the same key for day and
    // night, so its floor is listed once.
    if (rows.empty() || rows.back() != m.where) rows.push_back(m.where);
  }
  std::vector<std::string> notes;
  for (const auto& [key, rows] : rowsByReason) {
    const auto& [scenario, what] = key;
    std::string where;
    // When a group covers every row of its scenario, the row list is left out. With 4 rows per
    // scenario and 2 of them concerned, the note lists those two in brackets.
    if (rows.size() < rowsPerScenario) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        where += (i > 0 ? (chinese ? "、" : ", ") : "") + rows[i];
      }
      where.insert(0, chinese ? "（" : " (").append(chinese ? "）" : ")");
    }
    std::string note = ScenarioName(scenarios[scenario], scenario);
    note.append(where).append(chinese ? " " : ": ").append(what);
    notes.push_back(std::move(note));
  }
  return notes;
}

std::vector<MissingLevel> MissingLevels(const std::vector<assessment::Receptor>& receptors,
                                        const std::vector<assessment::ReceptorPrediction>& rows) {
  std::vector<MissingLevel> missing;
  for (const assessment::ReceptorPrediction& row : rows) {
    for (const Period period : {Period::Day, Period::Night}) {
      const PeriodOutcome outcome = row.Of(period).outcome;
      if (outcome == PeriodOutcome::Level) continue;
      const assessment::Receptor& receptor = receptors[row.receptor];
      missing.push_back({row.scenario, FloorName(receptor, receptor.floors[row.floor]), period,
                         outcome, MissingReason(outcome, period, row.point.reason)});
    }
  }
  return missing;
}

std::vector<std::string> PredictionNotes(const std::vector<assessment::Scenario>& scenarios,
                                         const std::vector<assessment::Receptor>& receptors,
                                         const std::vector<assessment::ReceptorPrediction>& rows,
                                         bool chinese) {
  // With no scenarios this is 0 rather than a division by zero.
  const std::size_t perScenario = scenarios.empty() ? 0 : rows.size() / scenarios.size();
  return MissingLevelNotes(MissingLevels(receptors, rows), scenarios, perScenario, chinese);
}

}  // namespace talbrix::cli
