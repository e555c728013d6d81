#pragma once
// Helpers of the table tests: run CSV text through the row runner in
// memory, and read CSV output back into a table with the library's reader.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/formats/row_runner.h"
#include "cell_rows.h"

namespace talbrix::testing {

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
  formats::RunOutcome outcome;
  [[nodiscard]] Table table() const { return ParseTable(output); }
};

MemoryRun RunText(std::string_view input,
                  formats::StateMode mode = formats::StateMode::Fresh,
                  Format format = Format::Csv);

}  // namespace talbrix::testing
