// talbrix-cli profile: day and night levels of every scenario at a list of
// distances from the road centre line, as a table and as a chart.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "assessment_options.h"
#include "command_support.h"
#include "help_text.h"
#include "picture_options.h"
#include "subcommand.h"
#include "table_command.h"
#include "workbook_conditions.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"
#include "talbrix/plot/profile_chart.h"

namespace talbrix::cli {
namespace {

using assessment::PointResult;
using assessment::Scenario;

// Builds the subcommand's help; the static tables are initialised on the first call and reused
// afterwards. ComposeHelp joins the usage text, the option entries, a closing note on formats and
// the chart, three exit-status phrases and the examples.
std::string Help() {
  static const std::vector<OptionHelp> kOptions = {
      {{&option::kNear}},
      {{&option::kFar},
       TALBRIX_TR_NOOP("help", "metres from the road centre line to the centre line of\n"
                               "the far lane (required)")},
      {{&option::kDistances}},
      {{&option::kHeight},
       TALBRIX_TR_NOOP("help", "the receivers' height above their ground, metres: rj and\n"
                               "ry become slant distances,\n"
                               "  rj = sqrt((D - A)^2 + dz^2), ry = sqrt((D + B)^2 + dz^2)\n"
                               "with dz = HR - (E + HS), and hm = (E + HS + HR) / 2")},
      {{&option::kRoadHeight},
       TALBRIX_TR_NOOP("help", "the road surface above the receivers' ground, metres (an\n"
                               "embankment; default 0); needs --height. A cutting (below\n"
                               "0) is refused: its edge would act as a barrier")},
      {{&option::kSourceHeight},
       TALBRIX_TR_NOOP("help", "the source above the road surface, metres (default\n"
                               "0.5); needs --height")},
      {{&option::kRoadLength},
       TALBRIX_TR_NOOP("help", "a road of finite length L metres; needs --position")},
      {{&option::kPosition},
       TALBRIX_TR_NOOP("help", "the receivers' position along the road, metres from one\n"
                               "end: jj = (atan((L - S) / D) + atan(S / D)) x 180 / pi")},
      {{&option::kBarrier},
       TALBRIX_TR_NOOP("help", "a barrier X metres from the road centre line, its top H\n"
                               "metres above the road surface: the path difference scc\n"
                               "and the zone from the cross-section, the barrier\n"
                               "selector on")},
      {{&option::kWavelength},
       TALBRIX_TR_NOOP("help", "the barrier's wavelength, metres (default 0.68: 500 Hz);\n"
                               "needs --barrier")},
      {{&option::kBackground},
       TALBRIX_TR_NOOP("help", "background levels by day and night, each from 0 to\n"
                               "200 dB: adds the levels\n"
                               "with background, 10 lg(10^(0.1 L) + 10^(0.1 Lb)) to 0.1 dB")},
      {{&option::kLimits},
       TALBRIX_TR_NOOP("help", "limit lines to draw in the chart, dB (0 to 200); may be\n"
                               "repeated")},
      {{&option::kFormat},
       TALBRIX_TR_NOOP("help", "text (default): a table with distances down and the\n"
                               "scenarios' day and night levels across, Chinese headings;\n"
                               "markdown: the same as a Markdown table;\n"
                               "csv: one line per scenario and distance, with the columns\n"
                               "id,distance,rj,ry,d,day,night and, with --background,\n"
                               "day_with_background,night_with_background; with\n"
                               "--height, --road-length or --barrier the texts the model\n"
                               "read for hm,jj,barrier,zone,scc follow d;\n"
                               "xlsx: an Excel workbook (needs --output) with the table\n"
                               "on one sheet, numbers stored as numbers, and the inputs\n"
                               "on another")},
      {{&option::kOutput}},
      {{&option::kExcelCsv}},
      {{&option::kEncoding}},
      {{&option::kPlot},
       TALBRIX_TR_NOOP("help", "also draw the levels against distance with the limit\n"
                               "lines, as SVG or PNG by the file's extension; every\n"
                               "scenario keeps its own colour and marker, day curves are\n"
                               "solid and night curves dashed, and the legend says which\n"
                               "periods have no level")},
      {{&option::kSize},
       TALBRIX_TR_NOOP("help", "the chart's size on paper: millimetres, or with a unit\n"
                               "after the height: cm, in or px (pixels at --dpi), such\n"
                               "as 160x100 (the default), 16x10cm or 1920x1200px; text\n"
                               "keeps its printed size (6 to 11 pt), and a size too\n"
                               "small for every text to stand clear is refused, naming\n"
                               "the smallest that works")},
      {{&option::kDpi},
       TALBRIX_TR_NOOP("help", "dots per inch of a PNG chart, 50 to 2400 (default 300);\n"
                               "an SVG chart keeps its text as text and states its size\n"
                               "as asked")},
      {{&option::kHelp}},
  };
  // Each example is a complete command line; the xlsx one carries --output because that format
  // needs it.
  static constexpr std::string_view kExamples[] = {
      "talbrix-cli profile --near 5.25 --far 5.25 --plot levels.svg years.csv",
      "talbrix-cli profile --near 5.25 --far 5.25 --format xlsx --output levels.xlsx years.csv",
  };
  return ComposeHelp(Tr("help", R"(Usage: talbrix-cli profile --near A --far B [--distances LIST]
         [--height HR [--road-height E] [--source-height HS]]
         [--road-length L --position S] [--barrier X/H [--wavelength W]]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]...
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [--plot FILE.svg|FILE.png] [--size WxH] [--dpi N]
         [FILE|-]

Day and night levels of every scenario at a list of distances from the road
centre line: the noise-versus-distance table of an assessment report.

Each data row of the input is one scenario (for example one prediction year,
named by its id), in the columns of 'talbrix-cli run' and in the same
encodings, UTF-8 or GBK (see its --help); missing columns take the window's
start-up values (a header of up to 1024 cells, rows of up to 16 MiB). For
every scenario and every distance D the model runs once, on a fresh model
state, exactly as the window runs it, with
  rj = D - A   (receiver to the centre line of the near lane)
  ry = D + B   (receiver to the centre line of the far lane)
  d  = sqrt(rj x ry) to one decimal, as the window derives it
whatever the file says for rj, ry and d. The receivers then stand at the
source's height and the scenarios keep their own hm, jj and barrier inputs.
The cross-section options below place them instead as 'talbrix-cli
receptors --help' describes: each option changes only what it says.
)"),
                     kOptions, Tr("help", R"(
The text, Markdown and xlsx tables show every level and distance with
exactly one decimal (69.0); csv writes levels as the result list writes
them (69), distances as given. A period that carries
exactly 300 veh/h has no prediction: its cells say "no prediction" (in the
text formats "无预测值"), never a number. A run that is stopped or refused
shows "stopped" or "refused" in its cells. The text formats explain each
once per scenario below the table; csv notes them on standard error. The
chart is drawn before the table is written: when it cannot be written, no
table is, and when the table cannot be written, the chart's file is not
replaced either. A PNG chart has at most 8192 x 8192 pixels.
)"),
                     {.allWell = TALBRIX_TR_NOOP("help", "every level is a prediction"),
                      .usageErrors = TALBRIX_TR_NOOP(
                          "help", "such as a missing --near or a distance inside the road"),
                      .unwritten = TALBRIX_TR_NOOP("help", "output or a chart")},
                     kExamples);
}


// Everything Check derives from the options, stored by CheckOptions for the later steps.
struct ProfileSetup {
  AssessmentSetup assessment;
  // The distances are also free of duplicates, and each one has passed assessment::CheckSite.
  std::vector<double> distances;  // ascending, beyond the near lane
  PictureSetup picture;           // the chart, when asked for
};

// Writes one CSV line per scenario and distance, in scenario order and then in the order of that
// scenario's points: 2 scenarios at 3 distances give a header and 6 lines. The optional header
// groups and each line's optional cells follow the same two tests, SiteGiven and background, so
// every line has as many cells as the header. The words are English whatever the format.
void WriteCsv(formats::OutputBuffer& out, std::span<const Scenario> scenarios,
              const tables::ProfileLevels& profile, const AssessmentSetup& o) {
  constexpr auto kWords = tables::TableWords::English;
  out.Append("id,distance,rj,ry,d");
  // The other texts a site decides, only when options moved the receivers.
  if (o.SiteGiven()) out.Append(",hm,jj,barrier,zone,scc");
  out.Append(",day,night");
  if (o.background) out.Append(",day_with_background,night_with_background");
  out.Append('\n');
  for (std::size_t s = 0; s < profile.points.size(); ++s) {
    for (const PointResult& point : profile.points[s]) {
      // The id opens the line with no comma before it; every later cell is preceded by one.
      formats::AppendCsvCell(out, scenarios[s].id);
      // profile.points runs in step with scenarios, so points[s] holds the results of
      // scenarios[s].
      std::vector<std::string> cells = {FormatDouble(point.distance), point.rj, point.ry, point.d};
      if (o.SiteGiven()) {
        cells.insert(cells.end(), {point.hm, point.jj, std::to_string(point.barrier),
                                   std::to_string(point.zone), point.scc});
      }
      cells.push_back(tables::PointLevelCell(point, Period::Day, kWords).text);
      cells.push_back(tables::PointLevelCell(point, Period::Night, kWords).text);
      for (const std::string& cell : cells) {
        out.Append(',');
        formats::AppendCsvCell(out, cell);
      }
      // These two cells are appended as produced, without going through AppendCsvCell like the
      // cells above.
      if (o.background) {
        for (const auto& [period, level] : {std::pair{Period::Day, o.background->day},
                                            std::pair{Period::Night, o.background->night}}) {
          out.Append(',');
          out.Append(tables::PointWithBackgroundCell(point, period, level, kWords).text);
        }
      }
      out.Append('\n');
    }
  }
}

// Runs the profile subcommand through TableCommand's steps. CheckOptions stores the checked setup.
// ReadInputs reads the scenarios with the encoding from that setup, so it depends on CheckOptions
// having run. WriteTable runs the model, draws the chart and writes the table.
class ProfileCommand final : public TableCommand {
 public:
  ProfileCommand() : TableCommand("profile") {}

