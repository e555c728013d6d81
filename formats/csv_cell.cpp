/*
 * Writes one CSV cell, quoting it only when needed and doubling each quote inside it.
 */
#include "talbrix/formats/csv_cell.h"

namespace talbrix::formats {

void AppendCsvCell(OutputBuffer& out, std::string_view cell) {
  const bool quote = cell.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) {
    out.Append(cell);
    return;
  }
  out.Append('"');
  // Each pass copies up to and including a quote, adds a second one, and drops what it copied; a"b
  // becomes "a""b".
  for (std::size_t q = cell.find('"'); q != std::string_view::npos; q = cell.find('"')) {
    out.Append(cell.substr(0, q + 1));
    out.Append('"');
    cell.remove_prefix(q + 1);
  }
  out.Append(cell);
  out.Append('"');
}

}  // namespace talbrix::formats
