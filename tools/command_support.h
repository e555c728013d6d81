#pragma once
// What the subcommands share: reporting problems and usage errors, writing
// help and tables to standard output, and checking option values.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "talbrix/assessment/byte_io.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/text_table.h"
#include "talbrix/model/result.h"
#include "talbrix/tools/streams.h"

namespace talbrix::cli {

// "talbrix-cli COMMAND: TEXT" on standard error; COMMAND may be empty.
void ReportProblem(const Streams& streams, std::string_view command, std::string_view text);

// Reports a usage error of `command` with a pointer to its --help, and
// returns the exit status of a usage error, 2.
int UsageError(const Streams& streams, std::string_view command, std::string_view problem);

// Writes all of `text` to `file` and flushes it. False when any of it could
// not be written.
bool WriteAll(std::FILE* file, std::string_view text);

// Writes a help text to standard output: returns 0, or 2 after saying why it
// could not be written.
int PrintHelp(const Streams& streams, std::string_view command, std::string_view text);

// An option value as a finite decimal number: digits with an optional point
// and exponent, an optional leading minus, nothing else.
std::optional<double> DecimalOption(std::string_view text);

// "DAY/NIGHT": two levels in dB, each a finite number from 0 to 200. The
// error's input is `option`, its text a sentence naming it and the value.
Result<assessment::LevelPair> LevelPairOption(std::string_view option, std::string_view text);

enum class TableFormat { Text, Csv, Markdown };

// "text", "csv" or "markdown".
Result<TableFormat> TableFormatOption(std::string_view text);

// Writes a table command's result to standard output: `writeCsv` for CSV,
// else the table `buildTable` gives, as text or Markdown. Returns false,
// after reporting it, when the output could not be written.
bool WriteTableOutput(const Streams& streams, std::string_view command, TableFormat format,
                      const std::function<void(assessment::OutputBuffer&)>& writeCsv,
                      const std::function<assessment::TextTable()>& buildTable);

}  // namespace talbrix::cli
