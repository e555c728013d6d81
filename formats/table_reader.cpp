/*
 * Reads a CSV table whose first record is a header, checking each data row against that header.
 * ReadHeader must run first: it keeps the trimmed header names without trailing blank ones, and
 * narrows csv_'s cell limit to the header's raw width. NextRow then accepts rows from the number
 * of named columns up to that width, provided the cells beyond the names are blank. The first
 * failure is kept, and every later NextRow call returns it again. Each error carries the input
 * name, line and column, plus the column's header name when that column has one.
 */
#include "talbrix/formats/table_reader.h"

#include <algorithm>

#include "talbrix/assessment/translation.h"

namespace talbrix::formats {

using namespace assessment;
namespace {

// Strips spaces and tabs from both ends; for example, " a b\t" gives "a b", and a cell of only
// blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

TableReader::TableReader(ByteSource& source, std::string inputName)
    : csv_(source), inputName_(std::move(inputName)) {
  // Until the header is read, rows are limited to kMaxHeaderCells cells; ReadHeader then replaces
  // this limit.
  csv_.SetLimits(CsvLimits{kMaxRowBytes, kMaxHeaderCells});
}

Error TableReader::Malformed() const {
  Error error = csv_.Problem();
  error.input = inputName_;
  // A row that went past the header-width limit set by ReadHeader gets a message naming the
  // header's count instead of csv_'s own.
  if (csv_.Fault() == CsvFault::TooManyCells && headerCells_ > 0) {
    error.what = Tr("table", "wrong number of cells: the row has more than %1, the header has %2")
                     .Arg(headerCells_)
                     .Arg(headerCells_);
  }
  // Column 0 means no particular column, so only columns 1 to header_.size() get a name.
  if (error.column >= 1 && error.column <= header_.size()) {
    error.columnName = header_[error.column - 1];
  }
  return error;
}

Result<std::span<const std::string>> TableReader::ReadHeader() {
  switch (csv_.Next()) {
    case CsvStatus::End:
      return Error{inputName_, 1, 0, {},
                   Tr("table", "the input is empty; a header row is expected")};
    case CsvStatus::Malformed:
      return Malformed();
    case CsvStatus::Record:
      break;
  }
  // The raw count includes trailing blank header cells. For header "a,b,,", headerCells_ is 4 and
  // header_ is {a,b}; rows of 2 to 4 cells pass, and cells 3 and 4 must be blank.
  headerCells_ = csv_.Cells().size();
  header_.clear();
  for (const std::string_view cell : csv_.Cells()) header_.emplace_back(Trimmed(cell));
  while (!header_.empty() && header_.back().empty()) header_.pop_back();
  // A data row may not have more cells than the header.
  csv_.SetLimits(CsvLimits{kMaxRowBytes, headerCells_});
  return std::span<const std::string>(header_);
}

Result<bool> TableReader::Fail(Error error) {
  failure_ = error;
  return error;
}

Result<bool> TableReader::NextRow() {
  // The first failure is sticky, so a caller that keeps reading sees the same error.
  if (failure_) return *failure_;
  switch (csv_.Next()) {
    case CsvStatus::End:
      return false;
    case CsvStatus::Malformed:
      return Fail(Malformed());
    case CsvStatus::Record:
      break;
  }
  const std::span<const std::string_view> cells = csv_.Cells();
  // Excel writes a row as long as the header; a hand-made file may stop at
  // the last named column.
  if (cells.size() < header_.size() || cells.size() > headerCells_) {
    // Points at the first column the row and header do not share. A 1-cell row against a 2-cell
    // header reports column 2.
    return Fail(ErrorAt(std::min(cells.size(), headerCells_) + 1,
                        Tr("table", "wrong number of cells: the row has %1, the header has %2")
                            .Arg(cells.size())
                            .Arg(headerCells_)));
  }
  for (std::size_t c = header_.size(); c < cells.size(); ++c) {
    if (!Trimmed(cells[c]).empty()) {
      return Fail(ErrorAt(c + 1, Tr("table", "the cell has text, but its column has no name "
                                             "in the header")));
    }
  }
  return true;
}

Error TableReader::ErrorAt(std::size_t column, std::string what) const {
  Error error{inputName_, csv_.Line(), column, {}, std::move(what)};
  // Same naming rule as Malformed.
  if (column >= 1 && column <= header_.size()) error.columnName = header_[column - 1];
  return error;
}

}  // namespace talbrix::formats
