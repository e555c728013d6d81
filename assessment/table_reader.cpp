/*
 * Wraps a CSV reader with the table's rules: the first record is the header, and every later row
 * must have exactly as many cells as the header. Errors carry the input name, the line and, when
 * the column is known, its header name. Once a row fails, NextRow keeps returning that same error.
 */
#include "talbrix/assessment/table_reader.h"

#include <algorithm>

namespace talbrix::assessment {

TableReader::TableReader(ByteSource& source, std::string inputName)
    : csv_(source), inputName_(std::move(inputName)) {
  // Until the header is read, a record may hold up to kMaxHeaderCells cells; ReadHeader then
  // lowers this cap to the header's width.
  csv_.SetLimits(CsvLimits{kMaxRowBytes, kMaxHeaderCells});
}

Error TableReader::Malformed() const {
  Error error = csv_.Problem();
  error.input = inputName_;
  if (csv_.Fault() == CsvFault::TooManyCells && !header_.empty()) {
    error.what = "wrong number of cells: the row has more than " +
                 std::to_string(header_.size()) + ", the header has " +
                 std::to_string(header_.size());
  }
  // column is one-based, so 0 or a column past the header gets no name.
  if (error.column >= 1 && error.column <= header_.size()) {
    error.columnName = header_[error.column - 1];
  }
  return error;
}

Result<std::span<const std::string>> TableReader::ReadHeader() {
  switch (csv_.Next()) {
    case CsvStatus::End:
      return Error{inputName_, 1, 0, {}, "the input is empty; a header row is expected"};
    case CsvStatus::Malformed:
      return Malformed();
    case CsvStatus::Record:
      break;
  }
  header_.assign(csv_.Cells().begin(), csv_.Cells().end());
  // A data row may not have more cells than the header.
  csv_.SetLimits(CsvLimits{kMaxRowBytes, header_.size()});
  return std::span<const std::string>(header_);
}

Result<bool> TableReader::Fail(Error error) {
  failure_ = error;
  return error;
}

Result<bool> TableReader::NextRow() {
  if (failure_) return *failure_;
  switch (csv_.Next()) {
    case CsvStatus::End:
      return false;
    case CsvStatus::Malformed:
      return Fail(Malformed());
    case CsvStatus::Record:
      break;
  }
  const std::size_t cells = csv_.Cells().size();
  if (cells != header_.size()) {
    // The error points at the first cell past the shorter of the two. For example, a 3-cell row
    // under a 5-cell header is reported at column 4.
    return Fail(ErrorAt(std::min(cells, header_.size()) + 1,
                        "wrong number of cells: the row has " + std::to_string(cells) +
                            ", the header has " + std::to_string(header_.size())));
  }
  return true;
}

Error TableReader::ErrorAt(std::size_t column, std::string what) const {
  Error error{inputName_, csv_.Line(), column, {}, std::move(what)};
  if (column >= 1 && column <= header_.size()) error.columnName = header_[column - 1];
  return error;
}

}  // namespace talbrix::assessment
