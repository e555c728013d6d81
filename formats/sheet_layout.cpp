/*
 * Turns text tables into sheet descriptions for a workbook: sheet names within Excel's rules,
 * cells stored as numbers with number formats or as text, column widths grown from the shown text,
 * and note rows sized by wrapping. DescribeWorkbook builds one sheet per table. Each sheet gets
 * its header row and body rows, then a blank row and every non-empty note spanning the header's
 * width. It ends with an inputs sheet listing the program, the time and the given items. Column
 * widths start at kMinColumnWidth and grow to at most kMaxColumnWidth; a sheet whose total width
 * is within kFitToPageWidth is marked to fit the page.
 */
#include "talbrix/formats/sheet_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "talbrix/model/numeric.h"

namespace talbrix::formats {

using tables::DisplayWidth;
using tables::TableCell;

namespace {

// Only A to Z are lowered, so the name comparison ignores case for ASCII letters only.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

// `text` in lines of at most `width` display columns, broken at a blank or
// beside a wide (CJK) character where possible, else anywhere.
std::vector<std::string> WrappedLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t lineWidth = 0;
  std::size_t breakAt = std::string::npos;  // in `line`: where it may end
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 sequence length; substr clips a sequence cut short at the end
    // of the text.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character = text.substr(i, length);
    const std::size_t characterWidth = DisplayWidth(character);
    // A line breaks only when it already holds text, so a character wider than width still gets a
    // line of its own.
    if (lineWidth + characterWidth > width && !line.empty()) {
      // The line is cut at the last break point when there is one. Width 5 with "ab cdef" gives
      // "ab " then "cdef". Without a break point the whole line is cut.
      const std::size_t cut = breakAt != std::string::npos && breakAt > 0 ? breakAt : line.size();
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
      while (!line.empty() && line.front() == ' ') line.erase(0, 1);
      // The carried-over text has its leading blanks dropped, and its width is measured again.
      lineWidth = DisplayWidth(line);
      breakAt = std::string::npos;
    }
    if (characterWidth == 2 && !line.empty()) breakAt = line.size();  // before a wide one
    line.append(character);
    lineWidth += characterWidth;
    if (character == " " || characterWidth == 2) breakAt = line.size();  // after it
    i += length;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The UTF-16 units of UTF-8 `text`, as Excel counts a cell's length.
std::size_t Utf16Length(std::string_view text) {
  // For "é😀" the count is 1 for é (two bytes) plus 2 for the emoji (lead byte F0), giving 3.
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a lead byte starts a character
    if (byte >= 0xF0) ++units;           // beyond U+FFFF: a surrogate pair
  }
  return units;
}

// The characters of `name` that Excel forbids in a sheet name replaced,
// cut to `limit` characters.
std::string SheetNameWithin(std::string_view name, std::size_t limit) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size() && characters < limit;) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character = name.substr(i, length);
    // Only single-byte characters can be forbidden: the seven listed characters and control bytes.
    const bool forbidden = length == 1 && (std::string_view("[]:*?/\\").find(name[i]) !=
                                               std::string_view::npos ||
                                           lead < 0x20);
    out += forbidden ? std::string_view("_") : character;
    ++characters;
    i += length;
  }
  // A leading or trailing apostrophe is replaced as well.
  if (!out.empty() && out.front() == '\'') out.front() = '_';
  if (!out.empty() && out.back() == '\'') out.back() = '_';
  return out;
}

std::string UniqueSheetName(std::string_view name, std::span<const std::string> taken) {
  // An unnamed table is given "表 N", where N is one more than the number of names already taken.
  const std::string base = name.empty() ? "表 " + std::to_string(taken.size() + 1)
                                        : SheetNameWithin(name, kMaxSheetNameLength);
  const auto isTaken = [&taken](const std::string& candidate) {
    return std::any_of(taken.begin(), taken.end(), [&](const std::string& other) {
      return AsciiLower(other) == AsciiLower(candidate);
    });
  };
  std::string unique = base;
  // Suffixes count up from " (2)". The base is shortened so that base plus suffix stays within
  // kMaxSheetNameLength. With "Data" taken, "data" becomes "data (2)", because the comparison
  // ignores ASCII case.
  for (int n = 2; isTaken(unique); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    unique = SheetNameWithin(base, kMaxSheetNameLength - suffix.size()) + suffix;
  }
  return unique;
}

