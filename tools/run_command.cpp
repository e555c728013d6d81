// talbrix-cli run: the prediction once for every data row of a CSV file, as
// the run button of the window does.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "command_support.h"
#include "help_text.h"
#include "subcommand.h"
#include "workbook_conditions.h"
#include "talbrix/formats/input_file.h"
#include "talbrix/formats/row_runner.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/formats/table_reader.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/formats/xlsx_workbook.h"
#include "talbrix/model/inputs.h"

namespace talbrix::cli {
namespace {

using namespace assessment;
using namespace formats;
using namespace tables;

// The help; "{quantity}" stands for the field's start-up text, which comes
// from the model's table of inputs.
std::string Help() {
  // The --format entry appears once for each value it accepts (csv, report, xlsx), each with that
  // value's own text; the session and help entries carry no text of their own here. Being static,
  // the list is built once, on the first call.
  static const std::vector<OptionHelp> kOptions = {
      {{&option::kFormat},
       TALBRIX_TR_NOOP("help", "one CSV line of results per row (the default)"), "csv"},
      {{&option::kFormat},
       TALBRIX_TR_NOOP("help", "the result lines of each row, as the window lists them"), "report"},
      {{&option::kFormat},
       TALBRIX_TR_NOOP("help", "an Excel workbook (needs --output): the columns of the\n"
                               "CSV on one sheet, numbers stored as numbers, and a sheet\n"
                               "of the inputs (file, options, date, program version)"), "xlsx"},
      {{&option::kOutput},
       TALBRIX_TR_NOOP("help", "write to FILE instead of standard output. FILE ends up\n"
                               "complete or as it was: it is written under a temporary\n"
                               "name beside it and renamed over it at the end; a pipe or\n"
                               "a device (/dev/stdout) is written through")},
      {{&option::kExcelCsv},
       TALBRIX_TR_NOOP("help", "start the CSV with a UTF-8 byte order mark, so that\n"
                               "Excel shows its Chinese text correctly")},
      {{&option::kEncoding},
       TALBRIX_TR_NOOP("help", "read the input as utf-8 or as gbk (GB18030) rather than\n"
                               "decide from its bytes (see Input)")},
      {{&option::kSession}},
      {{&option::kHelp}},
  };
  // The usage paragraph and the long Input, Runs, Output and Exit status parts are translated
  // separately and joined around the option list; the "{quantity}" placeholders are still in this
  // text and are replaced below.
  std::string text = Tr("help", R"(Usage: talbrix-cli run [--format csv|report|xlsx] [--output FILE]
         [--excel-csv] [--encoding utf-8|gbk] [--session] [FILE|-]

Runs the road traffic noise prediction once for every data row of a CSV file,
as the run button of the window does, and writes the results to standard
output or to the file of --output. Reads FILE, or standard input when FILE
is "-" or not given.
)").Str() + OptionsPart(kOptions) +
                     Tr("help", R"(
Input
  CSV with a header row, in UTF-8 (with or without a byte order mark) or in
  GBK / GB18030, as Excel saves "CSV" on a Chinese system. A byte order mark
  means UTF-8; otherwise text that is valid UTF-8 is UTF-8; otherwise it is
  read as GB18030 and a note on standard error says so. (From a pipe, the
  first MiB after the first non-ASCII byte decides.) Quoting follows RFC
  4180; CR LF, LF or CR line ends are accepted and empty lines are skipped.
  A header may have up to 1024 cells and a row up to 16 MiB of text. Column
  names may be in upper or lower case and have blanks around them; empty
  cells at the end of the header (Excel leaves them) are no columns, and a
  row's cells under them must be empty. Every column is optional and the
  columns may come in any order:

  id             any text; copied to the output
  The 21 input fields, by quantity name (start-up value in brackets). Each
  cell is the text of the field and is read exactly as the window reads it:
    cxs cxm cxl  shares of small, medium, large vehicles ({cxs} {cxm} {cxl})
    zss zsm zsl  PCU conversion factors ({zss} {zsm} {zsl})
    pcu          daily traffic, pcu/d ({pcu})
    zjs yjs      hours of day and night ({zjs} {yjs})
    zjl yjl      day : night traffic ratio ({zjl} {yjl})
    zcd          total lanes ({zcd})
    sjs          design speed, km/h ({sjs})
    rj ry        receiver to near / far lane centre line, m ({rj} {ry})
    d            propagation distance, m ({d})
    hm           mean height of the propagation path, m ({hm})
    ldk          width of the tree belt, m ({ldk})
    sbc          wavelength, m ({sbc})
    scc          path-length difference, m ({scc})
    jj           sight-line angle to both road ends, degrees ({jj})
  The 7 selectors, each the selected index: a whole number from -1 (no item
  selected, as when text is typed into the selector) to the last item:
    surface      road surface: 0 asphalt, 1 2 3 cement (+1.0 +1.5 +2.0 dB)
    gradient     0 up to 3%, 1 4-5%, 2 6-7%, 3 over 7%
    house_rows   rows of houses on the path: 0 to 5, 6 for six or more
    house_cover  ground covered by the first row: 0 40-60%, 1 70-90%
    zone         0 sound-illuminated zone, 1 sound-shadow zone
    ground       ground attenuation: 0 off, 1 on
    barrier      barrier attenuation: 0 off, 1 on
  A missing column takes the window's start-up value; every selector starts
  at item 0. When yjs is missing it follows zjs (24 - zjs), and when d is
  missing it follows rj and ry (sqrt(rj x ry) to one decimal), as the window
  derives them. An empty cell is an empty text, which the run refuses.
  Optional receptor columns, in dB; an empty cell means no value:
    background_day background_night   background levels by day and night
    limit_day limit_night             the limits the receptor must meet

Runs
  Without --session every row runs on a fresh model state (every quantity 0).
  With --session the rows run in order on one model state, like successive
  presses of the run button in one window: a quantity that a run does not
  assign keeps its value from an earlier row. Either way the tool goes on
  with the next row after a stopped or refused one; with --session that row
  runs on the state the stop left.

Output with --format csv
  A header "id,status,message," followed by the 66 quantity names in the
  model's order, then one line per data row, in input order:
    id        the row's id cell (empty without an id column)
    status    ok        the run completed
              no_prediction
                        the run completed, but a period carried exactly
                        300 veh/h, for which the model gives no prediction:
                        that period's level is not a result
              stopped   the validity stop: a class volume or speed not above 0
              refused   a field is not a number, or an expression has no value
    message   the text of every message the run gave, in order, joined by
              " | " (the 300 veh/h notices, the stop, the reason of a refusal);
              empty when there was none
    cxs ...   the 66 quantities after the run, 7 significant digits; a
              stopped row shows them as the stop left them, a refused row
              shows them unchanged by it
  With a background column the columns day_with_background and
  night_with_background follow: 10 lg(10^(0.1 L) + 10^(0.1 Lb)) of the level
  L (zlaeq, ylaeq) and the background Lb, to 0.1 dB. With a limit column
  day_exceedance and night_exceedance follow: the level (with the background
  when given) minus the limit, signed, to 0.1 dB; 0 or less meets the limit.
  These cells are empty for a period without a prediction, for a row that
  was stopped or refused, and for a row without such a value; without these
  columns the output has none of them.
  Cells holding a comma, a quote or a line break are quoted as in RFC 4180.
  Lines end with LF.

Output with --format xlsx
  A workbook with the sheet "计算结果": the columns of the CSV format, each
  heading with its unit (zlaeq（dB）), the numbers stored as numbers of the
  CSV's digits; the levels and speeds the model rounds to one decimal, and
  the receptor columns, with the number format "0.0". A second sheet,
  "计算条件", records the input file and its encoding, the state mode, the
  command line, the date and the program's version.

Output with --format report
  One block per data row. Its first line is
    === row N, line L, STATUS, id: ID
  where N counts the data rows from 1, L is the input line on which the row
  starts and STATUS is one of the statuses above (line breaks inside ID are
  written as spaces). A line "[TITLE] TEXT" follows for every message the run
  gave, and for a completed run (ok or no_prediction) the 44 result lines
  exactly as the window lists them, empty lines included. No result line
  starts with "===".

Exit status
  0  every row ran ok
  1  at least one row had no prediction in a period, or was stopped or
     refused; every row was still written
  2  a usage error, a file that cannot be read or written, or a malformed
     input: no header row, an unknown or duplicate column, a row with the
     wrong number of cells, a selector cell that is not a whole number from
     -1 to its last item, text that is neither UTF-8 nor GB18030, a NUL
     byte in a cell, a misplaced or unclosed quote, a header of more than
     1024 cells, a row longer than 16 MiB. Standard error names the line and
     the column. Output is written row by row, so the rows before the
     malformed line are already on standard output; nothing from that line
     on is. A file of --output is not written at all then.

The input is read one row at a time: any number of rows runs in constant
memory.

Example
  $ cat roads.csv
  id,cxl,rj,ry,hm,ground
  defaults,0.10,7.5,15,1,0
  soft ground,0.10,80,125,1,1
  no trucks,0,7.5,15,1,0
  $ talbrix-cli run roads.csv > results.csv; echo $?
  talbrix-cli run: 1 row of 3 did not run ok (0 without a prediction, 1 stopped, 0 refused)
  1
  $ cut -d, -f1,2,68,69 results.csv
  id,status,zlaeq,ylaeq
  defaults,ok,69,61.6
  soft ground,ok,54.9,42.6
  no trucks,stopped,0,0
)").Str();
  // Every field's placeholder is replaced with that field's start-up text from kFieldFacts; for a
  // field whose quantity is "pcu" the loop looks for "{pcu}". A placeholder that matches no field
  // stays as it is.
  for (const FieldFacts& field : kFieldFacts) {
    const std::string placeholder = "{" + std::string(field.quantity) + "}";
    // The search resumes from the position of the last replacement, so every occurrence of the
    // placeholder is replaced, not only the first one.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at)) {
      text.replace(at, placeholder.size(), field.startText);
    }
  }
  return text;
}

// "N rows of M did not run ok (…)" on standard error.
void ReportTally(const Streams& streams, const RunTally& t) {
  // Rows that ended without a prediction, stopped or refused, counted together. With the help's
  // example of 3 rows, 2 of them ok, this gives 1 and selects the singular message: "1 row of 3
  // did not run ok (0 without a prediction, 1 stopped, 0 refused)". Run calls this only when ok
  // differs from rows.
  const std::size_t failed = t.rows - t.ok;
  ReportProblem(streams, "run",
                (failed == 1 ? Tr("run", "%1 row of %2 did not run ok (%3 without a prediction, "
                                         "%4 stopped, %5 refused)")
                             : Tr("run", "%1 rows of %2 did not run ok (%3 without a "
                                         "prediction, %4 stopped, %5 refused)"))
                    .Arg(failed)
                    .Arg(t.rows)
                    .Arg(t.noPrediction)
                    .Arg(t.stopped)
                    .Arg(t.refused));
}

// The `run` subcommand. Declare binds the parser to format_, session_, files_ and file_; Run then
// checks those values, opens the input and sends the rows either to a text writer or to a
// workbook.
class RunCommand final : public Subcommand {
 public:
  // When no positional file is given, file_ keeps its initial "-".
  void Declare(CLI::App& app) override {
    AddOption(app, option::kFormat, format_);
    AddFlag(app, option::kSession, session_);
    files_.Declare(app);
    app.add_option("file", file_);
  }

