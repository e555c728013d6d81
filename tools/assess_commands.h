#pragma once
// The assessment subcommands: level-versus-distance profiles and compliance
// distances for every scenario (row) of a `run` input file.

#include <span>
#include <string_view>

#include "streams.h"

namespace talbrix::cli {

extern const std::string_view kProfileHelp;
extern const std::string_view kComplianceHelp;

// talbrix-cli profile --near A --far B [--distances LIST] [--background D/N]
//   [--limits D/N]... [--format text|csv|markdown] [--plot FILE] [FILE|-]
// Exit status: 0 every run completed, 1 some run stopped or was refused,
// 2 usage error, malformed input, or output (or chart) not written.
int ProfileCommand(std::span<const std::string_view> args, const Streams& streams);

// talbrix-cli compliance --near A --far B [--limits D/N]... [--background D/N]
//   [--max M] [--format text|csv|markdown] [FILE|-]
// Exit status as for profile.
int ComplianceCommand(std::span<const std::string_view> args, const Streams& streams);

}  // namespace talbrix::cli
