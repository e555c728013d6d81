/*
 * Turns text pasted from a spreadsheet into table cells. ParseCellBlock splits tab- and
 * newline-separated text, with quoted cells, into rows. PasteCells then writes each cell into the
 * project from a start row and column, passing it through PastedText. PastedText keeps free text
 * as it came, tidies numbers for number columns, and maps text in choice columns to an item index
 * through PasteChoice. Comparisons go through an NFKC callable and Folded, so case, blanks and
 * compatibility forms do not matter. Cells that cannot be written become refusals, which
 * PasteNotice joins into one message, while IsHeadingRow and RowsNeeded help the caller skip a
 * heading row and size the table.
 */
#include "talbrix/project/paste.h"

#include <algorithm>
#include <charconv>

#include "talbrix/assessment/number_text.h"
#include "talbrix/project/input_tables.h"

namespace talbrix::workbench {
namespace {

// The UTF-8 sequence at `text[i]` and its length.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  // The lead byte alone sets the length; continuation bytes are not checked here.
  const auto lead = static_cast<unsigned char>(text[i]);
  // Below 0x80 is ASCII (1 byte), below 0xE0 a 2-byte lead, below 0xF0 a 3-byte lead, and anything
  // higher is taken as 4.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // Clamped to the bytes left, so a sequence cut short at the end of the text never makes callers
  // step past its end.
  return std::min(length, text.size() - i);
}

// `c` is one whole sequence from SequenceLength, so multi-byte blanks such as U+2028 are matched
// as strings rather than byte by byte.
bool IsBlankSequence(std::string_view c) {
  return c == " " || c == "\t" || c == "\n" || c == "\r" || c == "\v" || c == "\f" ||
         c == "\u0085" || c == "\u2028" || c == "\u2029";
}

// A text as a paste compares it: NFKC, without blanks, letters in lower
// case.
std::string Folded(std::string_view text, const Nfkc& nfkc) {
  const std::string normal = nfkc(text);
  std::string folded;
  // Blanks are dropped everywhere, not just at the ends, so "A B" and "ab" fold alike. Only ASCII
  // letters are lowered; other scripts keep their case.
  for (std::size_t i = 0; i < normal.size();) {
    const std::size_t length = SequenceLength(normal, i);
    const std::string_view c = std::string_view(normal).substr(i, length);
    i += length;
    if (IsBlankSequence(c)) continue;
    if (length == 1 && c[0] >= 'A' && c[0] <= 'Z') {
      folded += static_cast<char>(c[0] - 'A' + 'a');
    } else {
      folded += c;
    }
  }
  return folded;
}

// Strips leading and trailing blanks as IsBlankSequence sees them, one whole UTF-8 sequence at a
// time, and keeps inner blanks.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text, 0);
    if (!IsBlankSequence(text.substr(0, length))) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    // Steps back over continuation bytes (10xxxxxx) to the start of the last sequence, so a
    // multi-byte blank at the end is tested whole.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    if (!IsBlankSequence(text.substr(start))) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

// "19,800" and "1,234.5": digits grouped by thousands.
bool IsGroupedNumber(std::string_view text) {
  // A single leading minus is allowed; the rest must be grouped digits with an optional decimal
  // part.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  if (point != std::string_view::npos) {
    const std::string_view decimals = text.substr(point + 1);
    if (decimals.empty() || !std::all_of(decimals.begin(), decimals.end(),
                                         [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
  }
  // Text with no comma is not grouped, which leaves "1234" to ParseDecimal. For "19,800" the first
  // comma is at 2 and (6 - 2) % 4 == 0, so the check passes; "1,2345" fails because (6 - 1) % 4 !=
  // 0.
  const std::size_t firstComma = whole.find(',');
  if (firstComma == std::string_view::npos || firstComma == 0 || firstComma > 3 ||
      (whole.size() - firstComma) % 4 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma must sit at the first comma's position and every fourth byte after it, with digits
    // everywhere else.
    const bool comma = i >= firstComma && (i - firstComma) % 4 == 0;
    if (comma ? whole[i] != ',' : !(whole[i] >= '0' && whole[i] <= '9')) return false;
  }
  return true;
}

// A pasted number as the model reads one: NFKC, without the blanks around
// it, and without the thousands separators of a spreadsheet; anything else
// as it came.
std::string PastedNumber(const std::string& text, const Nfkc& nfkc) {
  const std::string normal = nfkc(text);
  const std::string plain(Trimmed(normal));
  if (IsGroupedNumber(plain)) {
    std::string digits = plain;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    return digits;
  }
  // When the trimmed text is not a number either, the original text is returned untouched, not its
  // NFKC form, so the model sees what the user pasted.
  return assessment::ParseDecimal(plain) ? plain : text;
}

// What a paste writes into `column` of `table` for `text`, or why it
// writes nothing (`refusal`).
std::string PastedText(InputArea table, std::size_t column, const std::string& text,
                       std::string& refusal, const Nfkc& nfkc) {
  const std::vector<std::string_view> choices = ColumnChoices(table, column);
  // A column without choices takes text as it came, or the tidied number when it is a number
  // column.
  if (choices.empty()) return IsNumberColumn(table, column) ? PastedNumber(text, nfkc) : text;
  const int item = PasteChoice(choices, text, nfkc);
  if (item < 0) {
    refusal = "粘贴的“" + text + "”不是“" + ColumnHeading(table, column) +
              "”列的选项（也不是其唯一的开头），未粘贴；本格保留原来的选项。";
    // The empty text is not written: PasteCells checks `refusal`, not the return value, and skips
    // the cell.
    return {};
  }
  // A choice column stores the item's 0-based index as decimal text, e.g. "1" for the second item.
  return std::to_string(item);
}

}  // namespace

// Rows end at LF, CR or CRLF and cells at a tab. A quote opens a quoted cell only while the cell
// is still empty. Inside it, a doubled quote is one literal quote and a single quote closes it;
// text after the closing quote is appended as plain characters.
CellBlock ParseCellBlock(std::string_view text) {
  CellBlock rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  bool cellStarted = false;  // something of the current row was read
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        cell += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += c;
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"' && cell.empty()) {
      quoted = true;
      cellStarted = true;
    } else if (c == '\t') {
      row.push_back(std::move(cell));
      cell.clear();
      cellStarted = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(std::move(cell));
      rows.push_back(std::move(row));
      row.clear();
      cell.clear();
      cellStarted = false;
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  // A final row without a line break is kept only if something of it was read, so text ending in a
  // newline adds no empty last row. `cellStarted` keeps a last cell that is a bare `""`, whose
  // text is empty.
  if (cellStarted || !cell.empty()) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Matching tries three ways in order. First an item equal to the folded text, where the first
// equal one wins. Then an item that is the only one starting with it. Last, a 1-based item number.
// For {"Asphalt", "Concrete"}, "CON" gives 1 and "2" gives 1, while "x" gives -1.
int PasteChoice(const std::vector<std::string_view>& items, std::string_view text,
                const Nfkc& nfkc) {
  const std::string key = Folded(text, nfkc);
  if (key.empty()) return -1;
  int begins = -1;
  int beginning = 0;  // how many items begin with the text
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = Folded(items[i], nfkc);
    if (item == key) return static_cast<int>(i);
    if (item.starts_with(key)) {
      begins = static_cast<int>(i);
      ++beginning;
    }
  }
  // With two or more items sharing the start, the text is ambiguous and only a number can still
  // pick an item. A number that is also a unique start picks the item by its start.
  if (beginning == 1) return begins;
  std::string_view digits = key;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int item = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), item);
  const bool number = error == std::errc() && end == digits.data() + digits.size();
  // from_chars rejects trailing text and overflow; zero and negatives fail the range test.
  return number && item >= 1 && static_cast<std::size_t>(item) <= items.size() ? item - 1 : -1;
}

