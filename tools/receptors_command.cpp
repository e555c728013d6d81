// talbrix-cli receptors: the prediction table of an assessment report, one
// row per sensitive receptor, floor and scenario, from the road's
// cross-section and the receptors' distances and heights.

#include <CLI/CLI.hpp>

#include <span>

#include "assessment_options.h"
#include "command_support.h"
#include "help_text.h"
#include "subcommand.h"
#include "table_command.h"
#include "workbook_conditions.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {
namespace {

using tables::ContributionCell;
using tables::ExceedanceCell;
using tables::FloorCell;
using tables::GivenCell;
using tables::IncreaseCell;
using tables::PredictedCell;
using assessment::Receptor;
using assessment::ReceptorPrediction;

// Builds the subcommand's help text from three parts: the option table, the translated usage and
// column passages, and one example, all joined by ComposeHelp.
std::string Help() {
  // Static, so the table is built on the first call only. The csv column list in the --format
  // entry repeats kCsvHeader word for word, so a change to either must be made in both.
  static const std::vector<OptionHelp> kOptions = {
      {{&option::kScenarios}},
      {{&option::kNear}},
      {{&option::kFar},
       TALBRIX_TR_NOOP("help", "the same for the far lane (required)")},
      {{&option::kRoadHeight},
       TALBRIX_TR_NOOP("help", "the road surface above the receptors' ground, metres\n"
                               "(an embankment; default 0). A cutting (below 0) is\n"
                               "refused: its edge would act as a barrier")},
      {{&option::kSourceHeight},
       TALBRIX_TR_NOOP("help", "the source above the road surface, metres (default 0.5)")},
      {{&option::kRoadLength},
       TALBRIX_TR_NOOP("help", "a road of finite length L metres; a receptor without a\n"
                               "position along it sits at its middle (L / 2), which the\n"
                               "notes say")},
      {{&option::kPosition},
       TALBRIX_TR_NOOP("help", "the receptors' position along the road, metres from one\n"
                               "end (any number; beyond the ends too)")},
      {{&option::kBarrier},
       TALBRIX_TR_NOOP("help", "a barrier X metres from the road centre line, between the\n"
                               "near lane and every receptor, its top H metres above the\n"
                               "road surface")},
      {{&option::kWavelength},
       TALBRIX_TR_NOOP("help", "the barrier's wavelength, metres (default 0.68: 500 Hz)")},
      {{&option::kBackground},
       TALBRIX_TR_NOOP("help", "background levels by day and night, dB (0 to 200)")},
      {{&option::kLimits},
       TALBRIX_TR_NOOP("help", "the limits by day and night, dB (0 to 200); given once")},
      {{&option::kFormat},
       TALBRIX_TR_NOOP("help", "text (default): the report's table with Chinese headings,\n"
                               "levels to one decimal and \"达标\" for an exceedance of 0\n"
                               "or less; markdown: the same as a Markdown table;\n"
                               "csv: the columns\n"
                               "receptor,floor,height,distance,scenario,rj,ry,d,hm,jj,\n"
                               "barrier,zone,scc,day_contribution,night_contribution,\n"
                               "day_background,night_background,day_predicted,\n"
                               "night_predicted,class,day_limit,night_limit,\n"
                               "day_exceedance,night_exceedance,day_increase,\n"
                               "night_increase\n"
                               "xlsx: an Excel workbook (needs --output) with the table\n"
                               "on one sheet, numbers stored as numbers, and the inputs\n"
                               "on another")},
      {{&option::kOutput}},
      {{&option::kExcelCsv}},
      {{&option::kEncoding}, kReadsBothFiles},
      {{&option::kHelp}},
  };
  // Kept in step with the usage line: the required --scenarios, --near and --far, plus an optional
  // road height and the receptors file.
  static constexpr std::string_view kExamples[] = {
      "talbrix-cli receptors --scenarios examples/expressway_years.csv --near 5.25 --far 5.25 --road-height 3 examples/receptors.csv",
  };
  // The first passage goes before the option list and the second after it. The designated
  // initialiser gives the words for a run in which every level is a prediction, and the kinds of
  // input that count as usage errors.
  return ComposeHelp(Tr("help", R"(Usage: talbrix-cli receptors --scenarios YEARS.csv --near A --far B
         [--road-height E] [--source-height HS] [--road-length L --position S]
         [--barrier X/H] [--wavelength W] [--background DAY/NIGHT]
         [--limits DAY/NIGHT] [--format text|csv|markdown|xlsx] [--output FILE]
         [--excel-csv] [--encoding utf-8|gbk] [RECEPTORS.csv|-]

The prediction table of an assessment report: for every sensitive receptor,
each of its floors and every scenario (prediction year or traffic case) the
road's contribution, the background, the predicted level, the limit, the
exceedance and the increase, by day and by night.

YEARS.csv holds the scenarios, one per row, in the columns of 'talbrix-cli
run' (see its --help), as for 'talbrix-cli profile'. RECEPTORS.csv holds one
sensitive receptor per row (a header of up to 1024 cells, rows of up to
16 MiB); "-" or no file reads standard input. Both files may be UTF-8 or
GBK, as for 'run'. Its columns, in any order and in any case:
  name              the receptor's name (required)
  distance          metres from the road centre line (required; beyond the
                    near lane's centre line)
  height            metres above the receptor's ground (default 1.2)
  floors            instead of height: the number of floors, 1 to 200; the
                    floors are predicted at first_height + (k - 1) x
                    storey_height for k = 1 ... floors
  first_height      the first floor's height, metres (default 1.2)
  storey_height     metres (default 3.0)
  near_lane, far_lane, road_height, source_height, road_length, position,
  barrier_distance, barrier_height
                    the receptor's own values of --near, --far,
                    --road-height, --source-height, --road-length,
                    --position and the two parts of --barrier
  background_day, background_night
                    background levels in dB, 0 to 200 (default
                    --background)
  class             the receptor's class of the acoustic environment
                    (GB 3096-2008): 0, 1, 2, 3, 4a or 4b, giving the limits
                    50/40, 55/45, 60/50, 65/55, 70/55 or 70/60 dB
  limit_day, limit_night
                    limits in dB, 0 to 200 (default: the class's, else
                    --limits)
An empty cell takes the default; any other column is an error. Levels go in
pairs: a row that gives one background cell has no background for the other
period; a row that gives its class or a limit has its own limits (a typed
limit wins over its class's), and a period with neither has no limit. Only a
row that gives none of them takes --background and --limits.

For every receptor height the model runs once, on a fresh model state,
exactly as the window runs it, with the texts of the cross-section in place
of the scenario's own (each worked out in double precision in this order and
written with 15 significant digits, as a typed field is read):
  zs = E + HS      the source's height above the receptor's ground
  dz = hr - zs     hr the receptor's height
  rj = sqrt((D - A)^2 + dz^2),  ry = sqrt((D + B)^2 + dz^2)
  d  = sqrt(rj x ry) to one decimal, as the window derives it
  hm = (zs + hr) / 2
  jj = (atan((L - S) / D) + atan(S / D)) x 180 / pi   with --road-length
With a barrier the source lies on the equivalent lane, at
xs = D - sqrt((D - A)(D + B)) and height zs, the barrier's top at (X, E + H)
and the receptor at (D, hr):
  scc  = |S T| + |T R| - |S R|, the path difference
  zone = the shadow zone when the top stands above the line of sight from
         S to R, else the illuminated zone
  sbc  = W, and the barrier selector is on: the scenario's tree belt and rows
         of houses then count as well
Without a barrier the scenario's own barrier, zone, scc and sbc stay; without
--road-length its own jj.
)"),
                     kOptions, Tr("help", R"(
Distances and heights are in metres, each at most 100000.

The CSV columns: receptor, floor (empty for a receptor given by its height),
height and distance as given; scenario, the scenario's id ("方案 N" when it
has none); rj ... scc, the texts the model read, barrier and zone the
selectors' indices (barrier 1 on; zone 0 illuminated, 1 shadow); the
contribution, the model's level as the result list writes it; the
background and the limit as given; the predicted level, the energy sum
10 lg(10^(0.1 L) + 10^(0.1 Lb)) rounded half to even to 0.1 dB, or the
contribution without a background; the class as given; the exceedance, predicted - limit to
0.1 dB (0 or less: the limit is met); the increase, predicted - background
to 0.1 dB. A cell without a value is empty. A period without a prediction
(exactly 300 veh/h) says "no prediction" (in the text formats "无预测值"),
a run that was stopped or refused "stopped" or "refused", in each of its
level cells, never a number; the text formats explain each once below the
table, csv on standard error.

Nothing is written until every receptor has been read: a bad cell or option
leaves no partial table. The table is then computed and written a part at a
time, so that memory stays flat however many receptors and floors it has;
on a terminal, standard error shows how far it has got. A workbook holds at
most 1048575 rows: a longer table is refused before anything is computed.
)"),
                     {.allWell = TALBRIX_TR_NOOP("help", "every level is a prediction"),
                      .usageErrors = TALBRIX_TR_NOOP(
                          "help",
                          "such as a receptor inside the road, a barrier not between the near "
                          "lane and a receptor, a cutting, a negative height, floors outside 1 "
                          "to 200 or an unknown column; the message gives the line and column, "
                          "or the option")},
                     kExamples);
}

// The CSV header; one source for the column list the help gives.
constexpr std::string_view kCsvHeader =
    "receptor,floor,height,distance,scenario,rj,ry,d,hm,jj,barrier,zone,scc,day_contribution,"
    "night_contribution,day_background,night_background,day_predicted,night_predicted,class,"
    "day_limit,night_limit,day_exceedance,night_exceedance,day_increase,night_increase";

// Writes one prediction row as 26 CSV cells, in exactly the order of kCsvHeader, using the English
// table words. The floor, scenario and receptor come from the row's indices into subjects.
void WriteCsvRow(formats::OutputBuffer& out, const tables::ScenariosAndReceptors& subjects,
                 const ReceptorPrediction& row) {
  // English words in every format, because the csv output carries no Chinese wording, unlike the
  // text formats.
  constexpr auto kWords = tables::TableWords::English;
  // row.receptor and row.floor index into the receptors in subjects. They come from
  // PredictReceptors over those same receptors, so they stay within range.
  const Receptor& receptor = subjects.receptors[row.receptor];
  const assessment::ReceptorFloor& floor = receptor.floors[row.floor];
  const assessment::PointResult& p = row.point;
  // Order: receptor, floor, height, distance, scenario, the model's input texts rj through scc,
  // then the level columns in day/night pairs. The class cell is left empty when the receptor has
  // no noiseClass.
  const std::vector<std::string> cells = {
      receptor.name, FloorCell(floor).text, FormatDouble(floor.height),
      FormatDouble(receptor.distance), subjects.scenarioNames[row.scenario],
      p.rj, p.ry, p.d, p.hm, p.jj, std::to_string(p.barrier), std::to_string(p.zone), p.scc,
      ContributionCell(row.day, kWords).text, ContributionCell(row.night, kWords).text,
      GivenCell(row.day.background).text, GivenCell(row.night.background).text,
      PredictedCell(row.day, kWords).text, PredictedCell(row.night, kWords).text,
      receptor.noiseClass ? std::string(assessment::kNoiseClasses[*receptor.noiseClass].name)
                          : std::string(),
      GivenCell(row.day.limit).text, GivenCell(row.night.limit).text,
      ExceedanceCell(row.day, kWords).text, ExceedanceCell(row.night, kWords).text,
      IncreaseCell(row.day, kWords).text, IncreaseCell(row.night, kWords).text};
  // AppendCsvCell quotes a cell only when it holds a comma, a quote or a line break. A plain cell
  // such as 65.3 is written as is.
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out.Append(',');
    formats::AppendCsvCell(out, cells[c]);
  }
  out.Append('\n');
}

