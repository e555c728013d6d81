#pragma once
// Pasting a block of cells into a table of inputs, as a spreadsheet's copy
// carries it: the desktop's tables and the browser page paste by these
// rules. Texts are compared folded: in Unicode's compatibility form (NFKC:
// full-width forms as half-width ones), which the face supplies (Qt's in
// the desktop), without blanks, ASCII letters in lower case.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/project/project.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

// A text in Unicode's normalisation form KC.
using Nfkc = std::function<std::string(std::string_view)>;

// A block of cells as the clipboard carries them between spreadsheets:
// rows separated by line ends (CR LF, CR or LF), cells by tabs, a cell
// that holds a tab, a line end or a quote in double quotes (inner quotes
// doubled). A trailing line end starts no new row; a quote opens a quoted
// cell only at the start of a cell.
using CellBlock = std::vector<std::vector<std::string>>;
CellBlock ParseCellBlock(std::string_view text);

// The item of `items` that a pasted `text` names: the one it is (folded),
// else the only one it begins, else the one its number counts from 1;
// -1 for none.
int PasteChoice(const std::vector<std::string_view>& items, std::string_view text, const Nfkc& nfkc);

// Whether `cells`, pasted from `column` on, name the table's columns (most
// of its cells, and at least two, are headings or their labels): a copied
// heading row, which a paste skips.
bool IsHeadingRow(InputArea table, std::size_t column, const std::vector<std::string>& cells,
                  const Nfkc& nfkc);

// The rows of `table` a paste of `block` at `row` needs.
std::size_t RowsNeeded(std::size_t row, const CellBlock& block);

// A cell a paste did not take: the mark on it (why, a Chinese sentence;
// empty for a cell beyond the table, which has none) and the sentence the
// status line says of it.
struct PasteRefusal {
  std::size_t row = 0, column = 0;
  std::string mark;
  std::string sentence;
};

// Writes `block` into `table` from (row, column) on, into rows that exist
// (RowsNeeded): a number column takes a number with thousands separators
// ("19,800") or full-width digits as plain digits; a selector's column the
// item the text names (PasteChoice), else the cell keeps its item and is
// refused; cells beyond the last column are refused.
std::vector<PasteRefusal> PasteCells(Project& project, InputArea table, std::size_t row,
                                     std::size_t column, const CellBlock& block, const Nfkc& nfkc);

// The sentence the table's status line shows after a paste of `rows` rows
// with `refusals`: each refusal, or "已粘贴 N 行。".
std::string PasteNotice(std::size_t rows, const std::vector<PasteRefusal>& refusals);

// What the status line says of a clipboard without cells.
inline constexpr std::string_view kNothingToPaste = "剪贴板中没有可粘贴的单元格。";

// Folds the compatibility forms a spreadsheet or an input method gives
// (full-width ASCII, the ideographic and no-break spaces) as NFKC does, and
// leaves every other character: for a face without Unicode's tables.
std::string FoldWidths(std::string_view text);

}  // namespace talbrix::workbench
