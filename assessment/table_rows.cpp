/*
 * Normalises a header cell for matching by trimming spaces and tabs at both ends and lowering
 * ASCII capitals, so " ID " becomes "id".
 */
#include "talbrix/assessment/table_rows.h"

namespace talbrix::assessment {

std::string ColumnKey(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::string key(name.substr(first, name.find_last_not_of(" \t") - first + 1));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace talbrix::assessment