  // Declares the assessment options, --distances and the picture options on the same app.
  void Declare(CLI::App& app) override {
    options_.Declare(app);
    AddOption(app, option::kDistances, distances_);
    picture_.Declare(app);
  }

 private:
  // setup_ is replaced only when every check passes; on failure it keeps its previous value.
  Status CheckOptions() override {
    auto setup = Check();
    if (!setup) return setup.error();
    setup_ = std::move(*setup);
    return {};
  }

  // file_ keeps the parsed scenarios for WriteTable.
  Status ReadInputs(const Streams& streams) override {
    auto file = ReadScenarioFile(options_.file, setup_.assessment.files.encoding, streams);
    if (!file) return file.error();
    file_ = std::move(*file);
    return {};
  }

  // A single input: the rows read and the number of scenarios they gave.
  [[nodiscard]] std::vector<InputRows> Inputs() const override {
    return {{file_.read, file_.scenarios.size(), false}};
  }

  // The order matters. The size cap and the opening of the chart file come before any model run.
  // The chart is checked and drawn before the table, and the table is written only after the chart
  // has succeeded.
  std::variant<TableWritten, CommandStop> WriteTable(const Streams& streams) override {
    const AssessmentSetup& o = setup_.assessment;
    const std::vector<assessment::Scenario>& scenarios = file_.scenarios;
    // Every scenario runs at every distance, so the counts multiply: 40 scenarios at 10 distances
    // make 400 points, refused as a usage error when that exceeds kMaxProfilePoints.
    if (const std::size_t points = scenarios.size() * setup_.distances.size();
        points > tables::kMaxProfilePoints) {
      return UsageStop(Tr("profile", "--distances: %1 distances for %2 scenarios make %3 points; "
                                     "a profile has at most %4")
                           .Arg(setup_.distances.size())
                           .Arg(scenarios.size())
                           .Arg(points)
                           .Arg(tables::kMaxProfilePoints));
    }
    // plot stays null without --plot, which skips the chart block below.
    std::unique_ptr<formats::OutputFile> plot;
    if (!setup_.picture.path.empty()) {
      auto opened = formats::OutputFile::Open(setup_.picture.path);
      if (!opened) return FailureStop(opened.error().what);
      plot = std::move(*opened);
    }

    const std::vector<std::string> names = assessment::ScenarioNames(scenarios);
    // The distances are fixed here; the model run next fills points with one vector per scenario.
    tables::ProfileLevels profile{setup_.distances, {}};
    // Check() has placed every receiver: none is refused for its place.
    profile.points =
        *assessment::RunAtDistances(scenarios, o.Site(), o.ReceiverAt(0), setup_.distances);
    // allPredicted stays true only when every point of every scenario has both a day and a night
    // level; it becomes the first field of TableWritten.
    bool allPredicted = true;
    for (const auto& points : profile.points) {
      for (const PointResult& point : points) {
        allPredicted = allPredicted && point.Level(Period::Day) && point.Level(Period::Night);
      }
    }

    // The chart first: a table must not go out when its chart could not.
    std::vector<formats::OutputFile*> alongside;
    if (plot) {
      const plot::Chart chart = plot::ProfileChart(names, profile, o.limits);
      // fonts is held across both the page check and the drawing; DrawPicture's own PictureFonts
      // then finds this application and makes no second one.
      const PictureFonts fonts;
      // A page too small for the chart comes from the user's choice of size, hence a usage stop; a
      // failure to draw or write the chart is a failure stop instead.
      if (const Status fits = CheckPictureFits(
              picture_, plot::CheckChartPage(chart, setup_.picture.format));
          !fits) {
        return UsageStop(fits.error().what);
      }
      if (const Status drawn = DrawPicture(
              *plot, [&] { return plot::RenderChart(chart, setup_.picture.format); });
          !drawn) {
        return FailureStop(drawn.error().what);
      }
      // The drawn chart file goes to WriteTableOutput along with the table's outputs, so the two
      // are put in place together.
      alongside.push_back(plot.get());
    }
    // Runs only when WriteTableOutput asks for it: the distances are joined with commas and added
    // as one extra row of the site conditions.
    const auto describeInputs = [&] {
      std::string distances;
      for (const double d : setup_.distances) {
        distances += (distances.empty() ? "" : ",") + FormatDouble(d);
      }
      return OptionSiteConditions(file_, options_, o,
                                  {{"预测点距道路中心线（m）", tables::TableCell(distances)}});
    };
    // WriteTableOutput receives both a CSV writer and a table builder and uses whichever the
    // format calls for.
    const TableFormat format = o.format;
    if (const Status written = WriteTableOutput(
            streams, format, o.files,
            [&](formats::OutputBuffer& out) { WriteCsv(out, scenarios, profile, o); },
            [&] {
              return tables::ProfileTable(names, profile, o.TableSite(), o.background,
                                          TableWordsOf(format));
            },
            describeInputs, alongside);
        !written) {
      return FailureStop(written.error().what);
    }
    // Notes go on the result only for csv, since the other formats explain missing levels below
    // the table; like the CSV itself they use English words.
    TableWritten table{allPredicted, {}};
    if (format == TableFormat::Csv) {
      for (std::size_t s = 0; s < names.size(); ++s) {
        for (const std::string& note : tables::ProfileNotes(names[s], profile.points[s],
                                                            tables::TableWords::English)) {
          table.notes.push_back(note);
        }
      }
    }
    return table;
  }

