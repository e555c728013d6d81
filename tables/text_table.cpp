/*
 * Prepares table cells for text output and measures them. Cells with both a number and decimals
 * are shown as that number to those decimals. Control characters are replaced by spaces so text
 * stays on one line, and widths count the columns of each UTF-8 character, two for wide ones.
 * WriteTable passes a table to a writer as start, each row, then the notes.
 */
#include "talbrix/tables/text_table.h"

#include "talbrix/model/numeric.h"

namespace talbrix::tables {
namespace {

bool Wide(char32_t c) {
  // Code points in these ranges take two columns.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// A control character would break the line or the alignment of a table.
bool IsControl(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x20 || c == 0x7F) return true;
  // C1 controls, U+0080 … U+009F, are C2 80 … C2 9F in UTF-8.
  return c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

}  // namespace

std::string ShownText(const TableCell& cell) {
  if (cell.number && cell.decimals) return FormatFixed(*cell.number, *cell.decimals);
  return cell.text;
}

TextTable AsShown(TextTable table) {
  for (std::vector<TableCell>& row : table.rows) {
    for (TableCell& cell : row) cell.text = ShownText(cell);
  }
  return table;
}

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsControl(text, i)) {
      line.push_back(text[i]);
      continue;
    }
    line.push_back(' ');
    // Skipping the second byte turns a two-byte C1 control into a single space.
    if (static_cast<unsigned char>(text[i]) == 0xC2) ++i;  // both bytes of a C1 control
  }
  return line;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length; a sequence cut short at the text's end uses only
    // the bytes present.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    width += Wide(c) ? 2 : 1;
    i += length;
  }
  return width;
}

Status WriteTable(TableWriter& writer, const TextTable& table) {
  writer.Start(table);
  for (const auto& row : table.rows) writer.Row(row);
  return writer.Finish(table.notes);
}

}  // namespace talbrix::tables
