#pragma once
// The standard streams a subcommand works with; tests pass files instead.

#include <cstdio>
#include <span>
#include <string_view>

namespace talbrix::cli {

struct Streams {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// A subcommand: takes its arguments (after its name) and returns the exit
// status of the tool.
using SubcommandFunction = int (*)(std::span<const std::string_view> args,
                                   const Streams& streams);

}  // namespace talbrix::cli
