#pragma once
// Report tables of the assessment subcommands, as aligned plain text or as
// Markdown. Cells are UTF-8; Chinese characters count two columns wide.

#include <string>
#include <vector>

#include "talbrix/assessment/byte_io.h"

namespace talbrix::assessment {

struct TextTable {
  std::string title;                        // a heading line; may be empty
  std::vector<std::string> header;          // one cell per column
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> notes;           // lines after the table
};

// Columns padded to their widest cell, two spaces apart; the first column
// left-aligned, the others right-aligned. Texts are written OneLine.
void WriteText(OutputBuffer& out, const TextTable& table);

// A GitHub-style pipe table; "|" inside a cell is escaped, texts are written
// OneLine.
void WriteMarkdown(OutputBuffer& out, const TextTable& table);

// `text` with every control character (C0, DEL, C1) written as a space, so
// that a cell, title or note stays on its line. Tables write every text so.
std::string OneLine(std::string_view text);

// Display columns a terminal gives `text`: two for East Asian wide
// characters, one for the rest.
std::size_t DisplayWidth(std::string_view text);

}  // namespace talbrix::assessment
