#pragma once
// Every option of talbrix-cli's subcommands in one table: its name, the
// placeholder of its value in the help and, where the commands that take it
// share their words, its description. Each command declares its options to
// the parser from these rows and lists them in its help (help_text.h), so an
// option is named and, where the words are shared, described in one place.

#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/translation.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace talbrix::cli {

struct OptionSpec {
  std::string_view name;         // as typed: "--output"
  std::string_view placeholder;  // of the value in the help: "FILE"; empty for a flag
  // The description every command that lists the option shares (marked
  // with TALBRIX_TR_NOOP in context "help"), its lines wrapped for the
  // option column of the help; null where each command words it itself.
  const char* description;
};

// Declares `spec` on `app`, bound to `value` (a text, several texts for an
// option that may be repeated, or a flag).
CLI::Option* AddOption(CLI::App& app, const OptionSpec& spec, std::string& value);
CLI::Option* AddOption(CLI::App& app, const OptionSpec& spec, std::vector<std::string>& values);
CLI::Option* AddFlag(CLI::App& app, const OptionSpec& spec, bool& value);

// Descriptions shared by some of the commands that take an option, where
// the others word it otherwise.
inline constexpr const char* kReadsTheScenarioFile =
    TALBRIX_TR_NOOP("help", "read the scenario file as utf-8 or gbk");
inline constexpr const char* kReadsBothFiles =
    TALBRIX_TR_NOOP("help", "read both files as utf-8 or gbk");

namespace option {

// Every subcommand.
inline constexpr OptionSpec kHelp{"--help", "", TALBRIX_TR_NOOP("help", "show this text")};

// The files a command reads and writes.
inline constexpr OptionSpec kFormat{"--format", "F", nullptr};
inline constexpr OptionSpec kOutput{
    "--output", "FILE",
    TALBRIX_TR_NOOP("help", "write to FILE instead of standard output; it ends up\n"
                            "complete or as it was (a pipe or device is written\n"
                            "through)")};
inline constexpr OptionSpec kExcelCsv{
    "--excel-csv", "",
    TALBRIX_TR_NOOP("help", "start the csv with a UTF-8 byte order mark for Excel")};
inline constexpr OptionSpec kEncoding{"--encoding", "E", kReadsTheScenarioFile};
inline constexpr OptionSpec kScenarios{"--scenarios", "FILE",
                                       TALBRIX_TR_NOOP("help", "the scenario file (required)")};

// The road's cross-section, the barrier and the receivers.
inline constexpr OptionSpec kNear{
    "--near", "A",
    TALBRIX_TR_NOOP("help", "metres from the road centre line to the centre line of\n"
                            "the near lane (required)")};
inline constexpr OptionSpec kFar{"--far", "B", nullptr};
inline constexpr OptionSpec kRoadHeight{"--road-height", "E", nullptr};
inline constexpr OptionSpec kSourceHeight{"--source-height", "HS", nullptr};
inline constexpr OptionSpec kHeight{"--height", "HR", nullptr};
inline constexpr OptionSpec kRoadLength{"--road-length", "L", nullptr};
inline constexpr OptionSpec kPosition{"--position", "S", nullptr};
inline constexpr OptionSpec kBarrier{"--barrier", "X/H", nullptr};
inline constexpr OptionSpec kWavelength{"--wavelength", "W", nullptr};
inline constexpr OptionSpec kBackground{"--background", "D/N", nullptr};
inline constexpr OptionSpec kLimits{"--limits", "D/N", nullptr};

// Pictures.
inline constexpr OptionSpec kPlot{"--plot", "FILE", nullptr};
inline constexpr OptionSpec kSize{"--size", "WxH", nullptr};
inline constexpr OptionSpec kDpi{"--dpi", "N", nullptr};

// run.
inline constexpr OptionSpec kSession{
    "--session", "",
    TALBRIX_TR_NOOP("help", "run the rows on one shared model state (see Runs)")};

// profile.
inline constexpr OptionSpec kDistances{
    "--distances", "LIST",
    TALBRIX_TR_NOOP("help", "distances D in metres, separated by commas; each must lie\n"
                            "beyond the near lane (D > A) and any barrier. Default:\n"
                            "20,40,60,80,100,120,140,160,180,200")};

// compliance.
inline constexpr OptionSpec kMax{"--max", "M",
                                 TALBRIX_TR_NOOP("help", "search up to M metres (default 1000)")};

// barrier.
inline constexpr OptionSpec kBarrierDistance{
    "--barrier-distance", "X",
    TALBRIX_TR_NOOP("help", "the barrier's line, metres from the road centre line,\n"
                            "between the near lane and every receptor (required)")};
inline constexpr OptionSpec kMaxHeight{
    "--max-height", "M",
    TALBRIX_TR_NOOP("help", "the highest barrier tried, metres, 0.1 to 50\n"
                            "(default 8)")};
inline constexpr OptionSpec kMinHeight{
    "--min-height", "HMIN",
    TALBRIX_TR_NOOP("help", "the lowest barrier to build, metres, 0 to 50 in\n"
                            "whole tenths (default 2)")};
inline constexpr OptionSpec kHeightStep{
    "--height-step", "STEP",
    TALBRIX_TR_NOOP("help", "the barrier to build is a whole number of STEP\n"
                            "metres, 0.1 to 10 in whole tenths (default 0.5)")};

// map.
inline constexpr OptionSpec kSection{"--section", "", nullptr};
inline constexpr OptionSpec kPlan{"--plan", "", nullptr};
inline constexpr OptionSpec kScenario{
    "--scenario", "ID",
    TALBRIX_TR_NOOP("help", "the scenario to map, by its id (or \"方案 N\" for the\n"
                            "N-th row without one); required")};
inline constexpr OptionSpec kExtent{
    "--extent", "M",
    TALBRIX_TR_NOOP("help", "the farthest receivers from the road centre line, metres\n"
                            "(default 200)")};
inline constexpr OptionSpec kTop{
    "--top", "M",
    TALBRIX_TR_NOOP("help", "a section's highest receivers above the ground, metres\n"
                            "(default 30)")};
inline constexpr OptionSpec kMargin{
    "--margin", "M",
    TALBRIX_TR_NOOP("help", "a plan's stretch before the road's start and after its\n"
                            "end, metres (default 100)")};
inline constexpr OptionSpec kStep{
    "--step", "M",
    TALBRIX_TR_NOOP("help", "the spacing of the receivers both ways, 0.01 m or more\n"
                            "(default 0.5 for a section, 5 for a plan); a map has at\n"
                            "most 4000000 points")};
inline constexpr OptionSpec kPeriod{
    "--period", "P",
    TALBRIX_TR_NOOP("help", "day, night or both (default): one panel per period,\n"
                            "one above the other")};
inline constexpr OptionSpec kGrid{
    "--grid", "FILE",
    TALBRIX_TR_NOOP("help", "write the map's points as CSV: a section's columns\n"
                            "distance,height,day,night, a plan's x,y,day,night\n"
                            "(x along the road from its start, y across it, positive\n"
                            "on the near lanes' side); one line per point, row by\n"
                            "row from the lowest y; the coordinates exactly as the\n"
                            "receivers were placed, the levels to one decimal, and\n"
                            "\"no prediction\", \"stopped\", \"refused\" or, in a plan,\n"
                            "\"inside road\" where a point has no level")};

}  // namespace option
}  // namespace talbrix::cli