 private:
  // Checks everything before any input is read, stopping at the first error: the assessment
  // options, the distance list, each receiver's place, the picture options and distinct output
  // files.
  Result<ProfileSetup> Check() const {
    ProfileSetup setup;
    auto assessment = CheckAssessmentOptions(options_, {});
    if (!assessment) return assessment.error();
    setup.assessment = *assessment;
    if (!distances_.empty()) {
      // Splits on commas, and each item must parse as a number above zero. Example: "30,10,30"
      // gives 30, 10 and 30, which the steps below turn into 10 and 30.
      std::string_view rest = distances_;
      while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const auto number = DecimalOption(item);
        if (!number || *number <= 0) {
          return Error{"--distances", 0, 0, {},
                       Tr("profile", "--distances needs positive distances in metres separated "
                                     "by commas; '%1' is not one")
                           .Arg(item)};
        }
        setup.distances.push_back(*number);
        // The last item has no comma after it, which ends the loop.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
    } else {
      // Without --distances, the built-in kDefaultProfileDistances is used, then sorted and
      // deduplicated like a typed list.
      setup.distances.assign(std::begin(assessment::kDefaultProfileDistances),
                             std::end(assessment::kDefaultProfileDistances));
    }
    // std::unique drops only neighbouring equal values, so the sort must come first.
    std::sort(setup.distances.begin(), setup.distances.end());
    setup.distances.erase(std::unique(setup.distances.begin(), setup.distances.end()),
                          setup.distances.end());
    const double nearLane = setup.assessment.road.nearLane;
    for (const double d : setup.distances) {
      // A distance at or inside the near lane's centre line is refused: with the near lane at 5.25
      // m, 5 and 5.25 fail and 5.5 passes.
      if (d <= nearLane) {
        return Error{"--distances", 0, 0, {},
                     Tr("profile", "distance %1 m lies inside the road: the near lane's centre "
                                   "line is %2 m from the road centre line")
                         .Arg(FormatDouble(d))
                         .Arg(FormatDouble(nearLane))};
      }
      // Each distance is placed with the options' site here, so a place the model refuses becomes
      // a usage error before any run.
      const Status placed = assessment::CheckSite(setup.assessment.Site(),
                                                  setup.assessment.ReceiverAt(d));
      if (!placed) return OptionSiteError(placed.error(), SiteOptionNames("--distances"));
    }
    // The picture options are checked against the chart's default size, which a --dpi given alone
    // must fit.
    auto picture = CheckPictureOptions(picture_, plot::kDefaultChartSize);
    if (!picture) return picture.error();
    setup.picture = *picture;
    // --plot and --output must name different files; this is checked only when a chart is asked
    // for.
    if (!setup.picture.path.empty()) {
      const std::array<NamedOutput, 2> outputs = {
          NamedOutput{"--plot", setup.picture.path},
          NamedOutput{"--output", setup.assessment.files.output}};
      if (Status s = CheckDistinctOutputs(outputs); !s) return s.error();
    }
    return setup;
  }

  // The assessment options as typed, including the input file name that ReadInputs uses.
  AssessmentOptions options_;
  std::string distances_;
  PictureOptions picture_;
  ProfileSetup setup_;  // the options checked
  ScenarioFile file_;   // the scenarios read
};

}  // namespace

// Registers the subcommand under its name with a one-line summary, its help, and a factory that
// makes a new ProfileCommand on each call.
SubcommandInfo ProfileSubcommand() {
  return {"profile", TALBRIX_TR_NOOP("cli", "levels of every scenario at distances from the road"),
          Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<ProfileCommand>(); }};
}

}  // namespace talbrix::cli
