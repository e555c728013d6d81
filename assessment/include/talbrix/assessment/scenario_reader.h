#pragma once
// Reads the scenarios of the assessment commands: the columns of a table of
// runs (run_columns.h), one scenario per data row.

#include <vector>

#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/table_rows.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

// Every data row of `table` as a scenario, with the start-up values for
// missing columns as `run` takes them. Fails at the first malformed line,
// at the row beyond kMaxScenarios, and at an id of more than
// kMaxNameCharacters characters.
Result<std::vector<Scenario>> ReadScenarios(TableRows& table);

}  // namespace talbrix::assessment
