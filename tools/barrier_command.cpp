// talbrix-cli barrier: the lowest noise barrier that brings every receptor,
// floor and scenario within its limits, the barrier to build for it, and
// the levels each gives.

#include <CLI/CLI.hpp>

#include <tuple>

#include "assessment_options.h"
#include "command_support.h"
#include "help_text.h"
#include "subcommand.h"
#include "table_command.h"
#include "workbook_conditions.h"
#include "talbrix/assessment/barrier_design.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {
namespace {

using assessment::BarrierDesign;
using assessment::BarrierDesignRow;
using assessment::BarrierNeed;
using tables::TableCell;

// The option column of the help: wider than the others' for its long options.
constexpr std::size_t kBarrierOptionColumn = 24;

// Builds the subcommand's help from the option table, two translated blocks of prose around it,
// the exit-status words and one example. ComposeHelp lays these out with kBarrierOptionColumn as
// the width of the option column.
std::string Help() {
  // Built once, on the first call. The grouped entry lists the cross-section, background and
  // limits options together and points the reader to the receptors help instead of describing each
  // one.
  static const std::vector<OptionHelp> kOptions = {
      {{&option::kScenarios}},
      {{&option::kBarrierDistance}},
      {{&option::kMaxHeight}},
      {{&option::kMinHeight}},
      {{&option::kHeightStep}},
      {{&option::kNear, &option::kFar, &option::kRoadHeight, &option::kSourceHeight,
        &option::kRoadLength, &option::kPosition, &option::kWavelength, &option::kBackground,
        &option::kLimits},
       TALBRIX_TR_NOOP("help", "as for 'talbrix-cli receptors'"), {}, false},
      {{&option::kFormat},
       TALBRIX_TR_NOOP("help", "text (default): a table with Chinese headings, levels\n"
                               "to one decimal and the design heights below it;\n"
                               "markdown: the same as Markdown; csv: the columns\n"
                               "receptor,floor,height,distance,scenario,day_without,\n"
                               "night_without,day_height,night_height,height_needed,\n"
                               "day_with,night_with,day_insertion_loss,\n"
                               "night_insertion_loss,design_height,day_at_design,\n"
                               "night_at_design,day_design_insertion_loss,\n"
                               "night_design_insertion_loss\n"
                               "xlsx: an Excel workbook (needs --output) with the\n"
                               "table on one sheet and the inputs on another")},
      {{&option::kOutput}},
      {{&option::kExcelCsv}},
      {{&option::kEncoding}, kReadsBothFiles},
      {{&option::kHelp}},
  };
  // One worked command line. It shows that --scenarios, --barrier-distance, --near and --far come
  // with the receptor file as the positional argument.
  static constexpr std::string_view kExamples[] = {
      "talbrix-cli barrier --scenarios examples/expressway_years.csv --near 5.25 --far 5.25 --road-height 3 --barrier-distance 13 examples/receptors.csv",
  };
  return ComposeHelp(Tr("help", R"(Usage: talbrix-cli barrier --scenarios YEARS.csv --barrier-distance X
         --near A --far B [--max-height M] [--min-height HMIN]
         [--height-step STEP] [--road-height E]
         [--source-height HS] [--road-length L --position S] [--wavelength W]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [RECEPTORS.csv|-]

The barrier each receptor needs: for every receptor, each of its floors and
every scenario the lowest noise barrier, X metres from the road centre line,
that brings the predicted level within the limit, by day, by night and both.

The scenario file, the receptor table and the cross-section options are
those of 'talbrix-cli receptors' (see its --help), except that the barrier
is what this command designs: a receptor's barrier_distance cell moves its
barrier's line, a barrier_height cell is an error, and every receptor needs
a day and a night limit (limit_day and limit_night, its class, or --limits).

For each receptor height and scenario the model runs without the barrier
(the scenario's own barrier inputs) and with a barrier H metres above the
road surface for H = 0.1, 0.2, ... up to M, each run with the path
difference and zone of that barrier as 'receptors' works them out. The
period's limit is met at a height when its predicted level (with the
background when given, rounded half to even to 0.1 dB) minus the limit is
0 or less. Every height is run and judged: the level is not assumed to fall
as the barrier rises, and where a higher barrier fails after a lower one
met, the output says so.

The height found this way is the acoustic one, often a few decimetres. The
barrier to build (the design height) is the lowest whole multiple of STEP
that is at least that height and at least HMIN (2 m and 0.5 m unless
given); its levels and insertion losses are given beside the acoustic
height's, from the heights already run or, above M, from one more run, and
the output says where the built barrier does not meet both limits.
)"),
                     kOptions, Tr("help", R"(
The CSV columns: receptor, floor, height, distance and scenario as in
'receptors'; day_without and night_without, the predicted levels without
the barrier; day_height and night_height, the lowest barrier height that
meets each period's limit alone; height_needed, the lowest that meets both
at once; day_with and night_with, the predicted levels with that barrier
(empty when no barrier is needed or none is high enough);
day_insertion_loss and night_insertion_loss, the contribution without the
barrier minus the contribution with it, to 0.1 dB; design_height, the
barrier to build for height_needed, and day_at_design ...
night_design_insertion_loss the same four values for it. A height cell
says "met
without a barrier" or "not reached up to M m" in words; a period without a
prediction (exactly 300 veh/h) "no prediction", a run that was stopped or
refused "stopped" or "refused", never a number. Below the table the text
formats give the height each receptor needs (the highest its floors and
scenarios need) and the barrier to build for it, and the same for the whole
file; csv writes these, and the notes on a
higher barrier that fails, to standard error.

Nothing is written until every receptor has been read: a bad cell or option
leaves no partial table. The design is then computed and written a part at
a time, so that memory stays flat however many receptors and floors it has;
on a terminal, standard error shows how far it has got (a design of
thousands of heights up to --max-height 50 takes minutes). A workbook holds
at most 1048575 rows: a longer table is refused before anything is
computed.
)"),
                     {.allWell = TALBRIX_TR_NOOP("help", "every period has its prediction"),
                      .usageErrors = TALBRIX_TR_NOOP(
                          "help",
                          "as for 'receptors', a missing limit, a barrier height cell, a barrier "
                          "line not between the near lane and a receptor")},
                     kExamples, kBarrierOptionColumn);
}

// The receptor table's column that moves a receptor's barrier line.
constexpr std::string_view kBarrierLineColumn =
    assessment::kReceptorColumnNames[static_cast<std::size_t>(
        assessment::ReceptorColumn::BarrierDistance)];

// The CSV header is written once, before any row. It names 19 columns in the order the cells from
// BarrierDesignCells are written by WriteCsvRow, so a change to either must keep the two aligned.
constexpr std::string_view kCsvHeader =
    "receptor,floor,height,distance,scenario,day_without,night_without,day_height,night_height,"
    "height_needed,day_with,night_with,day_insertion_loss,night_insertion_loss,design_height,"
    "day_at_design,night_at_design,day_design_insertion_loss,night_design_insertion_loss";

// Writes one CSV line from the same cells the table formats use, but always in English words,
// whatever the format. `design` holds the counts of the rows written before this one, because the
// caller counts a row only after writing it.
void WriteCsvRow(formats::OutputBuffer& out, const tables::ScenariosAndReceptors& subjects,
                 const BarrierDesign& design, const BarrierDesignRow& row) {
  const std::vector<TableCell> cells =
      tables::BarrierDesignCells(subjects, design, row, tables::TableWords::English);
  // Puts a comma before every cell but the first, so a row of n cells has n-1 separators and no
  // trailing comma.
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out.Append(',');
    formats::AppendCsvCell(out, cells[c].text);
  }
  out.Append('\n');
}