// Receptor heights computed at a time: a part of the table in memory.
constexpr std::size_t kPartHeights = 4096;

// The receptors subcommand: TableCommand calls CheckOptions, then ReadInputs, then WriteTable.
// Each step relies on the members that the step before it filled.
class ReceptorsCommand final : public TableCommand {
 public:
  ReceptorsCommand() : TableCommand("receptors") {}

  // Declares the same SiteOptionSet{false, true} that CheckOptions checks. The two must change
  // together, or a declared option would go unchecked.
  void Declare(CLI::App& app) override {
    options_.Declare(app, SiteOptionSet{false, true});
    AddOption(app, option::kScenarios, scenarios_);
  }

 private:
  // Checks every option before any file is read. setup_ is assigned only when all the checks pass,
  // so a failed check leaves it unchanged.
  Status CheckOptions() override {
    auto setup = CheckAssessmentOptions(options_, {}, SiteOptionSet{false, true});
    if (!setup) return setup.error();
    // Only one pair of limits is accepted on the command line. A receptor's own limits come from
    // its row instead.
    if (Status s = CheckSingleLimits(options_); !s) return s;
    // --scenarios has no default and is not checked by CheckAssessmentOptions, so its absence is
    // reported here, naming the option with line and column 0.
    if (scenarios_.empty()) {
      return Error{"--scenarios", 0, 0, {},
                   Tr("options", "--scenarios is required: the file of scenarios "
                                 "(prediction years)")};
    }
    setup_ = std::move(*setup);
    return {};
  }

