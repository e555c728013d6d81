#pragma once
// talbrix-cli in a function: the tests and the fuzzers run the tool
// in-process through Main, exactly as the executable does.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/tools/streams.h"

namespace talbrix::cli {

// The text of `talbrix-cli --help`.
std::string GeneralHelp();

// The text of `talbrix-cli SUBCOMMAND --help`; empty for an unknown name.
std::string SubcommandHelp(std::string_view name);

// The subcommands' names, in the order the general help lists them.
std::vector<std::string_view> SubcommandNames();

// Runs the tool on `args` (without the program name): a subcommand with its
// options and input, "help [SUBCOMMAND]", or "--help". Returns the exit
// status: 0 success, 1 some run gave no result, 2 a usage error, a
// malformed or unreadable input, or an output that could not be written.
int Main(std::span<const std::string_view> args, const Streams& streams);

}  // namespace talbrix::cli
