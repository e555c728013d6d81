#pragma once
// The notes below a receptor or barrier table on the periods that have no
// level: one sentence per scenario and reason, naming the receptors
// concerned when not all of them are.

#include <cstddef>
#include <string>
#include <vector>

#include "talbrix/assessment/receptors.h"

namespace talbrix::cli {

// A period of a row without a level.
struct MissingLevel {
  std::size_t scenario = 0;  // index into the scenarios
  std::string where;         // the receptor and its floor, as FloorName gives them
  Period period = Period::Day;
  assessment::PeriodOutcome outcome = assessment::PeriodOutcome::Refused;
  std::string reason;  // the model's notice, the stop's prompt or the refusal
};

// The model's words for a period without a level: the 300 veh/h notice of
// the period, or the run's own reason.
std::string MissingReason(assessment::PeriodOutcome outcome, Period period,
                          const std::string& runReason);

// Chinese sentences below a table, or English ones for standard error.
// `rowsPerScenario` is how many rows each scenario has: a note that concerns
// all of them names none.
std::vector<std::string> MissingLevelNotes(const std::vector<MissingLevel>& missing,
                                           const std::vector<assessment::Scenario>& scenarios,
                                           std::size_t rowsPerScenario, bool chinese);

// The missing levels of a prediction table.
std::vector<MissingLevel> MissingLevels(const std::vector<assessment::Receptor>& receptors,
                                        const std::vector<assessment::ReceptorPrediction>& rows);

// MissingLevelNotes of a prediction table.
std::vector<std::string> PredictionNotes(const std::vector<assessment::Scenario>& scenarios,
                                         const std::vector<assessment::Receptor>& receptors,
                                         const std::vector<assessment::ReceptorPrediction>& rows,
                                         bool chinese);

}  // namespace talbrix::cli