  Status ReadInputs(const Streams& streams) override {
    // Reads the scenarios file and the receptors file (options_.file) in the checked encoding.
    // Receptor defaults come from setup_, and "--barrier" is the option named when a barrier
    // default is at fault. On error, inputs_ is left as it was.
    auto inputs =
        ReadInputTables(scenarios_, options_.file,
                             ReceptorDefaultsOf(setup_, std::nullopt, "--barrier"),
                             assessment::ReceptorUse::Prediction, setup_.files.encoding, streams);
    if (!inputs) return inputs.error();
    inputs_ = std::move(*inputs);
    return {};
  }

  // Reports both inputs with how many scenarios and receptors each yielded, scenarios first.
  [[nodiscard]] std::vector<InputRows> Inputs() const override {
    return {{inputs_.read[0], inputs_.scenarios.size(), false},
            {inputs_.read[1], inputs_.receptors.size(), true}};
  }

  // Writes the whole table a part at a time. It returns TableWritten, with whether every period
  // had a level and the notes for standard error, or a failure stop.
  std::variant<TableWritten, CommandStop> WriteTable(const Streams& streams) override {
    const std::span<const Receptor> receptors = inputs_.receptors;
    const std::size_t heights = assessment::ReceptorHeights(receptors);
    // Each height gives one row per scenario. For example, 5000 heights and 3 scenarios give 15000
    // rows, checked against the workbook's limit before the output is opened or any model is run.
    if (Status fits = CheckWorkbookRows(setup_.format, heights * inputs_.scenarios.size());
        !fits) {
      return FailureStop(fits.error().what);
    }
    auto output = TableOutput::Open(streams, setup_.format, setup_.files);
    if (!output) return FailureStop(output.error().what);

    // names must outlive subjects, which refers to it and to receptors for the rest of the method.
    const std::vector<std::string> names = assessment::ScenarioNames(inputs_.scenarios);
    const tables::ScenariosAndReceptors subjects{names, receptors};
    const bool csv = setup_.format == TableFormat::Csv;
    const auto words = TableWordsOf(setup_.format);
    // Computed once from all the receptors, so the heading, every row and the notes below the
    // table share one set of columns.
    const tables::ReceptorTableColumns columns = tables::ReceptorColumnsOf(receptors);
    // Csv gets its fixed header. Text, markdown and xlsx all go through Start, Row and Finish.
    if (csv) {
      (*output)->Csv().Append(kCsvHeader);
      (*output)->Csv().Append('\n');
    } else {
      (*output)->Start(tables::ReceptorTableHeading(columns));
    }
    // Gathers from each row what the notes below the table, or the csv notes on standard error,
    // need to say.
    tables::RowNotes rowNotes(subjects);
    // Becomes true at the first period without a level and stays true.
    bool missing = false;
    Progress& progress = StartProgress(streams, heights);
    std::size_t done = 0;
    for (std::size_t first = 0; first < receptors.size();) {
      // The part runs from first up to end, chosen by NextReceptorPart with kPartHeights as its
      // budget of heights. Only that part's predictions are held in memory at one time.
      const std::size_t end = assessment::NextReceptorPart(receptors, first, kPartHeights);
      // Rows come in the order PredictReceptors yields them. Each row is written as soon as it is
      // produced.
      for (const ReceptorPrediction& row :
           assessment::PredictReceptors(inputs_.scenarios, receptors, first, end)) {
        if (csv) {
          WriteCsvRow((*output)->Csv(), subjects, row);
        } else {
          (*output)->Row(tables::ReceptorRowCells(subjects, columns, row, words));
        }
        rowNotes.Add(row);
        // A stopped, refused or no-prediction period in either day or night marks the table as not
        // all well.
        missing = missing || row.day.outcome != assessment::PeriodOutcome::Level ||
                  row.night.outcome != assessment::PeriodOutcome::Level;
      }
      // Advances first to end, which moves the outer loop to the next part, and adds each finished
      // receptor's floors to the progress count.
      for (; first < end; ++first) done += receptors[first].floors.size();
      progress.Show(done);
    }
    // The notes on periods without a level go below the table in the text formats. Finish's result
    // is not used.
    if (!csv) {
      static_cast<void>((*output)->Finish(
          tables::ReceptorTableNotes(subjects, columns, setup_.TableSite(), rowNotes, words)));
    }
    // The conditions are passed as a callable, so ReceptorConditions runs only if Complete calls
    // it.
    const Status completed = (*output)->Complete(
        [&] { return ReceptorConditions(inputs_, options_, setup_, std::nullopt); });
    if (!completed) return FailureStop(completed.error().what);
    // Csv has nowhere below the table for notes, so they are returned for standard error. The
    // other formats have already written them through Finish.
    return TableWritten{!missing,
                        csv ? rowNotes.MissingNotes(MessageWords()) : std::vector<std::string>()};
  }

 private:
  // The parsed option values, declared in Declare and checked in CheckOptions.
  AssessmentOptions options_;
  // Path of the scenarios file. It is empty when --scenarios was not given, which CheckOptions
  // refuses.
  std::string scenarios_;
  AssessmentSetup setup_;    // the options checked
  InputTables inputs_;  // the scenarios and receptors read
};

}  // namespace

// Registers the subcommand by name, with its one-line summary, its help builder and a factory that
// makes a new ReceptorsCommand on each call.
SubcommandInfo ReceptorsSubcommand() {
  return {"receptors",
          TALBRIX_TR_NOOP("cli", "the prediction table of every receptor, floor and scenario"),
          Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<ReceptorsCommand>(); }};
}

}  // namespace talbrix::cli
