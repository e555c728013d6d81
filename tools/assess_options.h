#pragma once
// Options of the `profile` and `compliance` subcommands.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compliance.h"

namespace talbrix::cli {

enum class TableFormat { Text, Csv, Markdown };

enum class AssessCommand { Profile, Compliance };

struct AssessOptions {
  assessment::RoadCrossSection road;
  std::vector<double> distances;                 // profile: ascending, beyond the near lane
  std::optional<assessment::LevelPair> background;
  std::vector<assessment::LevelPair> limits;     // as given, or the defaults of the command
  TableFormat format = TableFormat::Text;
  std::string plot;                              // profile: chart file, empty for none
  double maxDistance = 1000;                     // compliance: searched up to here
  std::string_view file = "-";
  bool help = false;
};

// The distances a profile uses without --distances, metres.
inline constexpr double kDefaultDistances[] = {20, 40, 60, 80, 100, 120, 140, 160, 180, 200};

// The limits compliance checks without --limits: class 4a and class 2 of the
// acoustic environment quality standard, day / night, dB.
inline constexpr assessment::LevelPair kDefaultLimits[] = {{70, 55}, {60, 50}};

// Parses the arguments of `command`. Returns a message naming the option and
// what is wrong on a usage error, else nothing. --near and --far are
// required (unless --help is given); every distance must lie beyond the near
// lane; numbers must be finite decimals.
std::optional<std::string> ParseAssessOptions(AssessCommand command,
                                              std::span<const std::string_view> args,
                                              AssessOptions& out);

}  // namespace talbrix::cli
