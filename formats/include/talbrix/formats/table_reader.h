#pragma once
// The tables every command reads: a CSV input with a header row and then
// data rows of exactly as many cells, read one row at a time with the same
// limits and the same line-and-column messages everywhere. Headers as
// Excel saves them are taken: blanks around a name do not count, and empty
// cells at the end of the header (a column Excel counted as used) are no
// columns — the rows' cells under them must be empty.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/table_rows.h"
#include "talbrix/formats/csv_reader.h"
#include "talbrix/model/result.h"

namespace talbrix::formats {

// A header may hold this many cells, a row this many bytes of cell text.
inline constexpr std::size_t kMaxHeaderCells = 1024;
inline constexpr std::size_t kMaxRowBytes = std::size_t{16} << 20;

class TableReader final : public assessment::TableRows {
 public:
  // Reads `source`, which must outlive the reader. `inputName` names the
  // input in every error ("standard input" or the file's path).
  TableReader(ByteSource& source, std::string inputName);

  // Reads the header row: the names of its columns, without the blanks
  // around them and without the empty cells that end it; valid until the
  // reader goes. Fails on an empty input, a malformed line, or a header of
  // more than kMaxHeaderCells cells.
  Result<std::span<const std::string>> ReadHeader() override;
  // The names ReadHeader read; empty before it.
  [[nodiscard]] std::span<const std::string> Header() const noexcept { return header_; }

  // Reads the next data row: true when Cells() holds it, false at the end of
  // the input. Fails on a malformed line, a row that does not have one cell
  // per header cell (the header's empty trailing cells may be left out), or
  // a row with text under one of those. After a failure every call fails
  // alike.
  Result<bool> NextRow() override;

  // The cells of the current row, one per named column; valid until the
  // next NextRow().
  [[nodiscard]] std::span<const std::string_view> Cells() const override {
    return csv_.Cells().first(std::min(header_.size(), csv_.Cells().size()));
  }
  // The physical line on which the current row starts (from 1).
  [[nodiscard]] std::size_t Line() const noexcept override { return csv_.Line(); }
  [[nodiscard]] const std::string& InputName() const noexcept override { return inputName_; }

  // An error in cell `column` (from 1) of the current row, naming the input,
  // the line and the column's header name.
  [[nodiscard]] Error ErrorAt(std::size_t column, std::string what) const override;

 private:
  Error Malformed() const;

  Result<bool> Fail(Error error);

  CsvReader csv_;
  std::string inputName_;
  std::vector<std::string> header_;  // the named columns
  std::size_t headerCells_ = 0;      // with the empty cells that end the header
  std::optional<Error> failure_;  // once a call failed
};

}  // namespace talbrix::formats