// Receptor heights designed at a time: a part of the design in memory.
constexpr std::size_t kPartHeights = 256;

// The barrier subcommand. CheckOptions turns the raw option strings into setup_, line_,
// maxHeightValue_ and build_. ReadInputs uses setup_ and line_ to read both files into inputs_.
// WriteTable uses all of them, so it relies on both earlier steps having succeeded.
class BarrierCommand final : public TableCommand {
 public:
  BarrierCommand() : TableCommand("barrier") {}

  void Declare(CLI::App& app) override {
    options_.Declare(app, SiteOptionSet{false, false});
    AddOption(app, option::kScenarios, scenarios_);
    AddOption(app, option::kBarrierDistance, barrierDistance_);
    AddOption(app, option::kMaxHeight, maxHeight_);
    AddOption(app, option::kMinHeight, minHeight_);
    AddOption(app, option::kHeightStep, heightStep_);
  }

 private:
  Status CheckOptions() override {
    // The empty span means there are no fallback limits: `limits` stays empty unless --limits is
    // given, so each receptor must get its limits from its own cells, its class or --limits.
    auto setup = CheckAssessmentOptions(options_, {}, SiteOptionSet{false, false});
    if (!setup) return setup.error();
    if (Status s = CheckSingleLimits(options_); !s) return s;
    // Each check returns on its first failure, so only the earliest bad option is reported. A
    // missing --scenarios is reported only after every other option has passed.
    const auto line = CheckBarrierLine(*setup);
    if (!line) return line.error();
    const auto maxHeight = CheckMaxHeight();
    if (!maxHeight) return maxHeight.error();
    const auto build = CheckBuild();
    if (!build) return build.error();
    if (scenarios_.empty()) {
      return Error{"--scenarios", 0, 0, {},
                   Tr("options", "--scenarios is required: the file of scenarios "
                                 "(prediction years)")};
    }
    // The members are written only after every check has passed, so a failed check leaves them at
    // their defaults.
    setup_ = std::move(*setup);
    line_ = *line;
    maxHeightValue_ = *maxHeight;
    build_ = *build;
    return {};
  }

