/*
 * Renders a TextTable either as aligned plain text or as a Markdown table. A cell with both a
 * number and a decimal count is shown as fixed-point text. Every cell, title and note passes
 * through OneLine, so control characters cannot break lines. Column widths count code points in
 * the wide ranges as two columns.
 */
#include "talbrix/assessment/text_table.h"

#include <algorithm>

#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

bool Wide(char32_t c) {
  // Code points in these ranges take two columns; every other code point counts as one.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

void Pad(OutputBuffer& out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out.Append(' ');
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
    // A C1 control's two bytes become a single space, as does any other control byte.
    if (static_cast<unsigned char>(text[i]) == 0xC2) ++i;  // both bytes of a C1 control
  }
  return line;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The sequence length comes from the lead byte, and the code point is rebuilt from the
    // continuation bytes. A sequence cut off at the end of the text uses whatever bytes remain.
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

void WriteText(OutputBuffer& out, const TextTable& table) {
  std::vector<std::size_t> widths(table.header.size(), 0);
  // The header and the rows as the lines show them.
  std::vector<std::vector<std::string>> lines;
  // The header sets the number of columns; extra cells in a row are neither measured nor written.
  lines.push_back(table.header);
  for (const auto& row : table.rows) {
    std::vector<std::string>& texts = lines.emplace_back();
    for (const TableCell& cell : row) texts.push_back(ShownText(cell));
  }
  const auto measure = [&widths](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(OneLine(row[c])));
    }
  };
  for (const auto& row : lines) measure(row);

  const auto line = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const std::string cell = c < row.size() ? OneLine(row[c]) : std::string();
      // The widths were measured on the same OneLine texts, so each width is at least the cell's
      // own width.
      const std::size_t fill = widths[c] - DisplayWidth(cell);
      // Columns after the first are right-aligned behind a two-space gap. The first column is
      // left-aligned and padded after its text, unless it is the only column.
      if (c > 0) Pad(out, 2 + fill);
      out.Append(cell);
      if (c == 0 && widths.size() > 1) Pad(out, fill);
    }
    out.Append('\n');
  };
  if (!table.title.empty()) {
    out.Append(OneLine(table.title));
    out.Append("\n\n");
  }
  for (const auto& row : lines) line(row);
  for (const std::string& note : table.notes) {
    out.Append(OneLine(note));
    out.Append('\n');
  }
}

void WriteMarkdown(OutputBuffer& out, const TextTable& table) {
  const auto cell = [&out](std::string_view text) {
    out.Append(' ');
    for (const char c : OneLine(text)) {
      // Pipes are escaped so that they stay inside the cell.
      if (c == '|') out.Append('\\');
      out.Append(c);
    }
    out.Append(" |");
  };
  if (!table.title.empty()) {
    out.Append("**");
    out.Append(OneLine(table.title));
    out.Append("**\n\n");
  }
  out.Append('|');
  for (const std::string& h : table.header) cell(h);
  out.Append("\n|");
  // The first column is left-aligned and the rest are right-aligned, matching the text form.
  for (std::size_t c = 0; c < table.header.size(); ++c) out.Append(c == 0 ? " :--- |" : " ---: |");
  out.Append('\n');
  for (const auto& row : table.rows) {
    out.Append('|');
    for (std::size_t c = 0; c < table.header.size(); ++c) {
      cell(c < row.size() ? ShownText(row[c]) : std::string());
    }
    out.Append('\n');
  }
  for (const std::string& note : table.notes) {
    if (note.empty()) continue;  // the text form's spacing; paragraphs space themselves
    out.Append('\n');
    out.Append(OneLine(note));
    out.Append('\n');
  }
}

}  // namespace talbrix::assessment
