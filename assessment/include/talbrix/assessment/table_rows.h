#pragma once
// The rows of a table with a header row, one at a time, wherever the table
// comes from: a CSV file (formats/table_reader.h) or a window's table. The
// readers of scenarios and receptors read through this, so that every face
// takes a row by the same rules and says the same of a bad cell.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "talbrix/model/result.h"

namespace talbrix::assessment {

class TableRows {
 public:
  virtual ~TableRows() = default;

  // Reads the header row: the names of its columns (without the blanks
  // around them); valid while the table lives. Fails when the table has
  // none or it cannot be read.
  virtual Result<std::span<const std::string>> ReadHeader() = 0;
  // Reads the next data row: true when Cells() holds it, false at the end.
  // After a failure every call fails alike.
  virtual Result<bool> NextRow() = 0;
  // The cells of the current row, one per named column; valid until the
  // next NextRow().
  [[nodiscard]] virtual std::span<const std::string_view> Cells() const = 0;
  // Where the current row starts, from 1 (the header is line 1 when the
  // table has no lines of its own).
  [[nodiscard]] virtual std::size_t Line() const noexcept = 0;
  // What the table is called in every error: a file's path, "standard
  // input", a window's table name.
  [[nodiscard]] virtual const std::string& InputName() const noexcept = 0;
  // An error in cell `column` (from 1) of the current row, naming the
  // table, the row and the column's header name.
  [[nodiscard]] virtual Error ErrorAt(std::size_t column, std::string what) const = 0;
};

// `name` as column names are compared: without blanks (spaces and tabs)
// around it and with ASCII letters in lower case, so that "ZLAEQ" and
// " zlaeq " name the column zlaeq.
std::string ColumnKey(std::string_view name);

}  // namespace talbrix::assessment
