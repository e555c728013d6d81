/*
 * Drives every table command through one fixed order: check the options, read the inputs, note
 * each input's encoding and whether it was empty, then write the table and report its notes. The
 * exit code is Ok, Incomplete or Failure according to which step stopped or what the table lacked.
 */
#include "table_command.h"

#include <utility>

#include "talbrix/assessment/translation.h"

namespace talbrix::cli {

CommandStop UsageStop(std::string text) { return {true, std::move(text)}; }
CommandStop FailureStop(std::string text) { return {false, std::move(text)}; }

ExitCode TableCommand::Run(const Streams& streams) {
  const ExitCode status = RunSteps(streams);
  // The progress line is destroyed only after RunSteps has said its last message, so the line
  // stays on screen until then.
  progress_.reset();
  return status;
}

Progress& TableCommand::StartProgress(const Streams& streams, std::size_t total) {
  return progress_.emplace(streams, name_, total);
}

ExitCode TableCommand::RunSteps(const Streams& streams) {
  if (const Status checked = CheckOptions(); !checked) {
    return UsageError(streams, name_, checked.error().what);
  }
  if (const Status read = ReadInputs(streams); !read) {
    ReportProblem(streams, name_, DescribeProblem(read.error()));
    return ExitCode::Failure;
  }
  const std::vector<InputRows> inputs = Inputs();
  for (const InputRows& input : inputs) {
    NoteEncoding(streams, name_, input.read.name, input.read.detectedGb18030);
  }
  bool empty = false;  // the table then lacks that input's rows
  for (const InputRows& input : inputs) {
    // NoteEmptyInput comes first in the `||` expression, so every empty input gets its note even
    // after an earlier input was already found empty.
    empty = NoteEmptyInput(streams, name_, input.read.name, input.rows, input.receptors) || empty;
  }
  auto written = WriteTable(streams);
  if (const auto* stop = std::get_if<CommandStop>(&written)) {
    if (stop->usage) return UsageError(streams, name_, stop->text);
    ReportProblem(streams, name_, stop->text);
    return ExitCode::Failure;
  }
  const TableWritten& table = std::get<TableWritten>(written);
  for (const std::string& note : table.notes) ReportProblem(streams, name_, note);
  if (!table.complete) {
    ReportProblem(streams, name_,
                  Tr("cli", "some periods have no prediction, or some runs were stopped or "
                            "refused; their cells say which"));
    return ExitCode::Incomplete;
  }
  // Even a complete table exits Incomplete when some input held no rows.
  return empty ? ExitCode::Incomplete : ExitCode::Ok;
}

}  // namespace talbrix::cli
