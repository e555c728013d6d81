#pragma once
// The options of the assessment subcommands that describe the road and the
// receptor, and reading their scenario file.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_support.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/model/result.h"
#include "talbrix/tools/streams.h"

namespace CLI {
class App;
}

namespace talbrix::cli {

// The limits checked when no --limits is given: class 4a and class 2 of the
// acoustic environment quality standard, day / night, dB.
inline constexpr assessment::LevelPair kDefaultLimits[] = {{70, 55}, {60, 50}};

// The options as typed, then checked.
struct AssessmentOptions {
  std::string nearLane, farLane;   // --near A --far B
  std::string background;          // --background D/N
  std::vector<std::string> limits; // --limits D/N, repeatable
  std::string format = "text";     // --format
  std::string file = "-";          // the scenario file

  // Declares --near, --far, --background, --limits, --format and the file.
  void Declare(CLI::App& app);
};

struct AssessmentSetup {
  assessment::RoadCrossSection road;
  std::optional<assessment::LevelPair> background;
  std::vector<assessment::LevelPair> limits;  // as given, else `defaultLimits`
  TableFormat format = TableFormat::Text;
};

// Checks the options: --near and --far are required distances of 0 m or
// more; levels are finite from 0 to 200 dB. The error's input is the
// option, its text a whole sentence that names it.
Result<AssessmentSetup> CheckAssessmentOptions(
    const AssessmentOptions& options, std::span<const assessment::LevelPair> defaultLimits);

// Reads the scenarios of `file` ("-": standard input): the columns of
// `talbrix-cli run`, one scenario per row. The error names the file and,
// for a malformed table, the line and column.
Result<std::vector<assessment::Scenario>> ReadScenarioFile(const std::string& file,
                                                           const Streams& streams);

// The scenario's id, or "方案 N" (N from 1) when it has none.
std::string ScenarioName(const assessment::Scenario& scenario, std::size_t index);

// The words that stand in a table's cell for a period without a level: in
// CSV the English contract words, in text and Markdown Chinese.
std::string OutcomeWords(assessment::PeriodOutcome outcome, TableFormat format);

}  // namespace talbrix::cli
