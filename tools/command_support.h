#pragma once
// What the subcommands share: reporting problems and usage errors, writing
// help, checking option values, and sending a table command's result where
// --format and --output say, as text, Markdown, CSV or an Excel workbook.

#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exit_code.h"
#include "talbrix/formats/byte_io.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/concat.h"
#include "talbrix/formats/input_file.h"
#include "talbrix/formats/output_file.h"
#include "talbrix/tables/report_cells.h"
#include "talbrix/formats/text_decoding.h"
#include "talbrix/tables/text_table.h"
#include "talbrix/formats/xlsx_workbook.h"
#include "talbrix/model/result.h"
#include "talbrix/tools/streams.h"

namespace CLI {
class App;
}

namespace talbrix::cli {

// "talbrix-cli COMMAND: TEXT" on standard error; COMMAND may be empty.
void ReportProblem(const Streams& streams, std::string_view command, const std::string& text);

// Reports a usage error of `command` with a pointer to its --help, and
// returns the exit status of a usage error.
ExitCode UsageError(const Streams& streams, std::string_view command, const std::string& problem);

// Writes all of `text` to `file` and flushes it. False when any of it could
// not be written.
bool WriteAll(std::FILE* file, std::string_view text);

// Writes a help text to standard output: returns Ok, or Failure after
// saying why it could not be written.
ExitCode PrintHelp(const Streams& streams, std::string_view command, std::string_view text);

using assessment::Concat;

// `error` as one line, "INPUT: line 7, column 3 (zone): WHAT", in the
// user's language; the parts that are not known are left out.
std::string DescribeProblem(const Error& error);

// The arguments the tool was started with, as Main received them; the
// inputs sheet of a workbook records them.
void SetCommandLine(std::span<const std::string_view> args);
// "talbrix-cli ARG …", each argument quoted for a shell where it needs it.
std::string CommandLine();

// An option value as a finite decimal number: digits with an optional point
// and exponent, an optional leading minus, nothing else.
std::optional<double> DecimalOption(std::string_view text);

// "DAY/NIGHT": two levels in dB, each a finite number from 0 to 200. The
// error's input is `option`, its text a sentence naming it and the value.
Result<assessment::LevelPair> LevelPairOption(std::string_view option, std::string_view text);

enum class TableFormat { Text, Csv, Markdown, Xlsx };

// "text", "csv", "markdown" or "xlsx".
Result<TableFormat> TableFormatOption(std::string_view text);

// The words of a table's cells without a number in `format`: the CSV's
// English ones, or the report tables'.
tables::TableWords TableWordsOf(TableFormat format);

// The words of a table's notes written on standard error: the report
// tables' Chinese ones when the messages are Chinese, else English.
tables::TableWords MessageWords();

// The options of every command that reads a CSV table and writes results,
// as typed: --output FILE, --excel-csv, --encoding utf-8|gbk.
struct FileOptions {
  std::string output;
  bool excelCsv = false;
  std::string encoding;

  void Declare(CLI::App& app);
};

struct FileSetup {
  std::string output;  // empty: standard output
  bool excelCsv = false;
  formats::EncodingChoice encoding = formats::EncodingChoice::Detect;
};

// Checks the options for output in `format` (one of "text", "csv",
// "markdown", "xlsx", "report"): a known encoding; a workbook needs
// --output; --excel-csv goes with csv only.
Result<FileSetup> CheckFileOptions(const FileOptions& options, std::string_view format);

// The first bytes of CSV meant for Excel: a UTF-8 byte order mark, without
// which Excel reads the text in the system's code page.
inline constexpr std::string_view kExcelCsvStart = "\xEF\xBB\xBF";

// A command's text output: standard output, or the file of --output,
// which ends up complete or as it was (formats::OutputFile).
class TextOutput {
 public:
  // Opens `path`, or takes standard output when it is empty. Fails, naming
  // the path and the system's reason, when the file cannot be written.
  static Result<std::unique_ptr<TextOutput>> Open(const Streams& streams, const std::string& path);

  [[nodiscard]] formats::OutputBuffer& Buffer() { return *buffer_; }
  // Sends everything on: standard output is flushed, a file made complete
  // in its temporary file but not yet put in place. Fails with a sentence
  // saying why; a file is then left as it was.
  Status Prepare();
  // Prepare, and a file put in place.
  Status Finish();
  // The file of --output; null for standard output.
  [[nodiscard]] formats::OutputFile* File() { return file_.get(); }
  // Gives the output up: a file is left as it was. Standard output keeps
  // what went out already.
  void Abandon();

