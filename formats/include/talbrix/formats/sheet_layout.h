#pragma once
// How a report table is laid out as an Excel worksheet: the sheet's name,
// each cell's stored value and number format, the columns' widths and the
// notes' rows. The workbook writer (xlsx_workbook.h) lays its sheets out
// with these rules, and the browser page's core describes the same sheets
// with them for the page's own workbook writer.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/tables/text_table.h"

namespace talbrix::formats {

// One line of the inputs worksheet: what it is, and its value as given.
struct InputItem {
  std::string label;  // Chinese, with the unit where there is one
  tables::TableCell value;
};

// What the tables of a workbook were made from.
struct WorkbookInputs {
  std::string program;           // the program and its version
  std::string created;           // the local date and time of the run
  std::vector<InputItem> items;  // the cross-section, the options, the input file, …
};

// The rows of the inputs sheet under its header: the program, the date and
// time, then the items.
std::vector<InputItem> InputsSheetItems(const WorkbookInputs& inputs);

// The rows an Excel worksheet holds, its header row included.
inline constexpr std::size_t kMaxWorksheetRows = 1048576;
// The characters of a sheet's name.
inline constexpr std::size_t kMaxSheetNameLength = 31;

// The name of the worksheet that holds the inputs, and its header.
inline constexpr std::string_view kInputsSheetName = "计算条件";
inline constexpr std::string_view kInputsHeader[] = {"项目", "内容"};

// Column widths in Excel's units, about one digit each.
inline constexpr double kMinColumnWidth = 6;
inline constexpr double kMaxColumnWidth = 60;
inline constexpr double kColumnPadding = 2;
// A sheet up to this wide (Excel's units) prints one page wide.
inline constexpr double kFitToPageWidth = 200;
// A note's height: a line of the default font (11 pt) with the leading of
// the CJK faces that show it, and the share of a column's width that a
// line of mixed text fills when Excel or LibreOffice wraps it (a Chinese
// character is a little more than two of Excel's units wide).
inline constexpr double kNoteLineHeight = 16;  // points
inline constexpr double kNoteFill = 0.9;

// `text` in lines of at most `width` display columns, broken at a blank or
// beside a wide (CJK) character where possible, else anywhere.
std::vector<std::string> WrappedLines(std::string_view text, std::size_t width);

// The UTF-16 units of UTF-8 `text`, as Excel counts a cell's length.
std::size_t Utf16Length(std::string_view text);

// The characters of `name` that Excel forbids in a sheet name replaced,
// cut to `limit` characters.
std::string SheetNameWithin(std::string_view name, std::size_t limit);

// The name a new sheet called `name` gets beside the sheets `taken`: one
// Excel takes (SheetNameWithin), numbered " (2)", " (3)", … when an earlier
// sheet has it already (Excel ignores the case of ASCII letters); an empty
// name becomes "表 N".
std::string UniqueSheetName(std::string_view name, std::span<const std::string> taken);

// The number formats of a cell with `decimals` fixed decimals ("0.0"), and
// of one that shows at least `decimals` and every further digit up to the
// seven significant digits of a single-precision number ("0.0######").
std::string FixedFormat(int decimals);
std::string AtLeastFormat(int decimals);

// How a cell is stored: a number (with fixed decimals, the value the
// report tables show: 61.6, not the single-precision 61.59999847) with its
// number format (empty: the general format), or its text; `shown` is what
// the cell shows, which sizes its column.
struct StoredCell {
  std::optional<double> number;
  std::string format;
  std::string shown;
};
StoredCell StoreCell(const tables::TableCell& cell);

// Widens column `column` of `widths` (new columns at kMinColumnWidth) to
// hold `shown`, up to kMaxColumnWidth.
void WidenColumn(std::vector<double>& widths, std::size_t column, std::string_view shown);

// The height of the row of a note that spans a table of the columns
// `widths`: its wrapped lines at kNoteLineHeight (Excel sizes no merged
// cell's row itself).
double NoteRowHeight(std::span<const double> widths, std::string_view note);

// A worksheet whole, as the workbook writer lays it out, for a face that
// writes the workbook itself. Cells start at the row's first column; a
// cell with neither a number nor a text is blank.
struct SheetCell {
  std::optional<double> number;
  std::string text;
  std::string format;      // a number's format; empty: the general format
  std::string_view style;  // "header" (bold), "body", "value" (left-aligned) or "note" (wrapped, top left)
  std::size_t mergeAcross = 0;  // the further columns the cell spans
};
struct SheetRow {
  std::optional<double> height;  // points; none: the default
  std::vector<SheetCell> cells;
};
struct SheetDescription {
  std::string name;
  std::vector<double> widths;  // per column, Excel's units
  std::vector<SheetRow> rows;  // the header row first, frozen and repeated on every page
  bool fitToPageWidth = false;  // printed one page wide (landscape, gridlines, always)
};

// The sheets the workbook writer writes for `tables` and `inputs`
// (WriteWorkbook): a sheet per table, then the inputs sheet.
std::vector<SheetDescription> DescribeWorkbook(std::span<const tables::TextTable> tables,
                                               const WorkbookInputs& inputs);

}  // namespace talbrix::formats