  ExitCode Run(const Streams& streams) override {
    // The format is checked before any file is opened, so an unknown format is reported as a usage
    // error even when the input could not be read.
    if (format_ != "csv" && format_ != "report" && format_ != "xlsx") {
      return UsageError(streams, "run",
                        Tr("run", "unknown format '%1'; use csv, report or xlsx").Arg(format_));
    }
    // The shared file options are checked together with the chosen format; any error from this
    // check is reported as a usage error, not as a failure.
    const auto files = CheckFileOptions(files_, format_);
    if (!files) return UsageError(streams, "run", files.error().what);
    // An input that cannot be opened is reported as a failure rather than a usage error, and no
    // output is opened.
    auto input = InputFile::Open(file_, streams.in, files->encoding);
    if (!input) {
      ReportProblem(streams, "run", input.error().what);
      return ExitCode::Failure;
    }
    // The reader pulls rows from the input's source on demand. The workbook path also asks it for
    // the header after all the rows have run.
    TableReader table(input->Source(), input->Name());
    const StateMode mode = session_ ? StateMode::Session : StateMode::Fresh;
    const std::optional<RunOutcome> outcome = format_ == "xlsx"
                                                  ? RunToWorkbook(streams, *files, *input, table, mode)
                                                  : RunToText(streams, *files, *input, table, mode);
    // An empty outcome means the output could not be written. The Run* path has already reported
    // that, so only the exit code is left to return.
    if (!outcome) return ExitCode::Failure;
    const RunTally& t = outcome->tally;
    // The tally line is skipped for a malformed input, because the Run* path has already reported
    // its problem, and it is skipped when every row was ok.
    if (!outcome->malformed && t.ok != t.rows) ReportTally(streams, t);
    // The cast relies on ExitStatus returning the same three numeric statuses that ExitCode holds.
    return static_cast<ExitCode>(ExitStatus(*outcome));  // the same three statuses
  }

