// talbrix-cli map: a noise map of one scenario, a vertical section across
// the road or a plan of a road section, drawn in bands of 5 dB with the
// limit contours, and its points as CSV.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <memory>

#include "assessment_options.h"
#include "command_support.h"
#include "help_text.h"
#include "picture_options.h"
#include "subcommand.h"
#include "talbrix/formats/byte_io.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/formats/output_file.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"
#include "talbrix/plot/noise_map.h"
#include "talbrix/plot/site_map.h"

namespace talbrix::cli {
namespace {

using assessment::LevelMap;
using assessment::MapGrid;
using assessment::MapKind;
using assessment::PeriodOutcome;

// Builds the map command's help through ComposeHelp from five parts: the usage and description,
// the option rows, the closing notes, the exit-code words and two examples. A row that gives no
// words of its own always names an option whose OptionSpec already carries a shared description,
// such as --scenario, --extent or --grid. A row that gives words names an option whose spec has
// none, such as --plot or --limits, or one whose shared words don't fit a map: --excel-csv here
// speaks of the grid's CSV.
std::string Help() {
  // Static, so the rows are built once on the first call. The --height row's third element "M"
  // matches the usage's "[--height M]" rather than the option table's placeholder HR.
  static const std::vector<OptionHelp> kOptions = {
      {{&option::kSection, &option::kPlan},
       TALBRIX_TR_NOOP("help", "the kind of map (one of them is required)")},
      {{&option::kScenario}},
      {{&option::kNear, &option::kFar, &option::kRoadHeight, &option::kSourceHeight,
        &option::kRoadLength, &option::kPosition, &option::kBarrier, &option::kWavelength},
       TALBRIX_TR_NOOP("help", "the road's cross-section, as 'talbrix-cli receptors'\n"
                               "takes them (--position only for a section on a road of\n"
                               "finite length)")},
      {{&option::kExtent}},
      {{&option::kTop}},
      {{&option::kMargin}},
      {{&option::kHeight},
       TALBRIX_TR_NOOP("help", "a plan's receiver height above the ground, metres\n"
                               "(default 1.2)"), "M"},
      {{&option::kStep}},
      {{&option::kPeriod}},
      {{&option::kLimits},
       TALBRIX_TR_NOOP("help", "the limit contours to draw, dB (0 to 200): D in the day\n"
                               "panel, N in the night panel; may be repeated. Default:\n"
                               "70/55 and 60/50")},
      {{&option::kPlot},
       TALBRIX_TR_NOOP("help", "draw the map, as SVG (its text stays text) or PNG, by\n"
                               "the file's extension")},
      {{&option::kSize},
       TALBRIX_TR_NOOP("help", "the picture's size on paper: millimetres, or with a unit\n"
                               "after the height: cm, in or px (pixels at --dpi).\n"
                               "Default: 160 mm wide; a section 110 mm high with one\n"
                               "panel and 190 mm with two, a plan as high as its panels\n"
                               "need at one scale both ways. A size too small for every\n"
                               "text to stand clear is refused, naming the smallest\n"
                               "that works; the default grows to it")},
      {{&option::kDpi},
       TALBRIX_TR_NOOP("help", "dots per inch of a PNG picture, 50 to 2400 (default 300)")},
      {{&option::kGrid}},
      {{&option::kExcelCsv},
       TALBRIX_TR_NOOP("help", "start the grid's CSV with a UTF-8 byte order mark for\n"
                               "Excel")},
      {{&option::kEncoding}},
      {{&option::kHelp}},
  };
  // One example of each kind of map, both reading examples/years.csv; the plan example writes its
  // grid too.
  static constexpr std::string_view kExamples[] = {
      "talbrix-cli map --section --scenario \"远期 2041\" --near 5.25 --far 5.25 --road-height 2 --barrier 12/3.5 --plot section.png examples/years.csv",
      "talbrix-cli map --plan --scenario \"远期 2041\" --near 5.25 --far 5.25 --road-length 1000 --plot plan.png --grid plan.csv examples/years.csv",
  };
  // The usage gives the two forms side by side: --road-length is required only for a plan, while a
  // section takes it optionally together with --position.
  return ComposeHelp(Tr("help", R"(Usage: talbrix-cli map --section --scenario ID --near A --far B
         [--road-height E] [--source-height HS] [--road-length L --position S]
         [--barrier X/H] [--wavelength W] [--extent M] [--top M] [--step M]
         [--period day|night|both] [--limits DAY/NIGHT]...
         [--plot FILE.png|FILE.svg [--size WxH] [--dpi N]]
         [--grid FILE.csv [--excel-csv]] [--encoding utf-8|gbk] [YEARS.csv|-]
       talbrix-cli map --plan --scenario ID --near A --far B --road-length L
         [--road-height E] [--source-height HS] [--barrier X/H]
         [--wavelength W] [--extent M] [--margin M] [--height M] [--step M]
         [--period day|night|both] [--limits DAY/NIGHT]...
         [--plot FILE.png|FILE.svg [--size WxH] [--dpi N]]
         [--grid FILE.csv [--excel-csv]] [--encoding utf-8|gbk] [YEARS.csv|-]

The noise maps of an assessment report: the levels of one scenario on a
regular grid of receivers, drawn in bands of 5 dB in the colours noise maps
conventionally use (below 35 dB to 80 dB and above), with the limit
contours as labelled lines, the road, its embankment and the barrier drawn
to the grid's scale, a legend of the bands, axes in metres and a Chinese
title naming the scenario, the periods and the model.

YEARS.csv holds the scenarios in the columns of 'talbrix-cli run' (see its
--help), one per row, in UTF-8 or GBK as for 'run'; "-" or no file reads
standard input. Every point of
the map is one receiver, run exactly as 'talbrix-cli receptors' runs a
receptor at that distance, height and position (see its --help for how the
cross-section's texts are worked out): a map's level and the receptor
table's contribution there are the same number.

A vertical section (--section) stands across the road. Its receivers lie at
the distances D = k x STEP (k a whole number) beyond the near lane's centre
line (D > A) up to --extent, and at the heights k x STEP from the ground (0)
up to --top. A receiver between the near lane and the barrier (D <= X)
stands in front of it and is computed without it. The road is drawn from
the far lane's centre line to the near lane's (the road the model sees),
on its embankment, with the sources at the lanes' centre lines; the
barrier from the ground to its top. The height may be drawn at a larger
scale than the distance; the subtitle then says by how much.

A plan (--plan) lies over a road section of length L (--road-length, from
its start at 0 to its end at L). Its receivers stand at --height above the
ground, at the positions k x STEP along the road from --margin before its
start to --margin after its end, and at k x STEP across the road out to
--extent on both sides: y > 0 on the near lanes' side (the receiver at
distance y), y < 0 on the far lanes' side (at distance -y, seeing the lanes
swapped: --far as its near lane). Points inside the road (-B <= y <= A)
stay blank. Each receiver's sight angle jj follows from its position as in
'receptors'. The barrier stands on the near side along the whole section;
the far side's receivers and those in front of it are computed without it.
The plan keeps one scale both ways.
)"),
                     kOptions, Tr("help", R"(At least one of --plot and --grid is required. Both files are written whole
and put in place together: when either cannot be written, neither is
replaced. Nothing goes to standard output. A PNG has at most 8192 x 8192
pixels; a larger picture is refused before anything is computed.

A period that carries exactly 300 veh/h has no prediction: its panel is
left blank and says so, and the grid's cells say "no prediction", never a
number.
)"),
                     {.allWell = TALBRIX_TR_NOOP("help", "every point has a level in both periods"),
                      .incomplete = TALBRIX_TR_NOOP(
                          "help",
                          "some period has no prediction, or some run was stopped or refused "
                          "(standard error says which)"),
                      .usageErrors = TALBRIX_TR_NOOP(
                          "help", "such as a step that gives too many points"),
                      .unwritten = TALBRIX_TR_NOOP("help", "a file")},
                     kExamples);
}

// The outcome of Check: everything Run needs once the raw option texts have been checked, so
// nothing after Check reads the parser's members except through it.
struct MapSetup {
  MapKind kind = MapKind::Section;
  std::string scenario;
  // Both periods are on when --period is empty or "both"; "day" or "night" turns the other one off
  // in Check, and NoiseMapOf then draws a single panel.
  bool day = true, night = true;
  AssessmentSetup assessment;
  // The grid's fields keep MapGrid's own defaults unless an option sets them; CheckGrid sets the
  // step per kind before reading --step.
  MapGrid grid;
  PictureSetup picture;
  // Empty when --grid was not given; WriteOutputs then gets a null grid file.
  std::string gridFile;
  bool excelCsv = false;  // the grid's CSV starts with a byte order mark
};

// The map's options that a kind of map does not take.
struct KindOption {
  // The option's name as typed, used in the refusal message.
  std::string_view option;
  // Points at the command member that holds the option's raw text; a non-empty text means the
  // option was given.
  const std::string* text;
  MapKind kind;  // the kind that takes it
};

// The grid's quantities (CheckMap's inputs) and the site's, as options.
Error MapOptionError(const Error& error, MapKind kind) {
  // An error about a grid quantity is named by its option alone: error.input "step" becomes input
  // "--step" with the message "--step: " followed by the error's words.
  for (const std::string_view quantity : {"extent", "top", "margin", "step"}) {
    if (error.input == quantity) {
      return Error{"--" + error.input, 0, 0, {},
                   Tr("options", "%1: %2").Arg("--" + error.input).Arg(error.what)};
    }
  }
  // The checked receiver stands at the extent, at the top or plan height.
  auto names = SiteOptionNames("--extent");
  // Only the height's name depends on the kind: a height error in a section names --top, and in a
  // plan it names --height.
  names[static_cast<std::size_t>(assessment::SiteQuantity::Height)] =
      kind == MapKind::Section ? "--top" : "--height";
  // Any error that is not about a grid quantity is worded by OptionSiteError against these site
  // option names.
  return OptionSiteError(error, names);
}

// The map to draw, without its panels' levels when `map` is null (for the
// picture's default size before any run).
plot::NoiseMap NoiseMapOf(const LevelMap* map, const MapSetup& setup, const std::string& name) {
  // The site drawing comes first and each panel is added after it, in day-then-night order, so
  // --period night gives a one-panel map.
  plot::NoiseMap out = plot::SiteMap(setup.kind, setup.assessment.Site(), setup.grid, name);
  for (const auto& [wanted, period] :
       {std::pair{setup.day, Period::Day}, std::pair{setup.night, Period::Night}}) {
    if (!wanted) continue;
    // Without levels, PeriodPanelBeforeRun still gives a panel with its limits, so Check can ask
    // for a default picture size before anything is computed. CheckPicturePage and WriteOutputs
    // call this same function with the computed map.
    out.panels.push_back(map != nullptr
                             ? plot::PeriodPanel(*map, period, setup.assessment.limits)
                             : plot::PeriodPanelBeforeRun(period, setup.assessment.limits));
  }
  return out;
}

// One CSV cell. A point without a receiver reads "inside road". A point with a level gets
// FormatFixed1's one decimal. Otherwise the cell holds the outcome's English words, whatever the
// user's language, so the CSV's words stay the same on every system.
std::string GridCell(const assessment::MapPoint& point, Period period) {
  if (!point.receiver) return "inside road";
  if (const auto level = point.Level(period)) return FormatFixed1(*level);
  return tables::OutcomeWords(point.Outcome(period), tables::TableWords::English);
}

// Writes one line per point, row by row in the order of map.ys, with the points of a row in the
// order of map.xs. With xs {0, 5} and ys {-10, -5} the lines start "0,-10", "5,-10", "0,-5",
// "5,-5". Coordinates go through FormatDouble rather than one decimal, so they read as the
// receivers were placed.
void WriteGridCsv(formats::OutputBuffer& out, const LevelMap& map, bool excelCsv) {
  // The byte order mark has to come before the header line for Excel to see it.
  if (excelCsv) out.Append(kExcelCsvStart);
  // The header depends on the kind: a section's columns are distance and height, a plan's are x
  // and y.
  out.Append(map.kind == MapKind::Section ? "distance,height,day,night\n" : "x,y,day,night\n");
  for (std::size_t r = 0; r < map.ys.size(); ++r) {
    const std::string y = FormatDouble(map.ys[r]);
    for (std::size_t c = 0; c < map.xs.size(); ++c) {
      const assessment::MapPoint& point = map.At(c, r);
      out.Append(FormatDouble(map.xs[c]) + "," + y + "," + GridCell(point, Period::Day) + "," +
                 GridCell(point, Period::Night) + "\n");
    }
  }
  // The buffer is flushed here, before WriteOutputs commits the file together with the picture.
  out.Flush();
}

// What standard error says of the points without a level; empty when
// every point has one in both periods.
std::vector<std::string> MissingNotes(const LevelMap& map) {
  // Gives at most one note for the first stopped or refused point, plus one note per period that
  // has any point without a prediction. Run turns any note into ExitCode::Incomplete.
  std::vector<std::string> notes;
  if (const auto& failure = map.failure) {
    // A Stopped status picks the "stopped" words; every other failure status is worded as
    // "refused".
    const bool stopped = failure->status == RunStatus::Stopped;
    const TrText where =
        map.kind == MapKind::Section
            ? (stopped ? Tr("map", "stopped first at distance %1 m, height %2 m: %3")
                       : Tr("map", "refused first at distance %1 m, height %2 m: %3"))
            : (stopped ? Tr("map", "stopped first at x %1 m, y %2 m: %3")
                       : Tr("map", "refused first at x %1 m, y %2 m: %3"));
    // The failing point's coordinates go through FormatDouble, as the grid's CSV writes them, so
    // the point can be found in the CSV.
    notes.push_back(TrText(where)
                        .Arg(FormatDouble(failure->x))
                        .Arg(FormatDouble(failure->y))
                        .Arg(failure->reason));
  }
  for (const Period period : {Period::Day, Period::Night}) {
    // A single point without a prediction is enough for the note, and a period with many such
    // points still gives only one note.
    const bool busy = std::any_of(map.points.begin(), map.points.end(), [period](const auto& point) {
      return point.Outcome(period) == PeriodOutcome::NoPrediction;
    });
    if (!busy) continue;
    const std::string statement = assessment::NoPredictionStatement(period, false);
    notes.push_back(period == Period::Day
                        ? Tr("map", "no day prediction: %1").Arg(statement).Str()
                        : Tr("map", "no night prediction: %1").Arg(statement).Str());
  }
  return notes;
}

// Declare binds the parser to the raw members. Run then calls Check to turn them into a MapSetup,
// reads the scenario file, finds the scenario and opens the outputs. After that it computes the
// map, checks the page, writes both files and reports the notes. Check reads app_, so Declare must
// run before Run.
class MapCommand final : public Subcommand {
 public:
  void Declare(CLI::App& app) override {
    // Kept so that Check can count options declared by the shared assessment options that map
    // refuses (--background, --format, --output).
    app_ = &app;
    // The same SiteOptionSet goes to CheckAssessmentOptions in Check, so the options declared and
    // the options checked agree.
    options_.Declare(app, SiteOptionSet{false, true});
    AddFlag(app, option::kSection, section_);
    AddFlag(app, option::kPlan, plan_);
    AddOption(app, option::kScenario, scenario_);
    AddOption(app, option::kPeriod, period_);
    AddOption(app, option::kExtent, extent_);
    AddOption(app, option::kTop, top_);
    AddOption(app, option::kMargin, margin_);
    AddOption(app, option::kHeight, height_);
    AddOption(app, option::kStep, step_);
    AddOption(app, option::kGrid, grid_);
    picture_.Declare(app);
  }

