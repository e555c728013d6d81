#pragma once
// Helpers of the talbrix-cli tests: run CSV text through the row runner in
// memory, read CSV output back into a table, and run the real executable.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/input_error.h"
#include "talbrix/assessment/row_runner.h"

namespace talbrix::cli::testing {

// CSV text read back with the tool's own reader.
struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // The cell of `row` (0-based data row) under `column`; fails the test and
  // returns "" when either does not exist.
  [[nodiscard]] std::string Cell(std::size_t row, std::string_view column) const;
};

// Parses `csv`; a malformed text fails the current test.
Table ParseTable(std::string_view csv);

enum class Format { Csv, Report };

// What RunRows made of some input text.
struct MemoryRun {
  int exitStatus = 0;
  std::string output;
  RunOutcome outcome;
  [[nodiscard]] Table table() const { return ParseTable(output); }
};

MemoryRun RunText(std::string_view input, StateMode mode = StateMode::Fresh,
                  Format format = Format::Csv);

// The outcome of a run of the executable.
struct ToolRun {
  int exitStatus = -1;     // -1 when it did not exit normally
  int signal = 0;          // the signal that ended it, if one did
  std::string out;
  std::string err;
  long peakResidentKiB = 0;  // the largest resident size seen, when watched
};

// Runs the talbrix-cli executable with `args`, standard input read from
// `stdinPath` and standard output written to `stdoutPath` (a temporary file,
// read back into `out`, when empty). With `watchMemory` the resident size of
// the process is sampled every few milliseconds while it runs (the peak of
// its own memory: the rusage of a spawned child also counts the parent's).
ToolRun RunTool(const std::vector<std::string>& args, const std::string& stdinPath = "/dev/null",
                const std::string& stdoutPath = "", bool watchMemory = false);

// A new file in the test's temporary directory holding `contents`.
std::string WriteTempFile(std::string_view name, std::string_view contents);

}  // namespace talbrix::cli::testing
