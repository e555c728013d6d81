/*
 * Holds the steps that profile and compliance share around their own work. PrepareAssessment
 * parses the options, then either prints help or opens and reads the scenario table.
 * WriteAssessmentOutput sends the finished result through one buffered sink in the chosen format.
 * Problems go to the error stream as one line each.
 */
#include "assess_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "byte_io.h"
#include "csv_reader.h"
#include "scenario_reader.h"

namespace talbrix::cli {

void ReportProblem(const Streams& streams, std::string_view command, std::string_view text) {
  // The %.*s conversion with an int length prints the views, which need not end in a null
  // character.
  std::fprintf(streams.err, "talbrix-cli %.*s: %.*s\n", static_cast<int>(command.size()),
               command.data(), static_cast<int>(text.size()), text.data());
}

bool WriteAssessmentOutput(const Streams& streams, std::string_view command, TableFormat format,
                           const std::function<void(OutputBuffer&)>& writeCsv,
                           const std::function<TextTable()>& buildTable) {
  FileSink sink(streams.out);
  OutputBuffer out(sink);
  switch (format) {
    case TableFormat::Csv:
      writeCsv(out);
      break;
    case TableFormat::Text:
      WriteText(out, buildTable());
      break;
    case TableFormat::Markdown:
      WriteMarkdown(out, buildTable());
      break;
  }
  // Success is judged only at the flush, so a write failure in any format shows up here, once.
  if (out.Flush()) return true;
  ReportProblem(streams, command, "the output could not be written");
  return false;
}

std::string ScenarioName(const assessment::Scenario& scenario, std::size_t index) {
  // The index counts from 0, so the first unnamed scenario is 方案 1.
  return scenario.id.empty() ? "方案 " + std::to_string(index + 1) : scenario.id;
}

std::optional<int> PrepareAssessment(std::string_view command, AssessCommand kind,
                                     std::string_view help,
                                     std::span<const std::string_view> args,
                                     const Streams& streams, AssessOptions& options,
                                     std::vector<assessment::Scenario>& scenarios) {
  // Errors found while parsing win over --help, so '--help --bogus' still ends with status 2.
  if (const auto usage = ParseAssessOptions(kind, args, options)) {
    ReportProblem(streams, command,
                  *usage + "\nSee 'talbrix-cli " + std::string(command) + " --help'.");
    return 2;
  }
  if (options.help) {
    std::fwrite(help.data(), 1, help.size(), streams.out);
    // A failed flush of the help text gives status 2 without a message.
    return std::fflush(streams.out) == 0 ? 0 : 2;
  }

  const bool fromStdin = options.file == "-";
  const std::string path(options.file);
  std::FILE* input = fromStdin ? streams.in : std::fopen(path.c_str(), "rb");
  if (input == nullptr) {
    ReportProblem(streams, command, "cannot open '" + path + "': " + std::strerror(errno));
    return 2;
  }
  FileSource source(input);
  CsvReader reader(source);
  const auto malformed = ReadScenarios(reader, scenarios);
  // Only a file opened here is closed. It is closed before the malformed check so the error path
  // releases it too, and the caller's stream stays open.
  if (!fromStdin) std::fclose(input);
  if (malformed) {
    ReportProblem(streams, command,
                  (fromStdin ? std::string("standard input") : path) + ": " + Describe(*malformed));
    return 2;
  }
  return std::nullopt;
}

}  // namespace talbrix::cli