 private:
  // CSV or the report format, row by row, to standard output or the file.
  // Empty when the output could not be written (after saying so).
  std::optional<RunOutcome> RunToText(const Streams& streams, const FileSetup& files,
                                      const InputFile& input, TableReader& table,
                                      StateMode mode) const {
    // The output is opened before any row is read, so an output that cannot be written stops the
    // command with no rows run.
    auto output = TextOutput::Open(streams, files.output);
    if (!output) {
      ReportProblem(streams, "run", output.error().what);
      return std::nullopt;
    }
    OutputBuffer& out = (*output)->Buffer();
    // The byte order mark goes into the buffer before the writers add anything, so it starts the
    // output.
    if (files.excelCsv) out.Append(kExcelCsvStart);
    CsvRowWriter csv(out);
    ReportRowWriter report(out);
    // Both writers share the one buffer, but only the chosen one is used. The static_cast gives
    // the conditional operator a common RowWriter& type.
    RowWriter& writer = format_ == "csv" ? static_cast<RowWriter&>(csv) : report;

    // Rows are run and written one at a time until the input ends or a malformed line is met; that
    // line's problem is left in outcome.malformed.
    RunOutcome outcome = RunRows(table, writer, mode);
    // The encoding note is given only after the rows are read, since the help says that input from
    // a pipe may be decided only after its first non-ASCII byte.
    NoteEncoding(streams, "run", input.Name(), input.DetectedGb18030());
    // With --output, a malformed input makes the file be abandoned rather than finished. On
    // standard output, the rows before the malformed line have already been written and are
    // finished below.
    if (outcome.malformed && !files.output.empty()) {
      // A file holds all the rows or none.
      (*output)->Abandon();
      ReportProblem(streams, "run", DescribeProblem(*outcome.malformed));
      return outcome;
    }
    // The output is finished before the malformed line is reported, so the rows written so far are
    // complete. The outcome is still returned so that Run derives the exit status from it.
    const Status written = (*output)->Finish();
    if (outcome.malformed) ReportProblem(streams, "run", DescribeProblem(*outcome.malformed));
    // A failure to write takes precedence over the row results: the empty outcome turns into
    // Failure in Run.
    if (!written) {
      ReportProblem(streams, "run", written.error().what);
      return std::nullopt;
    }
    return outcome;
  }

