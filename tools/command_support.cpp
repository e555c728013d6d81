/*
 * Shared support for the subcommands: problems and usage errors on standard error, prefixed
 * "talbrix-cli COMMAND: ", help written to standard output, option values parsed into numbers,
 * level pairs and formats, and the routes a result takes to its output. TextOutput puts an
 * OutputBuffer in front of either standard output or an OutputFile; TableOutput holds either such
 * a TextOutput with a text or Markdown writer, or an Excel workbook with its own writer. A table
 * command opens a TableOutput, writes through Start, Row and Finish or into Csv(), then calls
 * Complete, which prepares every file before any is committed. SetCommandLine must run before
 * CommandLine or BasicInputs can record the arguments.
 */
#include "command_support.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "option_table.h"
#include "talbrix/formats/table_writers.h"
#include "talbrix/assessment/number_text.h"
#include "talbrix/assessment/translation.h"

namespace talbrix::cli {
namespace {

// Empty until SetCommandLine stores the arguments; kept for the whole run.
std::vector<std::string>& StoredCommandLine() {
  static std::vector<std::string> args;
  return args;
}

// `arg` as a shell would need it typed: as it is when it holds only
// characters no shell treats specially, else in single quotes.
std::string ShellQuoted(std::string_view arg) {
  // An empty argument is never plain, so it comes out as '' rather than vanishing from the line.
  const bool plain =
      !arg.empty() && arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789-_./=,:+@%") == std::string_view::npos;
  if (plain) return std::string(arg);
  std::string quoted = "'";
  for (const char c : arg) {
    if (c == '\'') {
      // A single quote cannot appear inside single quotes: it closes the quote, adds an escaped
      // quote and reopens, so it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

// Whether the write succeeded is not checked; there is nowhere left to report it.
void ReportProblem(const Streams& streams, std::string_view command, const std::string& text) {
  std::string line = "talbrix-cli";
  if (!command.empty()) line.append(" ").append(command);
  line.append(": ").append(text).append("\n");
  WriteAll(streams.err, line);
}

// With command "run" the second line reads "See 'talbrix-cli run --help'."; with no command it
// points at the general help.
ExitCode UsageError(const Streams& streams, std::string_view command,
                    const std::string& problem) {
  std::string help = "talbrix-cli";
  if (!command.empty()) help.append(" ").append(command);
  ReportProblem(streams, command,
                problem + "\n" + Tr("cli", "See '%1 --help'.").Arg(help).Str());
  return ExitCode::Failure;
}

bool WriteAll(std::FILE* file, std::string_view text) {
  // fflush is evaluated first in the condition, so the stream is flushed even when fwrite came up
  // short.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // A write that fails inside the stream's buffer shows only in its error flag.
  return std::fflush(file) == 0 && written && std::ferror(file) == 0;
}

ExitCode PrintHelp(const Streams& streams, std::string_view command, std::string_view text) {
  // Cleared so that a failure which sets no errno is reported as a plain write error, not with a
  // stale reason.
  errno = 0;
  if (WriteAll(streams.out, text)) return ExitCode::Ok;
  const int error = errno;
  ReportProblem(streams, command,
                Tr("cli", "the help could not be written: %1")
                    .Arg(error != 0 ? std::strerror(error) : Tr("cli", "write error").Str()));
  return ExitCode::Failure;
}

std::string DescribeProblem(const Error& error) {
  std::string place;
  if (error.line > 0 && error.column > 0 && !error.columnName.empty()) {
    place = Tr("cli", "line %1, column %2 (%3): ")
                .Arg(error.line)
                .Arg(error.column)
                .Arg(error.columnName);
  } else if (error.line > 0 && error.column > 0) {
    place = Tr("cli", "line %1, column %2: ").Arg(error.line).Arg(error.column);
  } else if (error.line > 0) {
    place = Tr("cli", "line %1: ").Arg(error.line);
  }
  // With input "a.csv" and no line the whole text is "a.csv: WHAT".
  const std::string input =
      error.input.empty() ? std::string() : Tr("cli", "%1: ").Arg(error.input).Str();
  return input + place + error.what;
}

void SetCommandLine(std::span<const std::string_view> args) {
  StoredCommandLine().assign(args.begin(), args.end());
}

std::string CommandLine() {
  std::string line = "talbrix-cli";
  for (const std::string& arg : StoredCommandLine()) line += " " + ShellQuoted(arg);
  return line;
}

std::optional<double> DecimalOption(std::string_view text) {
  return assessment::ParseDecimal(text);
}

Result<assessment::LevelPair> LevelPairOption(std::string_view option, std::string_view text) {
  const auto level = [](std::string_view part) -> std::optional<double> {
    const auto value = DecimalOption(part);
    // A part that does not parse, or falls outside the level range, turns the whole value into the
    // error below.
    if (!value || !assessment::InLevelRange(*value)) return std::nullopt;
    return value;
  };
  const std::size_t slash = text.find('/');
  // Only the first slash splits, so a value without one, or with either side empty, is refused.
  if (slash != std::string_view::npos) {
    const auto day = level(text.substr(0, slash));
    const auto night = level(text.substr(slash + 1));
    if (day && night) return assessment::LevelPair{*day, *night};
  }
  // Line and column 0 and no column name, so DescribeProblem writes just "OPTION: TEXT".
  return Error{std::string(option), 0, 0, {},
               Tr("options", "%1 needs DAY/NIGHT levels in dB, each a number from 0 to 200, "
                             "such as 70/55; got '%2'")
                   .Arg(option)
                   .Arg(text)};
}

Result<TableFormat> TableFormatOption(std::string_view text) {
  if (text == "text") return TableFormat::Text;
  if (text == "csv") return TableFormat::Csv;
  if (text == "markdown") return TableFormat::Markdown;
  if (text == "xlsx") return TableFormat::Xlsx;
  return Error{"--format", 0, 0, {},
               Tr("options", "unknown format '%1'; use text, csv, markdown or xlsx").Arg(text)};
}

tables::TableWords TableWordsOf(TableFormat format) {
  // CSV gets the English words; text, Markdown and xlsx get the report's.
  return format == TableFormat::Csv ? tables::TableWords::English
                                    : tables::TableWords::Report;
}

tables::TableWords MessageWords() {
  return ChineseMessages() ? tables::TableWords::Report : tables::TableWords::English;
}

void FileOptions::Declare(CLI::App& app) {
  AddOption(app, option::kOutput, output);
  AddFlag(app, option::kExcelCsv, excelCsv);
  AddOption(app, option::kEncoding, encoding);
}

// Checked in this order: encoding, then xlsx needing --output, then --excel-csv; the first failure
// is returned. Any format other than "csv", "report" included, rejects --excel-csv.
Result<FileSetup> CheckFileOptions(const FileOptions& options, std::string_view format) {
  FileSetup setup;
  setup.output = options.output;
  setup.excelCsv = options.excelCsv;
  // Without --encoding the setup keeps EncodingChoice::Detect.
  if (!options.encoding.empty()) {
    const auto choice = formats::EncodingChoiceNamed(options.encoding);
    if (!choice) {
      return Error{"--encoding", 0, 0, {},
                   Tr("options", "unknown encoding '%1'; use utf-8 or gbk").Arg(options.encoding)};
    }
    setup.encoding = *choice;
  }
  if (format == "xlsx" && setup.output.empty()) {
    return Error{"--output", 0, 0, {},
                 Tr("options", "--format xlsx writes an Excel workbook, which needs a file: give "
                               "--output FILE.xlsx")};
  }
  if (setup.excelCsv && format != "csv") {
    return Error{"--excel-csv", 0, 0, {},
                 Tr("options", "--excel-csv goes with --format csv only")};
  }
  return setup;
}

Result<std::unique_ptr<TextOutput>> TextOutput::Open(const Streams& streams,
                                                     const std::string& path) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<TextOutput> output(new TextOutput());
  formats::ByteSink* sink = nullptr;
  if (path.empty()) {
    output->stdout_ = std::make_unique<formats::FileSink>(streams.out);
    sink = output->stdout_.get();
  } else {
    auto file = formats::OutputFile::Open(path);
    if (!file) return file.error();
    output->file_ = std::move(*file);
    sink = output->file_.get();
  }
  // The buffer writes to whichever sink was chosen; the sink outlives it as a member of the same
  // object.
  output->buffer_ = std::make_unique<formats::OutputBuffer>(*sink);
  return output;
}

Status TextOutput::Prepare() {
  // Flushed first in both cases, so a file's Prepare sees every byte.
  const bool flushed = buffer_->Flush();
  if (file_) return file_->Prepare();  // knows why a write failed
  if (flushed) return {};
  // Error 0 means the sink recorded no system reason, reported as "write error".
  const int error = stdout_->Error();
  return Error{{}, 0, 0, {},
               Tr("output", "standard output could not be written: %1")
                   .Arg(error != 0 ? std::strerror(error) : Tr("cli", "write error").Str()),
               error};
}

Status TextOutput::Finish() {
  // A file is committed only after a successful Prepare, so a failed flush never replaces it.
  if (Status prepared = Prepare(); !prepared) return prepared;
  return file_ ? file_->Commit() : Status();
}

void TextOutput::Abandon() {
  // Standard output has nothing to take back and is left alone.
  if (file_) file_.reset();  // removes the temporary file
}

Result<std::unique_ptr<TableOutput>> TableOutput::Open(const Streams& streams, TableFormat format,
                                                       const FileSetup& files) {
  std::unique_ptr<TableOutput> output(new TableOutput());
  // A workbook has no TextOutput: text_ stays null, so Csv() is for the text formats only.
  if (format == TableFormat::Xlsx) {
    auto workbook = formats::XlsxWorkbook::Create(files.output);
    if (!workbook) return workbook.error();
    output->workbook_ = std::move(*workbook);
    output->writer_ = std::make_unique<formats::WorkbookTableWriter>(*output->workbook_);
    return output;
  }
  auto text = TextOutput::Open(streams, files.output);
  if (!text) return text.error();
  output->text_ = std::move(*text);
  formats::OutputBuffer& out = output->text_->Buffer();
  // The byte order mark goes in before any row reaches the buffer.
  if (format == TableFormat::Csv && files.excelCsv) out.Append(kExcelCsvStart);
  if (format == TableFormat::Markdown) {
    output->writer_ = std::make_unique<formats::MarkdownTableWriter>(out);
  } else {
    output->writer_ = std::make_unique<formats::TextTableWriter>(out);
  }
  return output;
}

Status TableOutput::Finish(std::span<const std::string> notes) {
  Status finished = writer_->Finish(notes);
  // Only the first failure is kept, so Complete reports that one.
  if (!finished && !failure_) failure_ = finished.error();
  return finished;
}

Status TableOutput::Complete(const std::function<formats::WorkbookInputs()>& describeInputs,
                             std::span<formats::OutputFile* const> alongside) {
  // A table that failed stops everything before any file is prepared.
  if (failure_) return *failure_;
  // The other files first: the table (which may be standard output, where
  // nothing can be taken back) goes out only when they are complete.
  for (formats::OutputFile* file : alongside) {
    if (Status prepared = file->Prepare(); !prepared) return prepared;
  }
  std::vector<formats::OutputFile*> files(alongside.begin(), alongside.end());
  if (workbook_) {
    workbook_->AddInputs(describeInputs());
    if (Status prepared = workbook_->Prepare(); !prepared) return prepared;
    files.push_back(&workbook_->Output());
  } else {
    if (Status prepared = text_->Prepare(); !prepared) return prepared;
    // Standard output has no file to commit, so only a --output file joins the others.
    if (text_->File() != nullptr) files.push_back(text_->File());
  }
  return formats::CommitTogether(files);
}

Status CheckWorkbookRows(TableFormat format, std::size_t rows) {
  // kMaxWorksheetRows counts the header and `rows` does not, so a count equal to the limit is
  // already refused and the message gives the limit less one.
  if (format != TableFormat::Xlsx || rows < formats::kMaxWorksheetRows) return {};
  return Error{"--format", 0, 0, {},
               Tr("output", "the table would have %1 rows; an Excel worksheet holds at most %2 "
                            "(with its header): give --format csv for a table this long")
                   .Arg(rows)
                   .Arg(formats::kMaxWorksheetRows - 1)};
}

Progress::Progress(const Streams& streams, std::string_view command, std::size_t total,
                   Unit unit)
    : command_(command),
      total_(total),
      unit_(unit),
      start_(std::chrono::steady_clock::now()),
      shown_(start_) {
  // Left null otherwise, and Show then writes nothing.
  if (::isatty(::fileno(streams.err)) == 1) terminal_ = streams.err;
}

Progress::~Progress() {
  // Nothing was shown, so there is nothing to clear.
  if (terminal_ == nullptr || width_ == 0) return;
  const std::string blank = "\r" + std::string(width_, ' ') + "\r";
  WriteAll(terminal_, blank);
}

void Progress::Show(std::size_t done) {
  if (terminal_ == nullptr || total_ == 0) return;
  using std::chrono::milliseconds;
  const auto now = std::chrono::steady_clock::now();
  // Quiet for the first second; after the first line, width_ is set and updates come at most every
  // 200 ms.
  if (now - start_ < milliseconds(1000) || (width_ > 0 && now - shown_ < milliseconds(200))) {
    return;
  }
  shown_ = now;
  // The percentage uses integer division: 370 of 1000 gives 37; a zero total returned earlier.
  const std::string line = "talbrix-cli " + command_ + ": " +
                           (unit_ == Unit::Scenarios ? Tr("cli", "%1% (%2 of %3 scenarios)")
                                                     : Tr("cli", "%1% (%2 of %3 receptor heights)"))
                               .Arg(done * 100 / total_)
                               .Arg(done)
                               .Arg(total_)
                               .Str();
  // The widest line so far is kept, so the destructor's blank covers all of it.
  width_ = std::max(width_, tables::DisplayWidth(line));
  WriteAll(terminal_, "\r" + line);
}

Status CheckDistinctOutputs(std::span<const NamedOutput> outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedOutput& a = outputs[i];
    // An empty path is standard output; it is only ever compared as the other side.
    if (a.path.empty()) continue;
    for (std::size_t j = 0; j < outputs.size(); ++j) {
      const NamedOutput& b = outputs[j];
      if (j == i) continue;
      // A file output clashes with the file standard output goes to only when another output
      // really is standard output.
      if (b.path.empty() && formats::IsStandardOutputFile(a.path)) {
        return Error{std::string(a.option), 0, 0, {},
                     Tr("options", "%1 names the file standard output goes to ('%2'); give "
                                   "each output a file of its own")
                         .Arg(a.option)
                         .Arg(a.path)};
      }
      // j > i checks each pair of files once, naming the earlier option first.
      if (j > i && !b.path.empty() && formats::SameOutputFile(a.path, b.path)) {
        return Error{std::string(a.option), 0, 0, {},
                     Tr("options", "%1 and %2 name the same file '%3'; give each output a file "
                                   "of its own")
                         .Arg(a.option)
                         .Arg(b.option)
                         .Arg(a.path)};
      }
    }
  }
  return {};
}

formats::WorkbookInputs BasicInputs() {
  formats::WorkbookInputs inputs;
  // TALBRIX_VERSION is a string literal joined to the program name at compile time.
  inputs.program = "talbrix-cli " TALBRIX_VERSION;
  inputs.created = formats::LocalTimestamp();
  // The command line as CommandLine gives it, quoted for a shell.
  inputs.items.push_back({"命令行", tables::TableCell(CommandLine())});
  return inputs;
}

void AddInputFileItems(formats::WorkbookInputs& inputs, std::string_view label,
                       const std::string& name, formats::TextEncoding encoding) {
  inputs.items.push_back({std::string(label), tables::TableCell(name)});
  inputs.items.push_back(
      {"文件编码", tables::TableCell(std::string(formats::EncodingName(encoding)))});
}

void NoteEncoding(const Streams& streams, std::string_view command, const std::string& name,
                  bool detectedGb18030) {
  // Silent unless GB18030 was detected.
  if (!detectedGb18030) return;
  ReportProblem(streams, command,
                Tr("cli", "note: %1 is not UTF-8; it was read as GB18030 (GBK), as Excel saves "
                          "CSV on a Chinese system. Give --encoding utf-8 or --encoding gbk to "
                          "choose.")
                    .Arg(name));
}

Status WriteTableOutput(const Streams& streams, TableFormat format, const FileSetup& files,
                        const std::function<void(formats::OutputBuffer&)>& writeCsv,
                        const std::function<tables::TextTable()>& buildTable,
                        const std::function<formats::WorkbookInputs()>& describeInputs,
                        std::span<formats::OutputFile* const> alongside) {
  auto output = TableOutput::Open(streams, format, files);
  if (!output) return output.error();
  if (format == TableFormat::Csv) {
    // Only writeCsv runs for CSV; buildTable is never called.
    writeCsv((*output)->Csv());
  } else {
    // WriteTable's failure is held in failure_ by Finish, so Complete returns it; describeInputs
    // is called only for a workbook.
    static_cast<void>(WriteTable(**output, buildTable()));  // Complete reports a failure
  }
  return (*output)->Complete(describeInputs, alongside);
}

}  // namespace talbrix::cli