bool IsHeadingRow(InputArea table, std::size_t column, const std::vector<std::string>& cells,
                  const Nfkc& nfkc) {
  int named = 0;
  int filled = 0;
  for (std::size_t c = 0; c < cells.size() && column + c < ColumnCount(table); ++c) {
    const std::string cell = Folded(cells[c], nfkc);
    if (cell.empty()) continue;
    ++filled;
    const std::string heading = ColumnHeading(table, column + c);
    // The part before a full-width parenthesis is taken as the label, so a cell naming the column
    // without its unit still counts. A parenthesis at position 0 leaves the whole heading as the
    // label.
    const std::size_t unit = heading.find("（");
    const std::string label =
        Folded(unit != std::string::npos && unit > 0 ? heading.substr(0, unit) : heading, nfkc);
    if (cell == Folded(heading, nfkc) || cell == label || cell.starts_with(label)) ++named;
  }
  // Most of its cells name their columns, and at least two do (one cell
  // could be a name that happens to be a heading).
  return named >= 2 && named * 2 >= filled;
}

// The table must have this many rows to hold the block starting at `row`: one past the last row
// that has cells, or 0 when none has any. Row 3 with two filled rows gives 5.
std::size_t RowsNeeded(std::size_t row, const CellBlock& block) {
  std::size_t needed = 0;
  for (std::size_t r = 0; r < block.size(); ++r) {
    if (!block[r].empty()) needed = row + r + 1;
  }
  return needed;
}