std::string FixedFormat(int decimals) {
  // 2 gives "0.00"; zero or a negative count gives "0".
  return decimals <= 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

std::string AtLeastFormat(int decimals) {
  // At least one and up to seven decimals are shown: 1 gives "0.0######" and 3 gives "0.000####".
  const int required = std::max(decimals, 1);
  return "0." + std::string(static_cast<std::size_t>(required), '0') +
         std::string(static_cast<std::size_t>(std::max(0, 7 - required)), '#');
}

StoredCell StoreCell(const TableCell& cell) {
  // A cell with no number, or with NaN or infinity, is stored as its text.
  if (!cell.number || !std::isfinite(*cell.number)) return {std::nullopt, {}, cell.text};
  StoredCell stored{*cell.number, {}, cell.text};
  if (cell.decimals) {
    // The value the tables show, so that Excel computes with the reported
    // figure.
    stored.shown = ShownText(cell);
    double value = 0;
    DecimalFromChars(stored.shown.data(), stored.shown.data() + stored.shown.size(), value);
    stored.number = value;
    // The stored number becomes the parsed shown text, not the exact value.
    stored.format = FixedFormat(*cell.decimals);
  } else if (cell.minDecimals) {
    stored.format = AtLeastFormat(*cell.minDecimals);
  }
  return stored;
}

void WidenColumn(std::vector<double>& widths, std::size_t column, std::string_view shown) {
  // A column not seen before starts at kMinColumnWidth.
  if (column >= widths.size()) widths.resize(column + 1, kMinColumnWidth);
  const double width =
      std::min(kMaxColumnWidth, static_cast<double>(DisplayWidth(shown)) + kColumnPadding);
  widths[column] = std::max(widths[column], width);
}

double NoteRowHeight(std::span<const double> widths, std::string_view note) {
  double tableWidth = 0;
  for (const double w : widths) tableWidth += w;
  // A note wraps at kNoteFill of the table's total width, at least one column. Its height is the
  // line count times kNoteLineHeight.
  const auto lineWidth = static_cast<std::size_t>(std::max(1.0, tableWidth * kNoteFill));
  return static_cast<double>(WrappedLines(note, lineWidth).size()) * kNoteLineHeight;
}

std::vector<InputItem> InputsSheetItems(const WorkbookInputs& inputs) {
  // The program and the calculation time always come first, before the caller's items.
  std::vector<InputItem> items = {{"程序", TableCell(inputs.program)},
                                  {"计算时间", TableCell(inputs.created)}};
  items.insert(items.end(), inputs.items.begin(), inputs.items.end());
  return items;
}

namespace {

SheetCell DescribeCell(const TableCell& cell, std::string_view style) {
  const StoredCell stored = StoreCell(cell);
  // A text cell keeps its shown text; a number cell keeps its value and format, without the text.
  if (!stored.number) return {std::nullopt, stored.shown, {}, style, 0};
  return {stored.number, {}, stored.format, style, 0};
}

// A sheet of `header` named `name` beside `sheets`, its header row written.
SheetDescription& AddSheet(std::vector<SheetDescription>& sheets, std::string_view name,
                           std::span<const std::string> header) {
  std::vector<std::string> taken;
  taken.reserve(sheets.size());
  for (const SheetDescription& sheet : sheets) taken.push_back(sheet.name);
  // emplace_back may reallocate, so the returned reference holds only until the next AddSheet.
  SheetDescription& sheet = sheets.emplace_back();
  sheet.name = UniqueSheetName(name, taken);
  SheetRow& row = sheet.rows.emplace_back();
  for (std::size_t c = 0; c < header.size(); ++c) {
    row.cells.push_back({std::nullopt, header[c], {}, "header", 0});
    // Empty header cells do not widen their column.
    if (!header[c].empty()) WidenColumn(sheet.widths, c, header[c]);
  }
  return sheet;
}

void AddRow(SheetDescription& sheet, std::span<const TableCell> cells,
            std::string_view secondStyle = "body") {
  SheetRow& row = sheet.rows.emplace_back();
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const StoredCell stored = StoreCell(cells[c]);
    // A number format of its own replaces the column's alignment.
    const bool ownFormat = stored.number && !stored.format.empty();
    // The second column gets secondStyle, unless the cell is a number with a format of its own.
    row.cells.push_back(DescribeCell(cells[c], c == 1 && !ownFormat ? secondStyle : "body"));
    // Empty text cells leave the column width alone.
    if (stored.number || !stored.shown.empty()) WidenColumn(sheet.widths, c, stored.shown);
  }
}

void Finish(SheetDescription& sheet) {
  double total = 0;
  for (const double w : sheet.widths) total += w;
  sheet.fitToPageWidth = total <= kFitToPageWidth;
}

}  // namespace

std::vector<SheetDescription> DescribeWorkbook(std::span<const tables::TextTable> tables,
                                               const WorkbookInputs& inputs) {
  std::vector<SheetDescription> sheets;
  for (const tables::TextTable& table : tables) {
    // A table's sheet name is used, or its title when the name is empty.
    SheetDescription& sheet =
        AddSheet(sheets, table.sheet.empty() ? table.title : table.sheet, table.header);
    for (const auto& row : table.rows) AddRow(sheet, row);
    if (std::any_of(table.notes.begin(), table.notes.end(),
                    [](const std::string& note) { return !note.empty(); })) {
      sheet.rows.emplace_back();  // a blank row between the table and its notes
      // A note spans the header's columns: 4 header columns give across 3, and an empty header
      // gives 0.
      const std::size_t across = std::max<std::size_t>(table.header.size(), 1) - 1;
      for (const std::string& note : table.notes) {
        if (note.empty()) continue;
        sheet.rows.push_back(
            {NoteRowHeight(sheet.widths, note), {{std::nullopt, note, {}, "note", across}}});
      }
    }
    Finish(sheet);
  }
  const std::array<std::string, 2> header = {std::string(kInputsHeader[0]),
                                             std::string(kInputsHeader[1])};
  // The inputs sheet comes last and is named uniquely against the table sheets.
  SheetDescription& sheet = AddSheet(sheets, kInputsSheetName, header);
  for (const InputItem& item : InputsSheetItems(inputs)) {
    AddRow(sheet, std::array<TableCell, 2>{TableCell(item.label), item.value}, "value");
  }
  Finish(sheet);
  return sheets;
}

}  // namespace talbrix::formats
