#pragma once
// What the assessment subcommands share: options, reading the scenarios,
// and reporting to standard error.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assess_options.h"
#include "byte_io.h"
#include "scenario.h"
#include "streams.h"
#include "text_table.h"

namespace talbrix::cli {

// Parses the options and reads the scenarios of `command` ("profile" or
// "compliance"). Returns an exit status when the command is already done —
// 0 after printing `help`, 2 after reporting a usage error or a malformed or
// unreadable input — and nothing when the caller should go on.
std::optional<int> PrepareAssessment(std::string_view command, AssessCommand kind,
                                     std::string_view help,
                                     std::span<const std::string_view> args,
                                     const Streams& streams, AssessOptions& options,
                                     std::vector<assessment::Scenario>& scenarios);

// Writes the command's result to standard output: `writeCsv` for CSV, else
// the table `buildTable` gives, as text or Markdown. Returns false, after
// reporting it, when the output could not be written.
bool WriteAssessmentOutput(const Streams& streams, std::string_view command, TableFormat format,
                           const std::function<void(OutputBuffer&)>& writeCsv,
                           const std::function<TextTable()>& buildTable);

// "talbrix-cli COMMAND: TEXT" on standard error.
void ReportProblem(const Streams& streams, std::string_view command, std::string_view text);

// The scenario's id, or "方案 N" (N from 1) when it has none.
std::string ScenarioName(const assessment::Scenario& scenario, std::size_t index);

}  // namespace talbrix::cli
