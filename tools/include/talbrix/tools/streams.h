#pragma once
// The standard streams a subcommand works with; tests pass files instead.

#include <cstdio>

namespace talbrix::cli {

struct Streams {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

}  // namespace talbrix::cli
