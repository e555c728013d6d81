/*
 * Splits a test's table text into lines once, at construction, and then serves those lines as a
 * TableRows. ReadHeader must be called first: it stores the header cells and moves the line
 * counter past the header. Each NextRow splits the following line and refuses a row whose cell
 * count differs from the header's. The views Cells returns point into the stored lines.
 */
#include "cell_rows.h"

#include <utility>

#include "talbrix/model/inputs.h"

namespace talbrix::testing {
namespace {

// A missing comma gives npos, and substr clamps it to the rest of the line, so "a,,b" yields three
// cells and an empty line yields one empty cell.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

}  // namespace

assessment::Scenario DefaultScenario() {
  assessment::Scenario scenario;
  scenario.id = "defaults";
  const FieldTexts start = StartTexts();
  for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = start[i];
  return scenario;
}

CellRows::CellRows(std::string_view text, std::string inputName)
    : inputName_(std::move(inputName)) {
  // The loop stops once start reaches the size, so a trailing newline adds no line. A blank line
  // inside the text is kept as a line of one empty cell.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines_.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

Result<std::span<const std::string>> CellRows::ReadHeader() {
  if (lines_.empty()) return Error{inputName_, 1, 0, {}, "the table is empty"};
  for (const std::string_view cell : Split(lines_[0])) header_.emplace_back(cell);
  line_ = 1;
  return std::span<const std::string>(header_);
}

Result<bool> CellRows::NextRow() {
  if (line_ >= lines_.size()) return false;
  cells_ = Split(lines_[line_++]);
  if (cells_.size() != header_.size()) {
    return Error{inputName_, line_, 0, {}, "the row does not have one cell per column"};
  }
  return true;
}

// Columns count from 1 here: column 1 names header_[0].
Error CellRows::ErrorAt(std::size_t column, std::string what) const {
  return Error{inputName_, line_, column, column <= header_.size() ? header_[column - 1] : "",
               std::move(what)};
}

}  // namespace talbrix::testing