  // Usage mistakes are caught before the scenario file is read. A missing scenario, an output that
  // cannot be opened and a refused map all stop the command before anything is written.
  ExitCode Run(const Streams& streams) override {
    auto setup = Check();
    if (!setup) return UsageError(streams, "map", setup.error().what);
    const auto file =
        ReadScenarioFile(options_.file, setup->assessment.files.encoding, streams);
    if (!file) {
      ReportProblem(streams, "map", DescribeProblem(file.error()));
      return ExitCode::Failure;
    }
    NoteEncoding(streams, "map", file->read.name, file->read.detectedGb18030);
    const std::vector<assessment::Scenario>* scenarios = &file->scenarios;
    // A row matches by its id or by the name ScenarioName gives it at its index, such as the "方案
    // N" form --scenario's help names for a row without an id. The first match wins, so with a
    // duplicate id the earlier row is mapped.
    std::size_t index = 0;
    while (index < scenarios->size() &&
           (*scenarios)[index].id != setup->scenario &&
           assessment::ScenarioName((*scenarios)[index].id, index) != setup->scenario) {
      ++index;
    }
    // The scenario was not found, which is reported as a usage error naming both the file and the
    // id.
    if (index == scenarios->size()) {
      return UsageError(streams, "map",
                        Tr("map", "--scenario: no scenario of '%1' has the id '%2'")
                            .Arg(options_.file)
                            .Arg(setup->scenario));
    }
    const assessment::Scenario& scenario = (*scenarios)[index];
    // The files before the computation: a folder that is not there shows
    // at once.
    std::unique_ptr<formats::OutputFile> plot, grid;
    // Each requested output is opened in turn and an empty path is skipped. The first failure ends
    // the command with Failure before the map is computed.
    for (const auto& [path, output] : {std::pair{&setup->picture.path, &plot},
                                       std::pair{&setup->gridFile, &grid}}) {
      if (path->empty()) continue;
      auto opened = formats::OutputFile::Open(*path);
      if (!opened) {
        ReportProblem(streams, "map", opened.error().what);
        return ExitCode::Failure;
      }
      *output = std::move(*opened);
    }
    // The scenario's name goes into the picture's title and into the page check, which need the
    // same name.
    const std::string name = assessment::ScenarioName(scenario.id, index);
    const assessment::Site site = setup->assessment.Site();
    // ComputeMap can still refuse the grid or the site; MapOptionError words that refusal with the
    // option names the user typed.
    auto map = assessment::ComputeMap(setup->kind, scenario, site, setup->assessment.position,
                                      setup->grid);
    if (!map) return UsageError(streams, "map", MapOptionError(map.error(), setup->kind).what);
    // Check sized the picture without levels. This second check, made with the levels, can still
    // refuse --size, after the run but before any file is written.
    if (const Status fits = CheckPicturePage(&*map, *setup, name); !fits) {
      return UsageError(streams, "map", fits.error().what);
    }
    if (!WriteOutputs(streams, *map, *setup, name, plot.get(), grid.get())) {
      return ExitCode::Failure;
    }
    const std::vector<std::string> notes = MissingNotes(*map);
    for (const std::string& note : notes) ReportProblem(streams, "map", note);
    // A map with points missing still has its files written; only the exit code and the notes on
    // standard error tell the difference.
    return notes.empty() ? ExitCode::Ok : ExitCode::Incomplete;
  }

