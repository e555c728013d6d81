#pragma once
// The entry of talbrix-cli: picks the subcommand named by the first argument.

#include <span>
#include <string_view>

#include "streams.h"

namespace talbrix::cli {

// The text of `talbrix-cli --help`.
std::string_view GeneralHelp();

// Runs the tool on `args` (without the program name): a subcommand with its
// arguments, "help [SUBCOMMAND]", or "--help". Returns the exit status: a
// missing or unknown subcommand is a usage error (2).
int Main(std::span<const std::string_view> args, const Streams& streams);

}  // namespace talbrix::cli