 private:
  TextOutput() = default;
  std::unique_ptr<formats::FileSink> stdout_;
  std::unique_ptr<formats::OutputFile> file_;
  std::unique_ptr<formats::OutputBuffer> buffer_;
};

// Where a table command's result goes, opened before its rows are
// computed: standard output or the file of --output as text, Markdown or
// CSV, or a workbook. A table is written through it as a TableWriter (CSV
// writes its own lines into Csv()).
class TableOutput final : public tables::TableWriter {
 public:
  // Fails, naming the file and the system's reason, when it cannot be
  // written.
  static Result<std::unique_ptr<TableOutput>> Open(const Streams& streams, TableFormat format,
                                                   const FileSetup& files);

  // The CSV's lines, after the byte order mark of --excel-csv.
  [[nodiscard]] formats::OutputBuffer& Csv() { return text_->Buffer(); }
  void Start(const tables::TextTable& heading) override { writer_->Start(heading); }
  void Row(std::span<const tables::TableCell> cells) override { writer_->Row(cells); }
  Status Finish(std::span<const std::string> notes) override;

  // Completes the output — a workbook gets the inputs sheet `describeInputs`
  // gives — and puts it in place together with `alongside` (the command's
  // other files, written already): each is made complete first, and only
  // when all are is any of them put in place. Fails with a sentence saying
  // why; no file is then replaced.
  Status Complete(const std::function<formats::WorkbookInputs()>& describeInputs,
                  std::span<formats::OutputFile* const> alongside = {});

 private:
  TableOutput() = default;
  std::unique_ptr<TextOutput> text_;
  std::unique_ptr<formats::XlsxWorkbook> workbook_;
  std::unique_ptr<tables::TableWriter> writer_;
  std::optional<Error> failure_;  // of the table's Finish
};

// A workbook's table must fit a worksheet: for --format xlsx, a table of
// `rows` rows (besides its header) that does not is refused before
// anything is computed, naming its size. Other formats take any number.
Status CheckWorkbookRows(TableFormat format, std::size_t rows);

// How far a long computation has got, on standard error when it is a
// terminal (never in a file or a pipe): "talbrix-cli barrier: 37% (370 of
// 1000 receptor heights)", shown after the first second, rewritten in place
// a few times a second and cleared at the end.
class Progress {
 public:
  // What the units counted are.
  enum class Unit { ReceptorHeights, Scenarios };
  Progress(const Streams& streams, std::string_view command, std::size_t total,
           Unit unit = Unit::ReceptorHeights);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  // `done` of the total units are done.
  void Show(std::size_t done);

 private:
  std::FILE* terminal_ = nullptr;  // null when standard error is no terminal
  std::string command_;
  std::size_t total_ = 0;
  Unit unit_;
  std::chrono::steady_clock::time_point start_, shown_;
  std::size_t width_ = 0;  // of the line shown, to clear it
};

// One output of a command, by the option that named it; an empty path is
// standard output.
struct NamedOutput {
  std::string_view option;
  std::string path;
};

// Refuses outputs that the file system would make one file — the same
// file through links, "..", or a hard link, or the regular file standard
// output goes to — naming the options, as a usage error's text.
Status CheckDistinctOutputs(std::span<const NamedOutput> outputs);

// What every workbook's inputs sheet starts with: the program and version,
// the date and time, and the command line.
formats::WorkbookInputs BasicInputs();

// The inputs sheet's lines on an input file: `label` with its name, and
// the encoding it was read in.
void AddInputFileItems(formats::WorkbookInputs& inputs, std::string_view label,
                       const std::string& name, formats::TextEncoding encoding);

// When the input `name` turned out to be GB18030 without --encoding: a note
// on standard error that says so.
void NoteEncoding(const Streams& streams, std::string_view command, const std::string& name,
                  bool detectedGb18030);

// Sends a table command's result where it belongs: for CSV `writeCsv`
// (after a byte order mark with --excel-csv), for text and Markdown the
// table `buildTable` gives, to standard output or the --output file; for
// xlsx a workbook of that table and the inputs `describeInputs` gives.
// With `alongside` (the command's other files, written already) all are
// put in place or none. Fails with a sentence saying why when an output
// could not be written.
Status WriteTableOutput(const Streams& streams, TableFormat format, const FileSetup& files,
                        const std::function<void(formats::OutputBuffer&)>& writeCsv,
                        const std::function<tables::TextTable()>& buildTable,
                        const std::function<formats::WorkbookInputs()>& describeInputs,
                        std::span<formats::OutputFile* const> alongside = {});

}  // namespace talbrix::cli
