#pragma once
// Report tables of the assessment subcommands, as aligned plain text or as
// Markdown. Cells are UTF-8; Chinese characters count two columns wide.

#include <string>
#include <vector>

#include "byte_io.h"

namespace talbrix::cli {

struct TextTable {
  std::string title;                        // a heading line; may be empty
  std::vector<std::string> header;          // one cell per column
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> notes;           // lines after the table
};

// Columns padded to their widest cell, two spaces apart; the first column
// left-aligned, the others right-aligned.
void WriteText(OutputBuffer& out, const TextTable& table);

// A GitHub-style pipe table; "|" inside a cell is escaped.
void WriteMarkdown(OutputBuffer& out, const TextTable& table);

// Display columns a terminal gives `text`: two for East Asian wide
// characters, one for the rest.
std::size_t DisplayWidth(std::string_view text);

}  // namespace talbrix::cli
