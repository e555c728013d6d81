// talbrix-cli map, run as the real executable: its options, every sampled
// point of its grid against the receptor table at that point, its limit
// contours against the compliance distances, its pictures, the periods
// without a level, and the worked examples' map commands.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "param_name.h"
#include "table_support.h"
#include "talbrix/plot/contours.h"
#include "tool_support.h"

namespace talbrix::cli {
namespace {

using testing::ParseTable;
using testing::RunTool;
using testing::Table;
using testing::WriteTempFile;

const char kYears[] =
    "id,pcu,cxs,cxm,cxl,zcd,sjs\n"
    "近期 2027,12000,0.72,0.18,0.10,6,80\n"
    "远期 2041,26000,0.76,0.16,0.08,6,80\n";

// Builds a path in the folder where WriteTempFile puts its files, found by writing kYears there
// and taking that file's parent; the file named by `name` itself is not created, so the tool's
// grids and pictures land in that scratch folder.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(WriteTempFile("years.csv", kYears)).parent_path() / name).string();
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One misuse of map: `name` names the test case, `args` are options put between "map" and the
// scenario file, and `err` is a fragment that standard error must contain.
struct UsageRow {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

class MapUsageTest : public ::testing::TestWithParam<UsageRow> {};

// The scenario file always goes last, so each row gives only options; a usage error must write
// nothing to standard output.
TEST_P(MapUsageTest, ExitsWithStatus2AndNamesTheProblem) {
  const std::string years = WriteTempFile("years.csv", kYears);
  std::vector<std::string> args = {"map"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  args.push_back(years);
  const auto run = RunTool(args);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
}

// A section invocation that would otherwise run: the scenario exists in kYears and the grid goes
// to /dev/null, so each row built from it fails only for the option it adds.
const std::vector<std::string> kSection = {"--section", "--scenario", "远期 2041", "--near", "5.25",
                                           "--far", "5.25", "--grid", "/dev/null"};

// The added options follow kSection's, after --grid.
std::vector<std::string> SectionWith(std::vector<std::string> more) {
  std::vector<std::string> args = kSection;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Each row breaks one rule. "中期" is no id in kYears. The size rows check the page in millimetres,
// the pixel count per side and in total, and the dpi. The plan rows give --road-length where it is
// needed, so only the named option is wrong.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapUsageTest,
    ::testing::Values(
        UsageRow{"NoKind", {"--scenario", "x", "--near", "5", "--far", "5", "--grid", "g.csv"},
                 "give one of --section and --plan"},
        UsageRow{"BothKinds", SectionWith({"--plan"}), "give one of --section and --plan"},
        UsageRow{"NoScenario", {"--section", "--near", "5", "--far", "5", "--grid", "g.csv"},
                 "--scenario is required"},
        UsageRow{"UnknownScenario", {"--section", "--scenario", "中期", "--near", "5", "--far", "5",
                                     "--grid", "/dev/null"},
                 "no scenario of"},
        UsageRow{"BadPeriod", SectionWith({"--period", "dusk"}), "--period needs day, night or both"},
        UsageRow{"NowhereToGo", {"--section", "--scenario", "远期 2041", "--near", "5", "--far", "5"},
                 "give --plot, --grid or both"},
        UsageRow{"MarginOfASection", SectionWith({"--margin", "50"}), "--margin is for a plan"},
        UsageRow{"TopOfAPlan",
                 {"--plan", "--scenario", "远期 2041", "--near", "5", "--far", "5", "--road-length",
                  "1000", "--top", "20", "--grid", "/dev/null"},
                 "--top is for a section"},
        UsageRow{"PositionOfAPlan",
                 {"--plan", "--scenario", "远期 2041", "--near", "5", "--far", "5", "--road-length",
                  "1000", "--position", "20", "--grid", "/dev/null"},
                 "--position is for a section"},
        UsageRow{"PlanWithoutLength",
                 {"--plan", "--scenario", "远期 2041", "--near", "5", "--far", "5", "--grid",
                  "/dev/null"},
                 "--road-length: a plan needs the road section's length"},
        UsageRow{"Background", SectionWith({"--background", "55/45"}), "--background is not taken"},
        UsageRow{"Format", SectionWith({"--format", "csv"}), "--format is not taken"},
        UsageRow{"StepTooFine", SectionWith({"--step", "0.001"}), "--step: the map's step"},
        UsageRow{"StepNotANumber", SectionWith({"--step", "fine"}), "--step needs a length"},
        UsageRow{"TooManyPoints", SectionWith({"--extent", "10000", "--top", "300"}),
                 "a map may have at most 4000000 points"},
        UsageRow{"ExtentShortOfTheBarrier", SectionWith({"--barrier", "50/3", "--extent", "40"}),
                 "--extent: the map's extent must reach beyond the barrier"},
        UsageRow{"FiniteRoadWithoutPosition", SectionWith({"--road-length", "600"}),
                 "--position: a road of finite length"},
        UsageRow{"SizeWithoutPlot", SectionWith({"--size", "100x80"}), "--size sets the picture"},
        UsageRow{"PlotOfUnknownKind", SectionWith({"--plot", "map.pdf"}),
                 "--plot needs a file name ending in .svg or .png"},
        UsageRow{"MalformedSize", SectionWith({"--plot", "m.png", "--size", "100by80"}),
                 "--size needs WIDTHxHEIGHT"},
        UsageRow{"PageTooSmall", SectionWith({"--plot", "m.png", "--size", "40x30"}),
                 "--size '40x30': at 40 × 30 mm the picture's texts would run off the page or "
                 "over each other, a curve or a marker; it needs at least "},
        UsageRow{"TooManyPixels", SectionWith({"--plot", "m.png", "--size", "1000x800", "--dpi", "600"}),
                 "at most 16384 are drawn"},
        UsageRow{"PictureOfTooManyPixels",
                 SectionWith({"--plot", "m.png", "--size", "16384x16384px"}),
                 "--size '16384x16384px': at 300 dpi the picture would be 16384 × 16384 pixels "
                 "(268.4 megapixels, an image of 1024 MiB); at most 67.1 megapixels are drawn"},
        UsageRow{"PageBeyondAnyNumber", SectionWith({"--plot", "m.png", "--size", "1e308x1e308"}),
                 "the picture would be 1e+308 mm wide; at most 2000 mm are drawn"},
        UsageRow{"PlanBeyondThePositions",
                 {"--plan", "--scenario", "远期 2041", "--near", "5", "--far", "5", "--road-length",
                  "100000", "--grid", "/dev/null"},
                 "--road-length: a plan of a road 100000 m long with a margin of 100 m reaches "
                 "100100 m along the road; positions along it go up to 100000 m"},
        UsageRow{"DpiNotWhole", SectionWith({"--plot", "m.png", "--dpi", "150.5"}),
                 "--dpi needs a whole number"}),
    testing::ParamName());

// A grid file: its columns and one number per cell (NaN for words).
struct Grid {
  // Cells written as words, such as "inside road" or "no prediction", come back as NaN; since NaN
  // never compares equal, an EXPECT_EQ on such a cell fails rather than passing by chance.
  Table table;
  double Number(std::size_t row, std::string_view column) const {
    const std::string cell = table.Cell(row, column);
    // A cell counts as a number only when it starts with a digit or '-'; an empty cell is also
    // NaN.
    return cell.empty() || !(std::isdigit(static_cast<unsigned char>(cell[0])) || cell[0] == '-')
               ? NAN
               : std::stod(cell);
  }
};

// The grid file is parsed as a whole; ParseTable gives its header and its rows in file order.
Grid ReadGrid(const std::string& path) { return Grid{ParseTable(ReadFile(path))}; }

// The receptor table of `rows` (its CSV lines after the header `header`)
// for the year 2041 under `options`, its contributions by receptor name.
Table Receptors(const std::string& header, const std::vector<std::string>& rows,
                std::vector<std::string> options) {
  // The header comes first and each row follows as one CSV line, so every string in `rows` must
  // already hold a cell for each column of `header`.
  std::string csv = header + "\n";
  for (const std::string& row : rows) csv += row + "\n";
  const std::string receptors = WriteTempFile("receptors.csv", csv);
  // Only the 2041 scenario is written, so the tool gives one output row per receptor and row k of
  // the result stays aligned with sampled[k] in the callers.
  const std::string years = WriteTempFile("years2041.csv", "id,pcu,cxs,cxm,cxl,zcd,sjs\n远期 2041,26000,0.76,0.16,0.08,6,80\n");
  // The CSV format is asked for so that the contributions come back as a table that can be parsed.
  std::vector<std::string> args = {"receptors", "--scenarios", years, "--format", "csv"};
  args.insert(args.end(), options.begin(), options.end());
  // The receptor file goes last, after the caller's road options.
  args.push_back(receptors);
  const auto run = RunTool(args);
  // EXPECT rather than ASSERT: a failed run is reported, and its (empty) output is still parsed
  // and returned, so the caller's row count check then fails too.
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  return ParseTable(run.out);
}

// Every 23rd point of a section on an embankment, behind a barrier on a
// finite road, against the receptor table's contribution at that point:
// with the barrier's cells only where the receiver stands behind it.
TEST(MapCommandTest, EverySampledSectionPointIsTheReceptorTablesValue) {
  const std::string gridFile = TempPath("section.csv");
  // The road options here match those given to Receptors below, so both commands compute the same
  // road. The barrier 12/3.5 is a map option here, while the receptor table takes it row by row.
  const auto map = RunTool({"map", "--section", "--scenario", "远期 2041", "--near", "5.25", "--far",
                            "7.5", "--road-height", "2", "--source-height", "0.6", "--road-length",
                            "600", "--position", "150", "--barrier", "12/3.5", "--extent", "60",
                            "--top", "15", "--step", "0.5", "--grid", gridFile,
                            WriteTempFile("years.csv", kYears)});
  ASSERT_EQ(map.exitStatus, 0) << map.err;
  const Grid grid = ReadGrid(gridFile);
  ASSERT_EQ(grid.table.header, (std::vector<std::string>{"distance", "height", "day", "night"}));
  // 110 distances × 31 heights gives 3410 rows; sampling every 23rd index, 0 to 3404, takes 149 of
  // them.
  ASSERT_EQ(grid.table.rows.size(), 110u * 31u);  // 5.5 … 60 by 0.5, 0 … 15 by 0.5
  std::vector<std::string> rows;
  std::vector<std::size_t> sampled;
  // 23 does not divide 31, so the sampled points move across both heights and distances rather
  // than staying in one column.
  for (std::size_t i = 0; i < grid.table.rows.size(); i += 23) {
    const std::string d = grid.table.Cell(i, "distance");
    // Only receivers farther than the barrier at 12 m get its cells; the others get two empty
    // cells, so every row keeps five columns.
    const bool behind = std::stod(d) > 12;
    rows.push_back("p" + std::to_string(i) + "," + d + "," + grid.table.Cell(i, "height") + "," +
                   (behind ? "12,3.5" : ","));
    sampled.push_back(i);
  }
  const Table receptors = Receptors("name,distance,height,barrier_distance,barrier_height", rows,
                                    {"--near", "5.25", "--far", "7.5", "--road-height", "2",
                                     "--source-height", "0.6", "--road-length", "600", "--position",
                                     "150"});
  ASSERT_EQ(receptors.rows.size(), sampled.size());
  for (std::size_t k = 0; k < sampled.size(); ++k) {
    const std::size_t i = sampled[k];
    // The values are compared exactly, so the map must write the very digits that the receptor
    // table writes for the same point.
    EXPECT_EQ(grid.Number(i, "day"), std::stod(receptors.Cell(k, "day_contribution"))) << i;
    EXPECT_EQ(grid.Number(i, "night"), std::stod(receptors.Cell(k, "night_contribution"))) << i;
  }
}

// Every 17th point of a plan, on both sides and beyond the road's ends: the
// far side's receptors take the lanes swapped, the barrier only on the near
// side beyond it; inside the road no receiver stands.
TEST(MapCommandTest, EverySampledPlanPointIsTheReceptorTablesValue) {
  const std::string gridFile = TempPath("plan.csv");
  // The plan puts the road on y from −9 to 5.25: the near lane on the positive side and the far
  // lane on the negative side. The margin of 60 m reaches beyond both ends of the 400 m road.
  const auto map = RunTool({"map", "--plan", "--scenario", "远期 2041", "--near", "5.25", "--far",
                            "9", "--road-length", "400", "--barrier", "15/3", "--extent", "100",
                            "--margin", "60", "--height", "4", "--step", "10", "--grid", gridFile,
                            WriteTempFile("years.csv", kYears)});
  ASSERT_EQ(map.exitStatus, 0) << map.err;
  const Grid grid = ReadGrid(gridFile);
  ASSERT_EQ(grid.table.header, (std::vector<std::string>{"x", "y", "day", "night"}));
  // 53 × 21 gives 1113 rows. With a step of 10, only y = 0 falls inside the road band.
  ASSERT_EQ(grid.table.rows.size(), 53u * 21u);  // −60 … 460, −100 … 100 by 10
  std::vector<std::string> rows;
  std::vector<std::size_t> sampled;
  for (std::size_t i = 0; i < grid.table.rows.size(); i += 17) {
    const double y = std::stod(grid.table.Cell(i, "y"));
    // The band's edges count as inside: any y from −9 to 5.25 must be written in words in both
    // periods.
    if (y >= -9 && y <= 5.25) {
      EXPECT_EQ(grid.table.Cell(i, "day"), "inside road") << i;
      EXPECT_EQ(grid.table.Cell(i, "night"), "inside road") << i;
      continue;
    }
    // The lane cells are given from the receiver's side: a receiver at negative y has the 9 m lane
    // as its near lane.
    const std::string lanes = y > 0 ? "5.25,9" : "9,5.25";
    // The barrier stands only on the positive side at 15 m, so only receivers beyond it get its
    // cells. Points between the road and the barrier, and every point on the negative side, get
    // two empty cells.
    const std::string barrier = y > 15 ? "15,3" : ",";
    // The far side's receptor stands at −y: the cell without its sign.
    const std::string y_cell = grid.table.Cell(i, "y");
    // Dropping the sign from the text, rather than negating the number, keeps the distance exactly
    // the grid's digits, which matters for the exact comparison below.
    const std::string distance = y < 0 ? y_cell.substr(1) : y_cell;
    std::string row = "p" + std::to_string(i);
    // The cell order follows the header given to Receptors: distance, height, position (the map's
    // x), two lane cells, then two barrier cells. The lane and barrier strings each hold a comma,
    // so each fills two columns.
    for (const std::string& cell : {distance, std::string("4"), grid.table.Cell(i, "x"), lanes, barrier}) {
      row += ",";
      row += cell;
    }
    rows.push_back(row);
    sampled.push_back(i);
  }
  // At least 40 points must remain outside the road, so the comparison cannot pass with almost
  // nothing checked.
  ASSERT_GT(sampled.size(), 40u);
  const Table receptors =
      Receptors("name,distance,height,position,near_lane,far_lane,barrier_distance,barrier_height",
                rows, {"--near", "5.25", "--far", "9", "--road-length", "400"});
  ASSERT_EQ(receptors.rows.size(), sampled.size());
  for (std::size_t k = 0; k < sampled.size(); ++k) {
    const std::size_t i = sampled[k];
    EXPECT_EQ(grid.Number(i, "day"), std::stod(receptors.Cell(k, "day_contribution"))) << i;
    EXPECT_EQ(grid.Number(i, "night"), std::stod(receptors.Cell(k, "night_contribution"))) << i;
  }
}

// The section's levels at one height, as the picture's contours see them.
plot::LevelGrid LevelsOf(const Grid& grid, std::string_view period) {
  // The grid rows must come grouped by height, with the distances in the same order at each
  // height. A new y starts a new row of levels, and the xs are taken from the first height only.
  // For 110 distances and 7 heights this gives 110 xs, 7 ys and 770 levels.
  plot::LevelGrid levels;
  for (std::size_t i = 0; i < grid.table.rows.size(); ++i) {
    const double x = std::stod(grid.table.Cell(i, "distance"));
    const double y = std::stod(grid.table.Cell(i, "height"));
    if (levels.ys.empty() || levels.ys.back() != y) levels.ys.push_back(y);
    if (levels.ys.size() == 1) levels.xs.push_back(x);
    const double level = grid.Number(i, period);
    // Word cells (NaN) become empty levels, which the contours treat as having no level.
    levels.levels.push_back(std::isnan(level) ? std::nullopt : std::optional<double>(level));
  }
  return levels;
}

// The farthest point at `height` where the contour of limit `level` crosses
// it, as the picture draws it: the limit is met from there on.
std::optional<double> LastCrossing(const plot::LevelGrid& levels, double level, double height) {
  std::optional<double> last;
  // Only vertices lying exactly on the row at `height` count, so `height` must be one of the
  // grid's heights; with no such crossing the result is empty.
  for (const plot::Polyline& line : plot::ContourLines(levels, level, plot::Bound::Above)) {
    for (const plot::GridPoint& point : line) {
      if (point.y == height && (!last || point.x > *last)) last = point.x;
    }
  }
  return last;
}

// Without a barrier the 70/55 and 60/50 contours of a section, at 1.5 m
// above the ground, cross where `compliance` puts the compliance distances
// of receivers at that height: to within the grid's step of 0.5 m.
TEST(MapCommandTest, TheLimitContoursCrossAtTheComplianceDistances) {
  const std::string gridFile = TempPath("compliance.csv");
  const std::string years = WriteTempFile("years.csv", kYears);
  // The same road options go to both map and compliance, so the contours and the distances
  // describe the same road.
  const std::vector<std::string> road = {"--near", "5.25", "--far", "5.25", "--road-height", "1"};
  std::vector<std::string> args = {"map", "--section", "--scenario", "远期 2041", "--extent", "300",
                                   "--top", "3", "--grid", gridFile, years};
  // Inserted after "map", "--section", "--scenario" and the scenario id, which keeps the years
  // file last.
  args.insert(args.begin() + 4, road.begin(), road.end());
  const auto map = RunTool(args);
  ASSERT_EQ(map.exitStatus, 0) << map.err;
  const Grid grid = ReadGrid(gridFile);

  std::vector<std::string> search = {"compliance", "--height", "1.5", "--format", "csv", years};
  // Inserted right after "compliance", again keeping the years file last.
  search.insert(search.begin() + 1, road.begin(), road.end());
  const auto compliance = RunTool(search);
  ASSERT_EQ(compliance.exitStatus, 0) << compliance.err;
  const Table distances = ParseTable(compliance.out);
  // The rows are taken as ordered by scenario, then by limit pair, so rows 2 and 3 belong to the
  // second scenario, 2041.
  ASSERT_EQ(distances.rows.size(), 4u);  // two years, two limit pairs
  const plot::LevelGrid day = LevelsOf(grid, "day"), night = LevelsOf(grid, "night");
  for (std::size_t row = 2; row < 4; ++row) {  // the year 2041
    ASSERT_EQ(distances.Cell(row, "id"), "远期 2041");
    for (const auto& [levels, limit, distance] :
         {std::tuple{&day, "limit_day", "day_distance"}, std::tuple{&night, "limit_night", "night_distance"}}) {
      const double met = std::stod(distances.Cell(row, distance));
      const auto crossing = LastCrossing(*levels, std::stod(distances.Cell(row, limit)), 1.5);
      ASSERT_TRUE(crossing.has_value()) << distances.Cell(row, limit);
      // The tolerance equals the grid's step, since a contour vertex is interpolated between grid
      // points half a metre apart.
      EXPECT_LE(std::abs(*crossing - met), 0.5)
          << distances.Cell(row, limit) << " dB: contour at " << *crossing << " m, compliance " << met;
    }
  }
}

TEST(MapCommandTest, ThePictureHasTheSizeAndResolutionAskedFor) {
  const std::string years = WriteTempFile("years.csv", kYears);
  const std::string png = TempPath("section.png");
  const auto run = RunTool({"map", "--section", "--scenario", "近期 2027", "--near", "5.25", "--far",
                            "5.25", "--extent", "100", "--top", "10", "--plot", png, "--size",
                            "120x90", "--dpi", "100", years});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const QImage image(QString::fromStdString(png));
  // 120 mm / 25.4 · 100 = 472.4 → 472 pixels; 90 mm → 354.3 → 354.
  EXPECT_EQ(image.width(), 472);
  EXPECT_EQ(image.height(), 354);
  // 100 / 0.0254 is 3937.007…, which is stored as 3937 dots per metre.
  EXPECT_EQ(image.dotsPerMeterX(), 3937);  // 100 / 0.0254

  const std::string svg = TempPath("plan.svg");
  const auto plan = RunTool({"map", "--plan", "--scenario", "近期 2027", "--near", "5.25", "--far",
                             "5.25", "--road-length", "500", "--period", "night", "--plot", svg,
                             years});
  ASSERT_EQ(plan.exitStatus, 0) << plan.err;
  const std::string text = ReadFile(svg);
  // The title, the one text in the SVG, names the scenario and the period.
  EXPECT_NE(text.find(">近期 2027 夜间 公路交通噪声平面等声级图<"), std::string::npos)
      << "the title, one text in the SVG, naming the scenario and the period";
  // With --period night only the night panel is drawn, so the day word must not appear anywhere in
  // the SVG.
  EXPECT_EQ(text.find("昼间"), std::string::npos) << "no day panel";
}

// 780 pcu/d over a one-hour day at 1 : 1 carry exactly 300 veh/h by day: no
// point has a day level, the grid says so in words, the picture still
// shows the night, and the tool exits 1 saying why.
TEST(MapCommandTest, APeriodWithoutAPredictionIsNeverALevel) {
  const std::string years = WriteTempFile("busy.csv", "id,pcu,zjs,zjl,yjl\nbusy,780,1,1,1\n");
  // The grid file is named apart from busy.csv, so the input is not overwritten in the shared
  // folder.
  const std::string gridFile = TempPath("busy.csv.grid");
  const std::string png = TempPath("busy.png");
  const auto run = RunTool({"map", "--section", "--scenario", "busy", "--near", "5.25", "--far",
                            "5.25", "--extent", "40", "--top", "5", "--step", "1", "--plot", png,
                            "--grid", gridFile, years});
  // Exit status 1 still writes both files: the grid and the picture are read below.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("no day prediction"), std::string::npos) << run.err;
  const Grid grid = ReadGrid(gridFile);
  ASSERT_FALSE(grid.table.rows.empty());
  for (std::size_t i = 0; i < grid.table.rows.size(); ++i) {
    ASSERT_EQ(grid.table.Cell(i, "day"), "no prediction") << i;
    // Every night cell must parse as a number, so the night keeps its levels even though the day
    // has none.
    ASSERT_FALSE(std::isnan(grid.Number(i, "night"))) << i;
  }
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}

// The map commands of the worked examples, run as written from the
// project's root (the picture written into a scratch folder instead of
// docs/): they succeed and draw pictures of the very size of those in docs/.
TEST(MapCommandTest, TheWorkedExamplesCommandsDrawTheirPictures) {
  // TALBRIX_SOURCE_DIR locates the source tree, because the test does not run from the project's
  // root.
  const std::string readme = ReadFile(std::string(TALBRIX_SOURCE_DIR) + "/docs/examples.md");
  ASSERT_FALSE(readme.empty());
  int commands = 0;
  // Each search resumes one byte past the last match, so every command in the document is found
  // once.
  for (std::size_t at = readme.find("build/tools/talbrix-cli map "); at != std::string::npos;
       at = readme.find("build/tools/talbrix-cli map ", at + 1)) {
    // The command runs to the end of its line, across "\" continuations.
    std::string command;
    // Lines ending in a backslash are joined, without the backslash, to the next line; the first
    // line without one ends the command.
    for (std::size_t end = at;; ) {
      const std::size_t eol = readme.find('\n', end);
      std::string line = readme.substr(end, eol - end);
      const bool continued = !line.empty() && line.back() == '\\';
      if (continued) line.pop_back();
      command += line;
      if (!continued) break;
      end = eol + 1;
    }
    // ShellWords splits the command as a shell would, so the quoted scenario ids stay one word.
    std::vector<std::string> words = testing::ShellWords(command);
    ASSERT_GE(words.size(), 2u);
    words.erase(words.begin());  // the program
    std::string picture;
    for (std::string& word : words) {
      // Example input paths are made absolute, so they resolve from the test's folder.
      if (word.starts_with("examples/")) word.insert(0, std::string(TALBRIX_SOURCE_DIR) + "/");
      // A docs/ word is the picture: its name is kept to find the shown image, and the word itself
      // is redirected into the scratch folder so docs/ is never written.
      if (word.starts_with("docs/")) {
        picture = word;
        word = TempPath(std::filesystem::path(word).filename().string());
      }
    }
    ASSERT_FALSE(picture.empty()) << command;
    const auto run = RunTool(words);
    ASSERT_EQ(run.exitStatus, 0) << command << "\n" << run.err;
    // The drawn picture is found in the scratch folder by the same file name the command was
    // given.
    const QImage drawn(QString::fromStdString(TempPath(std::filesystem::path(picture).filename().string())));
    const QImage shown(QString::fromStdString(std::string(TALBRIX_SOURCE_DIR) + "/" + picture));
    ASSERT_FALSE(shown.isNull()) << picture;
    // Only the pixel sizes are compared, not the pixels.
    EXPECT_EQ(drawn.size(), shown.size()) << picture;
    ++commands;
  }
  // Exactly two map commands must be found, so a command dropped from the document or renamed
  // there fails this test.
  EXPECT_EQ(commands, 2) << "a section and a plan";
}

}  // namespace
}  // namespace talbrix::cli
