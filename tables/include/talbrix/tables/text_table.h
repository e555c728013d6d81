#pragma once
// The report tables every face shows, as cells: a title, a header, rows of
// cells that keep a number beside its text, and notes. A TableWriter takes
// one a row at a time (formats/ has the text, Markdown, CSV and workbook
// writers). Cells are UTF-8.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "talbrix/model/result.h"

namespace talbrix::tables {

// One cell of a report table: its text, and for a number its value, so
// that a workbook can store it as a number.
struct TableCell {
  std::string text;              // words, or the number as a CSV writes it
  std::optional<double> number;  // empty for words
  // For a level, a distance or a height: the decimals every report table
  // (text, Markdown, workbook) shows it with, whatever `text` says.
  std::optional<int> decimals;
  // For a quantity a table of runs keeps with every digit (a lane distance,
  // a ground term): a workbook shows at least these decimals and every
  // further digit of `number` (up to the 7 of single precision).
  std::optional<int> minDecimals;

  TableCell() = default;
  TableCell(std::string words) : text(std::move(words)) {}  // NOLINT(google-explicit-constructor)
  TableCell(const char* words) : text(words) {}             // NOLINT(google-explicit-constructor)
  // A number that every table shows as `shown`.
  static TableCell Number(double value, std::string shown) {
    TableCell cell(std::move(shown));
    cell.number = value;
    return cell;
  }
  // A level, distance or height: `shown` in CSV, exactly `decimals`
  // decimals in the report tables.
  static TableCell Fixed(double value, std::string shown, int decimals = 1) {
    TableCell cell = Number(value, std::move(shown));
    cell.decimals = decimals;
    return cell;
  }
};

// What a report table shows in `cell`: the number with its fixed decimals
// when it has them, else the cell's text.
std::string ShownText(const TableCell& cell);

struct TextTable {
  std::string title;                        // a heading line; may be empty
  std::string sheet;                        // a short name for its worksheet; may be empty
  std::vector<std::string> header;          // one cell per column, with its unit
  std::vector<std::vector<TableCell>> rows;
  std::vector<std::string> notes;           // lines after the table
};

// `table` with every cell's text what the report tables show (ShownText),
// its number and decimals kept: for a face that shows the texts themselves,
// such as a window, and never writes the table as CSV.
TextTable AsShown(TextTable table);

// A table written a row at a time, so that a long one never has to be held
// whole: Start with its title, sheet and header (the rows and notes of
// `heading` are not read), each row, then Finish with its notes.
class TableWriter {
 public:
  virtual ~TableWriter() = default;
  virtual void Start(const TextTable& heading) = 0;
  virtual void Row(std::span<const TableCell> cells) = 0;
  // Writes what is left; fails when a row could not be kept for it (the
  // error names the folder of the temporary file and the reason).
  virtual Status Finish(std::span<const std::string> notes) = 0;
};

// Writes the whole of `table` through `writer`.
Status WriteTable(TableWriter& writer, const TextTable& table);

// `text` with every control character (C0, DEL, C1) written as a space, so
// that a cell, title or note stays on its line. Tables write every text so.
std::string OneLine(std::string_view text);

// Display columns a terminal gives `text`: two for East Asian wide
// characters, one for the rest.
std::size_t DisplayWidth(std::string_view text);

}  // namespace talbrix::tables
