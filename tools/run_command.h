#pragma once
// The `run` subcommand: options, input file, output format and exit status.

#include <span>
#include <string_view>

#include "streams.h"

namespace talbrix::cli {

// The text of `talbrix-cli run --help`.
extern const std::string_view kRunHelp;

// talbrix-cli run [--format csv|report] [--session] [FILE|-]
// Returns 0, 1 or 2 as kRunHelp describes. Writes results to streams.out
// and diagnostics to streams.err; reads streams.in when FILE is "-" or
// missing.
int RunCommand(std::span<const std::string_view> args, const Streams& streams);

}  // namespace talbrix::cli
