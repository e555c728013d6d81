/*
 * Builds the text of an input error. A column of 0 drops both the column and its name, and an
 * empty name drops only the name.
 */
#include "input_error.h"

namespace talbrix::cli {

std::string Describe(const InputError& error) {
  std::string text = "line " + std::to_string(error.line);
  if (error.column > 0) {
    text += ", column " + std::to_string(error.column);
    if (!error.columnName.empty()) text += " (" + error.columnName + ")";
  }
  text += ": ";
  text += error.what;
  return text;
}

}  // namespace talbrix::cli