 private:
  // Whether the page of --size holds the map of `map`, its contours'
  // labels included (which is why the levels come first).
  Status CheckPicturePage(const LevelMap* map, const MapSetup& setup,
                          const std::string& name) const {
    // Without --plot there is no page to fit, so the check succeeds.
    if (setup.picture.path.empty()) return {};
    const PictureFonts fonts;
    return CheckPictureFits(picture_,
                            plot::CheckMapPage(NoiseMapOf(map, setup, name), setup.picture.format));
  }

  // The picture and the grid, each complete before either is put in place;
  // false after saying why one of them could not be written.
  static bool WriteOutputs(const Streams& streams, const LevelMap& map, const MapSetup& setup,
                           const std::string& name, formats::OutputFile* plot,
                           formats::OutputFile* grid) {
    // Collects only the outputs that were written completely. A drawing failure returns before the
    // grid is written, and nothing is committed.
    std::vector<formats::OutputFile*> files;
    if (plot != nullptr) {
      const plot::NoiseMap drawn = NoiseMapOf(&map, setup, name);
      // DrawPicture is handed the rendering to run, in the format setup.picture.format holds.
      if (const Status drawnOut = DrawPicture(
              *plot, [&] { return plot::RenderNoiseMap(drawn, setup.picture.format); });
          !drawnOut) {
        ReportProblem(streams, "map", drawnOut.error().what);
        return false;
      }
      files.push_back(plot);
    }
    if (grid != nullptr) {
      formats::OutputBuffer out(*grid);
      WriteGridCsv(out, map, setup.excelCsv);
      files.push_back(grid);
    }
    // The picture and the grid are committed in one call, so either both files are replaced or
    // neither is.
    if (const Status committed = formats::CommitTogether(files); !committed) {
      ReportProblem(streams, "map", committed.error().what);
      return false;
    }
    return true;
  }