std::vector<PasteRefusal> PasteCells(Project& project, InputArea table, std::size_t row,
                                     std::size_t column, const CellBlock& block,
                                     const Nfkc& nfkc) {
  std::vector<PasteRefusal> refusals;
  // Each cell is tried on its own; a refused cell does not stop the others.
  for (std::size_t r = 0; r < block.size(); ++r) {
    for (std::size_t c = 0; c < block[r].size(); ++c) {
      const std::size_t target = column + c;
      if (target >= ColumnCount(table)) {
        // Refusal rows and columns are 0-based, while the sentence shows them 1-based. Cells past
        // the last column carry no reason text, only the sentence.
        refusals.push_back({row + r, target, {},
                            "第 " + std::to_string(row + r + 1) + " 行第 " +
                                std::to_string(target + 1) + " 列超出了表格，未粘贴。"});
        continue;
      }
      std::string refusal;
      const std::string text = PastedText(table, target, block[r][c], refusal, nfkc);
      if (!refusal.empty()) {
        refusals.push_back(
            {row + r, target, refusal, "第 " + std::to_string(row + r + 1) + " 行：" + refusal});
        continue;
      }
      SetCellText(project, table, row + r, target, text);
    }
  }
  return refusals;
}

// `rows` is only used when nothing was refused; otherwise the notice is the refusal sentences
// joined by single spaces.
std::string PasteNotice(std::size_t rows, const std::vector<PasteRefusal>& refusals) {
  if (refusals.empty()) return "已粘贴 " + std::to_string(rows) + " 行。";
  std::string notice;
  for (const PasteRefusal& refusal : refusals) {
    if (!notice.empty()) notice += ' ';
    notice += refusal.sentence;
  }
  return notice;
}

// Unlike Folded this keeps case and blanks. It only turns ideographic and no-break spaces into
// ASCII spaces and full-width forms into their ASCII ones.
std::string FoldWidths(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    const std::string_view c = text.substr(i, length);
    i += length;
    if (c == "\u3000" || c == "\u00A0") {
      out += ' ';
      continue;
    }
    // U+FF01 … U+FF5E: EF BC 81 … EF BD 9E, the full-width forms of ! … ~.
    if (length == 3 && static_cast<unsigned char>(c[0]) == 0xEF) {
      // The low six bits of each continuation byte, with the lead EF supplying 0xF000. For
      // full-width A (EF BC A1) this gives 0xF00 | 0x21 | 0xF000 = 0xFF21, and 0xFF21 - 0xFEE0 =
      // 0x41, which is 'A'.
      const unsigned code = ((static_cast<unsigned char>(c[1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(c[2]) & 0x3Fu) | 0xF000u;
      if (code >= 0xFF01 && code <= 0xFF5E) {
        out += static_cast<char>(code - 0xFEE0);
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace talbrix::workbench
