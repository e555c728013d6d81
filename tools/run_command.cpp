#include "run_command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "byte_io.h"
#include "csv_reader.h"
#include "row_runner.h"
#include "row_writers.h"

namespace talbrix::cli {
namespace {

enum class Format { Csv, Report };

struct RunArguments {
  Format format = Format::Csv;
  StateMode mode = StateMode::Fresh;
  std::string_view file = "-";
  bool help = false;
};

// Parses the arguments of `run`; on a usage error returns its message.
std::optional<std::string> ParseArguments(std::span<const std::string_view> args,
                                          RunArguments& out) {
  bool fileGiven = false;
  bool optionsDone = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!optionsDone && (arg == "--help" || arg == "-h")) {
      out.help = true;
    } else if (!optionsDone && arg == "--session") {
      out.mode = StateMode::Session;
    } else if (!optionsDone && (arg == "--format" || arg.starts_with("--format="))) {
      std::string_view value;
      if (arg == "--format") {
        if (i + 1 == args.size()) return "--format needs a value: csv or report";
        value = args[++i];
      } else {
        value = arg.substr(std::string_view("--format=").size());
      }
      if (value == "csv") {
        out.format = Format::Csv;
      } else if (value == "report") {
        out.format = Format::Report;
      } else {
        return "unknown format '" + std::string(value) + "'; use csv or report";
      }
    } else if (!optionsDone && arg == "--") {
      optionsDone = true;
    } else if (!optionsDone && arg.size() > 1 && arg.front() == '-') {
      return "unknown option '" + std::string(arg) + "'";
    } else if (fileGiven) {
      return "more than one input file ('" + std::string(out.file) + "' and '" +
             std::string(arg) + "')";
    } else {
      out.file = arg;
      fileGiven = true;
    }
  }
  return std::nullopt;
}

void Report(const Streams& streams, std::string_view text) {
  std::fprintf(streams.err, "talbrix-cli run: %.*s\n", static_cast<int>(text.size()),
               text.data());
}

std::string Plural(std::size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace

int RunCommand(std::span<const std::string_view> args, const Streams& streams) {
  RunArguments arguments;
  if (const auto usage = ParseArguments(args, arguments)) {
    Report(streams, *usage + "\nUsage: talbrix-cli run [--format csv|report] [--session] "
                             "[FILE|-]; see 'talbrix-cli run --help'");
    return 2;
  }
  if (arguments.help) {
    std::fwrite(kRunHelp.data(), 1, kRunHelp.size(), streams.out);
    return std::fflush(streams.out) == 0 ? 0 : 2;
  }

  const bool fromStdin = arguments.file == "-";
  const std::string path(arguments.file);
  std::FILE* input = fromStdin ? streams.in : std::fopen(path.c_str(), "rb");
  if (input == nullptr) {
    Report(streams, "cannot open '" + path + "': " + std::strerror(errno));
    return 2;
  }
  const std::string inputName = fromStdin ? std::string("standard input") : path;

  FileSource source(input);
  CsvReader reader(source);
  FileSink sink(streams.out);
  OutputBuffer out(sink);
  CsvRowWriter csv(out);
  ReportRowWriter report(out);
  RowWriter& writer = arguments.format == Format::Csv ? static_cast<RowWriter&>(csv) : report;

  const RunOutcome outcome = RunRows(reader, writer, arguments.mode);
  const bool written = out.Flush();
  if (!fromStdin) std::fclose(input);

  if (outcome.malformed) Report(streams, inputName + ": " + Describe(*outcome.malformed));
  if (!written) {
    Report(streams, "the output could not be written");
    return 2;
  }
  const RunTally& t = outcome.tally;
  if (!outcome.malformed && t.ok != t.rows) {
    Report(streams, Plural(t.rows - t.ok, "row") + " of " + std::to_string(t.rows) +
                        " did not run ok (" + std::to_string(t.stopped) + " stopped, " +
                        std::to_string(t.refused) + " refused)");
  }
  return ExitStatus(outcome);
}

}  // namespace talbrix::cli
