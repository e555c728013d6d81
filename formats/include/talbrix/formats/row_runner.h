#pragma once
// The heart of `run`: reads the header and then one data row at a time,
// runs the model on each and hands the outcome to a writer.

#include <cstddef>
#include <optional>

#include "talbrix/formats/row_writers.h"
#include "talbrix/formats/table_reader.h"
#include "talbrix/model/result.h"

namespace talbrix::formats {

// How the rows share the model state.
enum class StateMode {
  Fresh,    // every row starts from a ModelState of zeros
  Session,  // the rows run in order on one ModelState, as in one window
};

struct RunTally {
  std::size_t rows = 0;
  std::size_t ok = 0;
  std::size_t noPrediction = 0;
  std::size_t stopped = 0;
  std::size_t refused = 0;
};

struct RunOutcome {
  RunTally tally;
  std::optional<Error> malformed;  // set when reading stopped at a bad line
};

// Reads the header from `table` (an input without one is malformed), calls
// writer.Begin(), then reads, runs and writes the data rows in order. Every
// run's outcome is written before the next row is read. At the first
// malformed line it stops and returns the error; the rows before it have
// been written, that line and the rest of the input are not read further.
RunOutcome RunRows(TableReader& table, RowWriter& writer, StateMode mode);

// 0 when every row is ok, 1 when a row had no prediction in a period or was
// stopped or refused, 2 when the input was malformed.
int ExitStatus(const RunOutcome& outcome) noexcept;

}  // namespace talbrix::formats
