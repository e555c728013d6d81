#pragma once
// Reads the scenarios of `profile` and `compliance`: the same CSV columns as
// `run`, one scenario per data row.

#include <optional>
#include <vector>

#include "csv_reader.h"
#include "input_error.h"
#include "scenario.h"

namespace talbrix::cli {

// Reads every data row of `reader` as a scenario, with the start-up values
// for missing columns as `run` does. Returns the first malformed line's
// error; `out` then holds the rows before it.
std::optional<InputError> ReadScenarios(CsvReader& reader,
                                        std::vector<assessment::Scenario>& out);

}  // namespace talbrix::cli
