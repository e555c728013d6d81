#pragma once
// The heart of `run`: reads the header and then one data row at a time,
// runs the model on each and hands the outcome to a writer.

#include <cstddef>
#include <optional>

#include "csv_reader.h"
#include "input_error.h"
#include "row_writers.h"

namespace talbrix::cli {

// How the rows share the model state.
enum class StateMode {
  Fresh,    // every row starts from a ModelState of zeros
  Session,  // the rows run in order on one ModelState, as in one window
};

struct RunTally {
  std::size_t rows = 0;
  std::size_t ok = 0;
  std::size_t stopped = 0;
  std::size_t refused = 0;
};

struct RunOutcome {
  RunTally tally;
  std::optional<InputError> malformed;  // set when reading stopped at a bad line
};

// Reads the header from `reader` (an input without one is malformed), calls
// writer.Begin(), then reads, runs and writes the data rows in order. Every
// run's outcome is written before the next row is read. At the first
// malformed line it stops and returns the error; the rows before it have
// been written, that line and the rest of the input are not read further.
RunOutcome RunRows(CsvReader& reader, RowWriter& writer, StateMode mode);

// 0 when every row is ok, 1 when a row was stopped or refused, 2 when the
// input was malformed.
int ExitStatus(const RunOutcome& outcome) noexcept;

}  // namespace talbrix::cli