  Status ReadInputs(const Streams& streams) override {
    // The receptors' empty cells take their defaults from the checked options and the checked
    // barrier line. Messages about the line name --barrier-distance. The receptor file is
    // options_.file, "-" (standard input) unless given.
    auto inputs =
        ReadInputTables(scenarios_, options_.file,
                             ReceptorDefaultsOf(setup_, line_, "--barrier-distance"),
                             assessment::ReceptorUse::BarrierDesign, setup_.files.encoding,
                             streams);
    if (!inputs) return inputs.error();
    inputs_ = std::move(*inputs);
    return {};
  }

  [[nodiscard]] std::vector<InputRows> Inputs() const override {
    // The same order as inputs_.read: the scenario file first, then the receptor file.
    return {{inputs_.read[0], inputs_.scenarios.size(), false},
            {inputs_.read[1], inputs_.receptors.size(), true}};
  }

  std::variant<TableWritten, CommandStop> WriteTable(const Streams& streams) override {
    const std::span<const assessment::Receptor> receptors = inputs_.receptors;
    // The number of rows is one per receptor height and scenario; for example, 400 floors across 3
    // scenarios give 1200 rows. The check runs before the output is opened, so a workbook too long
    // for its sheet is refused with nothing written.
    const std::size_t heights = assessment::ReceptorHeights(receptors);
    if (Status fits = CheckWorkbookRows(setup_.format, heights * inputs_.scenarios.size());
        !fits) {
      return FailureStop(fits.error().what);
    }
    auto output = TableOutput::Open(streams, setup_.format, setup_.files);
    if (!output) return FailureStop(output.error().what);

    const std::vector<std::string> names = assessment::ScenarioNames(inputs_.scenarios);
    const tables::ScenariosAndReceptors subjects{names, receptors};
    const bool csv = setup_.format == TableFormat::Csv;
    const auto words = TableWordsOf(setup_.format);
    // The design heights, counted as the rows go by; the rows are not kept.
    BarrierDesign design = assessment::EmptyDesign(receptors.size(), maxHeightValue_, build_);
    if (csv) {
      (*output)->Csv().Append(kCsvHeader);
      (*output)->Csv().Append('\n');
    } else {
      (*output)->Start(tables::BarrierDesignHeading());
    }
    // Collects what the rows need said about them. Both the text notes and the CSV notes are built
    // from it once every row has been seen.
    tables::RowNotes rowNotes(subjects);
    bool missing = false;
    Progress& progress = StartProgress(streams, heights);
    std::size_t done = 0;
    for (std::size_t first = 0; first < receptors.size();) {
      const std::size_t end = assessment::NextReceptorPart(receptors, first, kPartHeights);
      for (const BarrierDesignRow& row : assessment::DesignBarrierRows(
               inputs_.scenarios, receptors, maxHeightValue_, build_, first, end)) {
        if (csv) {
          WriteCsvRow((*output)->Csv(), subjects, design, row);
        } else {
          (*output)->Row(tables::BarrierDesignCells(subjects, design, row, words));
        }
        // The row is counted after its cells are built, so each row's cells see the design as it
        // stood before that row.
        assessment::CountDesignRow(design, row);
        rowNotes.Add(row);
        // One period without a prediction in any row is enough to clear the all-well flag returned
        // in TableWritten.
        missing = missing || row.day.need == BarrierNeed::NoLevel ||
                  row.night.need == BarrierNeed::NoLevel;
      }
      for (; first < end; ++first) done += receptors[first].floors.size();
      progress.Show(done);
    }
    if (!csv) {
      static_cast<void>((*output)->Finish(tables::BarrierDesignTableNotes(
          subjects, design, rowNotes, setup_.TableSite(),
          {line_, setup_.wavelength, kBarrierLineColumn}, words)));
    }
    // Handed to Complete as a lambda, so the conditions (the options, the line, the maximum height
    // and the build rule) are built only if Complete calls it.
    const auto describeInputs = [&] {
      return ReceptorConditions(inputs_, options_, setup_,
                                DesignSettings{line_, barrierDistance_, maxHeightValue_, build_});
    };
    if (const Status completed = (*output)->Complete(describeInputs); !completed) {
      return FailureStop(completed.error().what);
    }
    // For CSV, the design notes travel back as messages in MessageWords. The other formats already
    // wrote them with Finish.
    return TableWritten{
        !missing, csv ? tables::DesignNotes(subjects, design, rowNotes, MessageWords())
                      : std::vector<std::string>()};
  }

