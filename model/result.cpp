#include "talbrix/model/result.h"

namespace talbrix {

std::string Describe(const Error& error) {
  std::string text;
  if (!error.input.empty()) text = error.input + ": ";
  if (error.line > 0) {
    text += "line " + std::to_string(error.line);
    // A column is written only after a positive line.
    if (error.column > 0) {
      text += ", column " + std::to_string(error.column);
      if (!error.columnName.empty()) text += " (" + error.columnName + ")";
    }
    text += ": ";
  }
  return text + error.what;
}

}  // namespace talbrix
