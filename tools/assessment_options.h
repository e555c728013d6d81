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
  FileOptions files;               // --output, --excel-csv, --encoding
  std::string file = "-";          // the scenario file

  // Declares --near, --far, --background, --limits, --format, --output,
  // --excel-csv, --encoding and the file.
  void Declare(CLI::App& app);
};

struct AssessmentSetup {
  assessment::RoadCrossSection road;
  std::optional<assessment::LevelPair> background;
  std::vector<assessment::LevelPair> limits;  // as given, else `defaultLimits`
  TableFormat format = TableFormat::Text;
  FileSetup files;
};

// Checks the options: --near and --far are required distances of 0 m or
// more; levels are finite from 0 to 200 dB; the format and files as
// CheckFileOptions says. The error's input is the option, its text a whole
// sentence that names it.
Result<AssessmentSetup> CheckAssessmentOptions(
    const AssessmentOptions& options, std::span<const assessment::LevelPair> defaultLimits);

// The scenarios of a file, with how it was read.
struct ScenarioFile {
  std::vector<assessment::Scenario> scenarios;
  std::string name;  // the path, or "standard input"
  assessment::TextEncoding encoding = assessment::TextEncoding::Utf8;
  bool detectedGb18030 = false;
};

// Reads the scenarios of `file` ("-": standard input) in `encoding`: the
// columns of `talbrix-cli run`, one scenario per row. The error names the
// file and, for a malformed table, the line and column.
Result<ScenarioFile> ReadScenarioFile(const std::string& file,
                                      assessment::EncodingChoice encoding,
                                      const Streams& streams);

// The inputs sheet of an assessment command's workbook: the basic lines,
// the scenario file, the cross-section, the background and the limits.
assessment::WorkbookInputs AssessmentInputs(const ScenarioFile& file,
                                            const AssessmentOptions& options,
                                            const AssessmentSetup& setup);

// The scenario's id, or "方案 N" (N from 1) when it has none.
std::string ScenarioName(const assessment::Scenario& scenario, std::size_t index);

// The words that stand in a table's cell for a period without a level: in
// CSV the English contract words, in text and Markdown Chinese.
std::string OutcomeWords(assessment::PeriodOutcome outcome, TableFormat format);

}  // namespace talbrix::cli