 private:
  // The line is required and must parse as a decimal. It is then checked against the road by
  // CheckBarrier with a height of 1.
  Result<double> CheckBarrierLine(const AssessmentSetup& setup) const {
    if (barrierDistance_.empty()) {
      return Error{"--barrier-distance", 0, 0, {},
                   Tr("options", "--barrier-distance is required: the barrier's distance in "
                                 "metres from the road centre line")};
    }
    const auto x = DecimalOption(barrierDistance_);
    if (!x) {
      return Error{"--barrier-distance", 0, 0, {},
                   Tr("options", "--barrier-distance needs a distance in metres; got '%1'")
                       .Arg(barrierDistance_)};
    }
    // Any height will do: the line is what is checked here.
    const Status s =
        assessment::CheckBarrier(setup.road, assessment::Barrier{*x, 1, setup.wavelength});
    // The site error is reworded in terms of the options. The empty distance option is used
    // because this command takes no receiver distance option.
    if (!s) return OptionSiteError(s.error(), SiteOptionNames("", "--barrier-distance"));
    return *x;
  }

  // An empty option gives kDefaultMaxBarrierHeight. Otherwise the value must parse and lie from
  // 0.1 to kMaxBarrierHeight inclusive, so "0.05", "0" and a non-number are all refused with the
  // text as typed.
  Result<double> CheckMaxHeight() const {
    if (maxHeight_.empty()) return assessment::kDefaultMaxBarrierHeight;
    const auto value = DecimalOption(maxHeight_);
    if (!value || *value < 0.1 || *value > assessment::kMaxBarrierHeight) {
      return Error{"--max-height", 0, 0, {},
                   Tr("options", "--max-height needs a height from 0.1 to %1 m; got '%2'")
                       .Arg(FormatDouble(assessment::kMaxBarrierHeight))
                       .Arg(maxHeight_)};
    }
    return *value;
  }

  // --min-height and --height-step, each its default when not given.
  Result<assessment::BuildRule> CheckBuild() const {
    // The rule starts with BuildRule's own values. Each tuple pairs an option name with pointers
    // to its text and to its field, so one loop can parse either option and skip it when empty.
    assessment::BuildRule rule;
    for (const auto& [option, text, value] :
         {std::tuple{"--min-height", &minHeight_, &rule.minimum},
          std::tuple{"--height-step", &heightStep_, &rule.step}}) {
      if (text->empty()) continue;
      const auto parsed = DecimalOption(*text);
      if (!parsed) {
        return Error{option, 0, 0, {},
                     Tr("options", "%1 needs a height in metres; got '%2'").Arg(option).Arg(*text)};
      }
      *value = *parsed;
    }
    // The two values are checked together only after both are parsed. An error whose input is
    // "minimum" is put on --min-height, and any other on --height-step.
    if (Status s = assessment::CheckBuildRule(rule); !s) {
      const std::string option = s.error().input == "minimum" ? "--min-height" : "--height-step";
      return Error{option, 0, 0, {}, Tr("options", "%1: %2").Arg(option).Arg(s.error().what)};
    }
    return rule;
  }

  // The raw option strings, filled when the command line is parsed and checked only by
  // CheckOptions.
  AssessmentOptions options_;
  std::string scenarios_;
  std::string barrierDistance_;
  std::string maxHeight_;
  std::string minHeight_;
  std::string heightStep_;
  // The options checked.
  AssessmentSetup setup_;
  // Holds the value only after CheckOptions succeeds. ReadInputs uses it as the default barrier
  // line for receptors.
  double line_ = 0;            // --barrier-distance
  double maxHeightValue_ = 0;  // --max-height
  assessment::BuildRule build_;
  // Filled by ReadInputs. WriteTable takes the receptors, scenarios and read files from it, and
  // Inputs reports their row counts.
  InputTables inputs_;  // the scenarios and receptors read
};

}  // namespace

// Registers the subcommand: its name, a one-line summary, Help as a function to call when the help
// is asked for, and a factory that makes a new BarrierCommand on each call.
SubcommandInfo BarrierSubcommand() {
  return {"barrier",
          TALBRIX_TR_NOOP("cli", "the lowest barrier that brings every receptor within its limits"),
          Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<BarrierCommand>(); }};
}

}  // namespace talbrix::cli
