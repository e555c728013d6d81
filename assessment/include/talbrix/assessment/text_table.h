#pragma once
// Report tables of the assessment subcommands, as aligned plain text or as
// Markdown. Cells are UTF-8; Chinese characters count two columns wide.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "talbrix/assessment/byte_io.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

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

// Columns padded to their widest cell, two spaces apart; the first column
// left-aligned, the others right-aligned. Texts are written OneLine. Every
// width is known only after the last row: the rows wait in memory, and
// beyond a few megabytes in an unnamed temporary file (in TMPDIR), so that
// memory stays flat however long the table.
class TextTableWriter final : public TableWriter {
 public:
  explicit TextTableWriter(OutputBuffer& out);
  ~TextTableWriter() override;
  TextTableWriter(const TextTableWriter&) = delete;
  TextTableWriter& operator=(const TextTableWriter&) = delete;
  void Start(const TextTable& heading) override;
  void Row(std::span<const TableCell> cells) override;
  Status Finish(std::span<const std::string> notes) override;

 private:
  class Spool;
  void Line(std::string_view joined);
  OutputBuffer& out_;
  std::vector<std::size_t> widths_;
  std::unique_ptr<Spool> spool_;
};

// A GitHub-style pipe table; "|" inside a cell is escaped, texts are written
// OneLine. Each row goes out as it comes.
class MarkdownTableWriter final : public TableWriter {
 public:
  explicit MarkdownTableWriter(OutputBuffer& out) : out_(out) {}
  void Start(const TextTable& heading) override;
  void Row(std::span<const TableCell> cells) override;
  Status Finish(std::span<const std::string> notes) override;

 private:
  void Cell(std::string_view text);
  OutputBuffer& out_;
  std::size_t columns_ = 0;
};

// The whole of `table` as TextTableWriter and MarkdownTableWriter write it.
Status WriteText(OutputBuffer& out, const TextTable& table);
Status WriteMarkdown(OutputBuffer& out, const TextTable& table);

// `text` with every control character (C0, DEL, C1) written as a space, so
// that a cell, title or note stays on its line. Tables write every text so.
std::string OneLine(std::string_view text);

// Display columns a terminal gives `text`: two for East Asian wide
// characters, one for the rest.
std::size_t DisplayWidth(std::string_view text);

}  // namespace talbrix::assessment