  // Checks the options in a fixed order and returns the first error. The order is kind, scenario,
  // period, refused options, assessment options, grid, picture, outputs, then --excel-csv and the
  // two paths. The grid is checked before the picture because the default size needs setup.grid.
  Result<MapSetup> Check() const {
    MapSetup setup;
    // Both flags set, or neither, is refused: exactly one kind of map is taken.
    if (section_ == plan_) {
      return Error{"--section", 0, 0, {},
                   Tr("map", "give one of --section and --plan: the kind of map")};
    }
    setup.kind = section_ ? MapKind::Section : MapKind::Plan;
    if (scenario_.empty()) {
      return Error{"--scenario", 0, 0, {},
                   Tr("map", "--scenario is required: the id of the scenario to map")};
    }
    setup.scenario = scenario_;
    // An empty --period and "both" keep MapSetup's two panels.
    if (period_ == "day" || period_ == "night") {
      setup.day = period_ == "day";
      setup.night = !setup.day;
    } else if (!period_.empty() && period_ != "both") {
      return Error{"--period", 0, 0, {},
                   Tr("map", "--period needs day, night or both; got '%1'").Arg(period_)};
    }
    // These options belong to the shared assessment options; map refuses any use of them, since a
    // count of occurrences above zero is enough.
    for (const std::string_view option : {"--background", "--format"}) {
      if (app_->count(std::string(option)) > 0) {
        return Error{std::string(option), 0, 0, {},
                     Tr("map", "%1 is not taken by map: it draws the road's contribution")
                         .Arg(option)};
      }
    }
    if (app_->count("--output") > 0) {
      return Error{"--output", 0, 0, {},
                   Tr("map", "--output is not taken by map: its files are --plot and --grid")};
    }
    // --excel-csv goes with the grid's CSV here, not with a --format.
    AssessmentOptions checked = options_;
    // Cleared only in the copy, so that CheckAssessmentOptions does not treat --excel-csv as part
    // of a --format; the flag given is read from options_ further down.
    checked.files.excelCsv = false;
    auto assessment = CheckAssessmentOptions(checked, kDefaultLimits, SiteOptionSet{false, true});
    if (!assessment) return assessment.error();
    setup.assessment = *assessment;
    if (Status s = CheckGrid(setup); !s) return s.error();
    // The default size comes from this kind's map, without levels, and its panels for the chosen
    // periods, so a section with one period and one with two get different defaults.
    auto picture = CheckPictureOptions(picture_, plot::DefaultMapSize(NoiseMapOf(nullptr, setup, {})));
    if (!picture) return picture.error();
    setup.picture = *picture;
    setup.gridFile = grid_;
    if (setup.picture.path.empty() && setup.gridFile.empty()) {
      return Error{"--plot", 0, 0, {},
                   Tr("map", "give --plot, --grid or both: the map has nowhere to go")};
    }
    setup.excelCsv = options_.files.excelCsv;
    // --excel-csv only changes the grid's CSV, so without --grid it is refused.
    if (setup.excelCsv && setup.gridFile.empty()) {
      return Error{"--excel-csv", 0, 0, {}, Tr("map", "--excel-csv goes with --grid")};
    }
    // The two paths are checked against each other only when both are given, as the two files are
    // committed together.
    if (!setup.picture.path.empty() && !setup.gridFile.empty()) {
      const std::array<NamedOutput, 2> outputs = {NamedOutput{"--plot", setup.picture.path},
                                                  NamedOutput{"--grid", setup.gridFile}};
      if (Status s = CheckDistinctOutputs(outputs); !s) return s.error();
    }
    return setup;
  }

