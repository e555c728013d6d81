/*
 * Lays out a TextTable in two ways: as aligned plain text whose column widths are counted in
 * terminal cells, or as a Markdown table. The plain-text layout first measures every column over
 * the header and all rows, then pads each cell to its column's width. Both layouts write the
 * title, header, rows and notes in that order.
 */
#include "text_table.h"

#include <algorithm>

namespace talbrix::cli {
namespace {

// Code points inside these ranges count as two terminal columns in DisplayWidth; all others count
// as one.
bool Wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

void Pad(OutputBuffer& out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out.Append(' ');
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length; for example, 0xE4 begins a 3-byte sequence. Each
    // continuation byte then adds its low 6 bits. A sequence cut short by the end of the text is
    // decoded from the bytes that remain.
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
  const auto measure = [&widths](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
  };
  measure(table.header);
  for (const auto& row : table.rows) measure(row);

  const auto line = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const std::string& cell = c < row.size() ? row[c] : std::string();
      // This cannot go below zero, because widths[c] is the largest width measured over every row,
      // including this one.
      const std::size_t fill = widths[c] - DisplayWidth(cell);
      // Columns after the first are right-aligned: two spaces of gap plus the fill come before the
      // cell. The first column is left-aligned, with its fill written after the cell only when
      // another column follows, so a one-column table gets no trailing blanks.
      if (c > 0) Pad(out, 2 + fill);
      out.Append(cell);
      if (c == 0 && widths.size() > 1) Pad(out, fill);
    }
    out.Append('\n');
  };
  if (!table.title.empty()) {
    out.Append(table.title);
    out.Append("\n\n");
  }
  line(table.header);
  for (const auto& row : table.rows) line(row);
  for (const std::string& note : table.notes) {
    out.Append(note);
    out.Append('\n');
  }
}

void WriteMarkdown(OutputBuffer& out, const TextTable& table) {
  const auto cell = [&out](std::string_view text) {
    out.Append(' ');
    for (const char c : text) {
      // A pipe inside a cell is escaped and a line break becomes a space, so each cell stays
      // within its Markdown column and row.
      if (c == '|') out.Append('\\');
      out.Append(c == '\n' ? ' ' : c);
    }
    out.Append(" |");
  };
  if (!table.title.empty()) {
    out.Append("**");
    out.Append(table.title);
    out.Append("**\n\n");
  }
  out.Append('|');
  for (const std::string& h : table.header) cell(h);
  out.Append("\n|");
  // The first column is left-aligned and every other column right-aligned, matching the plain-text
  // layout.
  for (std::size_t c = 0; c < table.header.size(); ++c) out.Append(c == 0 ? " :--- |" : " ---: |");
  out.Append('\n');
  for (const auto& row : table.rows) {
    out.Append('|');
    for (std::size_t c = 0; c < table.header.size(); ++c) cell(c < row.size() ? row[c] : "");
    out.Append('\n');
  }
  for (const std::string& note : table.notes) {
    if (note.empty()) continue;  // the text form's spacing; paragraphs space themselves
    out.Append('\n');
    out.Append(note);
    out.Append('\n');
  }
}

}  // namespace talbrix::cli
