#pragma once
// What is wrong with an input file, and where.

#include <cstddef>
#include <string>

namespace talbrix::cli {

// A malformed input: the physical line (1-based, counting CR LF, LF and a
// lone CR each as one line break), the CSV column (1-based cell number; 0
// when the fault is not inside a cell), the column's header name when it is
// known, and a sentence saying what is wrong.
struct InputError {
  std::size_t line = 0;
  std::size_t column = 0;
  std::string columnName;
  std::string what;
};

// "line 7, column 3 (zone): what" — the form every malformed input is
// reported in.
std::string Describe(const InputError& error);

}  // namespace talbrix::cli
