#pragma once
// The tables every command reads: a CSV input with a header row and then
// data rows of exactly as many cells, read one row at a time with the same
// limits and the same line-and-column messages everywhere.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/csv_reader.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

// A header may hold this many cells, a row this many bytes of cell text.
inline constexpr std::size_t kMaxHeaderCells = 1024;
inline constexpr std::size_t kMaxRowBytes = std::size_t{16} << 20;

class TableReader {
 public:
  // Reads `source`, which must outlive the reader. `inputName` names the
  // input in every error ("standard input" or the file's path).
  TableReader(ByteSource& source, std::string inputName);

  // Reads the header row: its cells, valid until the reader goes. Fails on
  // an empty input, a malformed line, or a header of more than
  // kMaxHeaderCells cells.
  Result<std::span<const std::string>> ReadHeader();

  // Reads the next data row: true when Cells() holds it, false at the end of
  // the input. Fails on a malformed line, or a row that does not have one
  // cell per header cell. After a failure every call fails alike.
  Result<bool> NextRow();

  // The cells of the current row; valid until the next NextRow().
  [[nodiscard]] std::span<const std::string_view> Cells() const { return csv_.Cells(); }
  // The physical line on which the current row starts (from 1).
  [[nodiscard]] std::size_t Line() const noexcept { return csv_.Line(); }
  [[nodiscard]] const std::string& InputName() const noexcept { return inputName_; }

  // An error in cell `column` (from 1) of the current row, naming the input,
  // the line and the column's header name.
  [[nodiscard]] Error ErrorAt(std::size_t column, std::string what) const;

 private:
  Error Malformed() const;

  Result<bool> Fail(Error error);

  CsvReader csv_;
  std::string inputName_;
  std::vector<std::string> header_;
  std::optional<Error> failure_;  // once a call failed
};

}  // namespace talbrix::assessment
