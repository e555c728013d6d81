#include "command_support.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "talbrix/assessment/number_text.h"

namespace talbrix::cli {

void ReportProblem(const Streams& streams, std::string_view command, std::string_view text) {
  std::string line = "talbrix-cli";
  if (!command.empty()) line.append(" ").append(command);
  line.append(": ").append(text).append("\n");
  WriteAll(streams.err, line);
}

int UsageError(const Streams& streams, std::string_view command, std::string_view problem) {
  std::string text(problem);
  text += "\nSee 'talbrix-cli";
  if (!command.empty()) text.append(" ").append(command);
  text += " --help'.";
  ReportProblem(streams, command, text);
  return 2;
}

bool WriteAll(std::FILE* file, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // A write that fails inside the stream's buffer shows only in its error flag.
  return std::fflush(file) == 0 && written && std::ferror(file) == 0;
}

int PrintHelp(const Streams& streams, std::string_view command, std::string_view text) {
  errno = 0;
  if (WriteAll(streams.out, text)) return 0;
  const int error = errno;
  ReportProblem(streams, command,
                std::string("the help could not be written: ") +
                    (error != 0 ? std::strerror(error) : "write error"));
  return 2;
}

std::optional<double> DecimalOption(std::string_view text) {
  return assessment::ParseDecimal(text);
}

Result<assessment::LevelPair> LevelPairOption(std::string_view option, std::string_view text) {
  const auto level = [](std::string_view part) -> std::optional<double> {
    const auto value = DecimalOption(part);
    if (!value || *value < 0 || *value > 200) return std::nullopt;
    return value;
  };
  const std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    const auto day = level(text.substr(0, slash));
    const auto night = level(text.substr(slash + 1));
    if (day && night) return assessment::LevelPair{*day, *night};
  }
  return Error{std::string(option), 0, 0, {},
               std::string(option) + " needs DAY/NIGHT levels in dB, each a number from 0 to 200, such as 70/55; got '" +
                   std::string(text) + "'"};
}

Result<TableFormat> TableFormatOption(std::string_view text) {
  if (text == "text") return TableFormat::Text;
  if (text == "csv") return TableFormat::Csv;
  if (text == "markdown") return TableFormat::Markdown;
  return Error{"--format", 0, 0, {},
               "unknown format '" + std::string(text) + "'; use text, csv or markdown"};
}

bool WriteTableOutput(const Streams& streams, std::string_view command, TableFormat format,
                      const std::function<void(assessment::OutputBuffer&)>& writeCsv,
                      const std::function<assessment::TextTable()>& buildTable) {
  assessment::FileSink sink(streams.out);
  assessment::OutputBuffer out(sink);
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
  if (out.Flush()) return true;
  ReportProblem(streams, command, "the output could not be written");
  return false;
}

}  // namespace talbrix::cli