  // The grid's options: numbers, each for its kind of map, and the map as
  // CheckMap takes it.
  Status CheckGrid(MapSetup& setup) const {
    // An option given for the other kind of map is refused before any number is read; --position
    // gets its own message, as a plan's receivers lie all along the road.
    const bool section = setup.kind == MapKind::Section;
    for (const KindOption& o : {KindOption{"--top", &top_, MapKind::Section},
                                KindOption{"--margin", &margin_, MapKind::Plan},
                                KindOption{"--height", &height_, MapKind::Plan},
                                KindOption{"--position", &options_.position, MapKind::Section}}) {
      if (!o.text->empty() && o.kind != setup.kind) {
        return Error{std::string(o.option), 0, 0, {},
                     (o.option == "--position"
                          ? Tr("map", "%1 is for a section: a plan's receivers stand all along "
                                      "the road")
                          : section ? Tr("map", "%1 is for a plan")
                                    : Tr("map", "%1 is for a section"))
                         .Arg(o.option)};
      }
    }
    // Set before the numbers are read, so that --step replaces the default of its kind.
    setup.grid.step = section ? assessment::kDefaultSectionStep : assessment::kDefaultPlanStep;
    // Ties each option's text to the grid field it sets, by reference; an empty text leaves that
    // field as it is.
    struct Number {
      std::string_view option;
      const std::string& text;
      double& value;
    };
    for (const Number& n : {Number{"--extent", extent_, setup.grid.extent},
                            Number{"--top", top_, setup.grid.top},
                            Number{"--margin", margin_, setup.grid.margin},
                            Number{"--height", height_, setup.grid.height},
                            Number{"--step", step_, setup.grid.step}}) {
      if (n.text.empty()) continue;
      // Only the form of the number is checked here; its range is left to CheckMap below.
      const auto value = DecimalOption(n.text);
      if (!value) {
        return Error{std::string(n.option), 0, 0, {},
                     Tr("options", "%1 needs a length in metres; got '%2'")
                         .Arg(n.option)
                         .Arg(n.text)};
      }
      n.value = *value;
    }
    // The grid is checked against the kind, the site and the position, the same inputs ComputeMap
    // takes later, and its error is worded by MapOptionError.
    if (Status s = assessment::CheckMap(setup.kind, setup.assessment.Site(), setup.assessment.position,
                                        setup.grid);
        !s) {
      return MapOptionError(s.error(), setup.kind);
    }
    return {};
  }

  // Null until Declare runs; Check dereferences it.
  CLI::App* app_ = nullptr;
  AssessmentOptions options_;
  bool section_ = false, plan_ = false;
  // The raw option texts, empty when an option is not given; CheckGrid uses that emptiness to tell
  // an option given from one left to its default.
  std::string scenario_, period_, extent_, top_, margin_, height_, step_, grid_;
  PictureOptions picture_;
};

}  // namespace

// Registers the subcommand by its name, a one-line summary for the command list, its help and a
// factory that makes a new MapCommand each time it is called.
SubcommandInfo MapSubcommand() {
  return {"map", TALBRIX_TR_NOOP("cli", "a noise map: a vertical section or a plan of a road section"),
          Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<MapCommand>(); }};
}

}  // namespace talbrix::cli