  // A workbook of one sheet of results and the inputs sheet.
  std::optional<RunOutcome> RunToWorkbook(const Streams& streams, const FileSetup& files,
                                          const InputFile& input, TableReader& table,
                                          StateMode mode) const {
    // The workbook is created before any row runs, so a bad --output path fails without reading
    // the input rows.
    auto workbook = XlsxWorkbook::Create(files.output);
    if (!workbook) {
      ReportProblem(streams, "run", workbook.error().what);
      return std::nullopt;
    }
    WorkbookRowWriter writer(**workbook, "计算结果");
    RunOutcome outcome = RunRows(table, writer, mode);
    NoteEncoding(streams, "run", input.Name(), input.DetectedGb18030());
    // The workbook is never committed on this path, so a malformed input leaves nothing written.
    // The outcome still carries the malformed line for the exit status.
    if (outcome.malformed) {
      ReportProblem(streams, "run", DescribeProblem(*outcome.malformed));
      return outcome;  // nothing is written
    }
    // The inputs sheet lists the common items first, then the input file's name and encoding, then
    // the state mode. The mode text says that each row starts from an all-zero model state, or
    // that the rows run in turn on one state (--session). The start-up items come last and are
    // derived from the file's header.
    WorkbookInputs inputs = BasicInputs();
    AddInputFileItems(inputs, "输入文件", input.Name(), input.Encoding());
    inputs.items.push_back({"模型状态", TableCell(mode == StateMode::Session
                                                      ? "各行依次在同一模型状态上计算（--session）"
                                                      : "各行均从全零的模型状态开始计算")});
    AddStartUpItems(inputs, "输入文件", assessment::StartUpInputs(table.Header()),
                    {.distances = false});
    (*workbook)->AddInputs(inputs);
    // Commit comes only after both sheets are complete; if it fails, the empty outcome turns into
    // Failure in Run.
    if (const Status written = (*workbook)->Commit(); !written) {
      ReportProblem(streams, "run", written.error().what);
      return std::nullopt;
    }
    return outcome;
  }

  // "csv" is the format when --format is not given.
  std::string format_ = "csv";
  bool session_ = false;
  FileOptions files_;
  std::string file_ = "-";
};

}  // namespace

// Registers `run` with the CLI: its name, a summary that is only marked for translation here, the
// Help function, and a factory that builds a fresh RunCommand for each use.
SubcommandInfo RunSubcommand() {
  return {"run", TALBRIX_TR_NOOP("cli", "run the prediction for every row of a CSV file"), Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<RunCommand>(); }};
}

}  // namespace talbrix::cli
