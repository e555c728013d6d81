// talbrix-cli run: the prediction once for every data row of a CSV file, as
// the run button of the window does.

#include <CLI/CLI.hpp>

#include <string>

#include "command_support.h"
#include "subcommand.h"
#include "talbrix/assessment/input_file.h"
#include "talbrix/assessment/row_runner.h"
#include "talbrix/assessment/row_writers.h"
#include "talbrix/assessment/table_reader.h"
#include "talbrix/model/inputs.h"

namespace talbrix::cli {
namespace {

using namespace assessment;

// The help; "{quantity}" stands for the field's start-up text, which comes
// from the model's table of inputs.
constexpr std::string_view kHelpTemplate = R"(Usage: talbrix-cli run [--format csv|report] [--session] [FILE|-]

Runs the road traffic noise prediction once for every data row of a CSV file,
as the run button of the window does, and writes the results to standard
output. Reads FILE, or standard input when FILE is "-" or not given.

Options
  --format csv      one CSV line of results per row (the default)
  --format report   the result lines of each row, as the window lists them
  --session         run the rows on one shared model state (see Runs)
  --help            show this text

Input
  UTF-8 CSV with a header row. Quoting follows RFC 4180; a byte order mark,
  CR LF, LF or CR line ends are accepted and empty lines are skipped. A
  header may have up to 1024 cells and a row up to 16 MiB of text. Every
  column is optional and the columns may come in any order:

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
     -1 to its last item, text that is not UTF-8, a NUL byte in a cell, a
     misplaced or unclosed quote, a header of more than 1024 cells, a row
     longer than 16 MiB. Standard error names the line and the column. Output is written row by row, so the rows before the malformed
     line are already written; nothing from that line on is.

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
)";

std::string Help() {
  std::string text(kHelpTemplate);
  for (const FieldFacts& field : kFieldFacts) {
    const std::string placeholder = "{" + std::string(field.quantity) + "}";
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at)) {
      text.replace(at, placeholder.size(), field.startText);
    }
  }
  return text;
}

std::string Plural(std::size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

class RunCommand final : public Subcommand {
 public:
  void Declare(CLI::App& app) override {
    app.add_option("--format", format_);
    app.add_flag("--session", session_);
    app.add_option("file", file_);
  }

  int Run(const Streams& streams) override {
    if (format_ != "csv" && format_ != "report") {
      return UsageError(streams, "run", "unknown format '" + format_ + "'; use csv or report");
    }
    auto input = InputFile::Open(file_, streams.in);
    if (!input) {
      ReportProblem(streams, "run", input.error().what);
      return 2;
    }
    TableReader table(input->Source(), input->Name());
    FileSink sink(streams.out);
    OutputBuffer out(sink);
    CsvRowWriter csv(out);
    ReportRowWriter report(out);
    RowWriter& writer = format_ == "csv" ? static_cast<RowWriter&>(csv) : report;

    const RunOutcome outcome =
        RunRows(table, writer, session_ ? StateMode::Session : StateMode::Fresh);
    const bool written = out.Flush();
    if (outcome.malformed) ReportProblem(streams, "run", Describe(*outcome.malformed));
    if (!written) {
      ReportProblem(streams, "run", "the output could not be written");
      return 2;
    }
    const RunTally& t = outcome.tally;
    if (!outcome.malformed && t.ok != t.rows) {
      ReportProblem(streams, "run",
                    Plural(t.rows - t.ok, "row") + " of " + std::to_string(t.rows) +
                        " did not run ok (" + std::to_string(t.noPrediction) +
                        " without a prediction, " + std::to_string(t.stopped) + " stopped, " +
                        std::to_string(t.refused) + " refused)");
    }
    return ExitStatus(outcome);
  }

 private:
  std::string format_ = "csv";
  bool session_ = false;
  std::string file_ = "-";
};

}  // namespace

SubcommandInfo RunSubcommand() {
  return {"run", "run the prediction for every row of a CSV file", Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<RunCommand>(); }};
}

}  // namespace talbrix::cli
