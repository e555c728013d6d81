// talbrix-cli profile and compliance, run as the real executable: options,
// the tables against single runs of `run`, words for the edge cases, the
// chart file and the exit statuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace talbrix::cli {
namespace {

using testing::ParseTable;
using testing::RunTool;
using testing::WriteTempFile;

// Two scenarios, so each command run on this file gives one result per scenario for every distance
// or limit; the file name is reused, so each WriteTempFile call replaces the file's contents.
const char kScenarios[] =
    "id,pcu\n"
    "near,12000\n"
    "far,26000\n";

// One rejected command line: `name` becomes the test's suffix through the lambda that ends the
// suite, `args` are the options placed before the file, and `err` is a piece that standard error
// must contain.
struct UsageRow {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

class AssessUsageTest : public ::testing::TestWithParam<UsageRow> {};

TEST_P(AssessUsageTest, ExitsWithStatus2AndNamesTheProblem) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  std::vector<std::string> args = GetParam().args;
  // The scenario file always comes last, so each rejection comes from the options and not from a
  // missing input.
  args.push_back(file);
  const auto run = RunTool(args);
  EXPECT_EQ(run.exitStatus, 2);
  // A usage error writes nothing to standard output, not even a header.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
}

// Each row fails for one reason: a missing --near or --far, a distance inside the road (7.5, equal
// to --near, also counts as inside), limits without a slash or with words, a negative distance, an
// empty item in a list, a chart of another kind, a --near of 50 beyond a --max of 40, an unknown
// format, and --max given to profile, which only compliance takes.
INSTANTIATE_TEST_SUITE_P(
    Rows, AssessUsageTest,
    ::testing::Values(
        UsageRow{"ProfileWithoutNear", {"profile", "--far", "5"}, "--near is required"},
        UsageRow{"ComplianceWithoutFar", {"compliance", "--near", "5"}, "--far is required"},
        UsageRow{"DistanceInsideTheRoad",
                 {"profile", "--near", "7.5", "--far", "15", "--distances", "5,20"},
                 "distance 5 m lies inside the road"},
        UsageRow{"DistanceOnTheNearLane",
                 {"profile", "--near", "7.5", "--far", "15", "--distances", "7.5"},
                 "inside the road"},
        UsageRow{"MalformedLimits", {"compliance", "--near", "5", "--far", "5", "--limits", "70"},
                 "--limits needs DAY/NIGHT"},
        UsageRow{"LimitsNotNumbers",
                 {"compliance", "--near", "5", "--far", "5", "--limits", "high/low"},
                 "--limits needs DAY/NIGHT"},
        UsageRow{"NegativeNear", {"profile", "--near", "-1", "--far", "5"}, "--near needs a distance"},
        UsageRow{"BadDistanceList", {"profile", "--near", "5", "--far", "5", "--distances", "20,,40"},
                 "--distances needs positive distances"},
        UsageRow{"PlotOfUnknownKind", {"profile", "--near", "5", "--far", "5", "--plot", "a.pdf"},
                 "--plot needs a file name ending in .svg or .png"},
        UsageRow{"NothingToSearch", {"compliance", "--near", "50", "--far", "5", "--max", "40"},
                 "leaves nothing to search"},
        UsageRow{"UnknownFormat", {"compliance", "--near", "5", "--far", "5", "--format", "xml"},
                 "unknown format 'xml'"},
        UsageRow{"OptionOfTheOtherCommand", {"profile", "--near", "5", "--far", "5", "--max", "9"},
                 "unknown option '--max'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileCommandTest, EachCellIsTheRunOfThatReceiver) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  // The distances are given out of order; two scenarios times two distances make the four rows
  // checked below.
  const auto profile = RunTool({"profile", "--near", "7.5", "--far", "15", "--distances",
                                "60,20.3", "--background", "55/45", "--format", "csv", file});
  ASSERT_EQ(profile.exitStatus, 0) << profile.err;
  const auto table = ParseTable(profile.out);
  ASSERT_EQ(table.header, (std::vector<std::string>{"id", "distance", "rj", "ry", "d", "day", "night",
                                                    "day_with_background",
                                                    "night_with_background"}));
  ASSERT_EQ(table.rows.size(), 4u);
  // Rows are grouped by scenario with distances ascending inside each group, so row 0 is near at
  // 20.3 m, row 1 is near at 60 m and row 2 is far at 20.3 m.
  EXPECT_EQ(table.Cell(0, "distance"), "20.3");  // distances ascend
  // 12.8 is 20.3 minus --near 7.5 and 35.3 is 20.3 plus --far 15; the same rule gives the 52.5 and
  // 75 on the second line of single.csv for 60 m.
  EXPECT_EQ(table.Cell(0, "rj"), "12.8");
  EXPECT_EQ(table.Cell(0, "ry"), "35.3");
  EXPECT_EQ(table.Cell(0, "d"), "21.3");

  // The same receivers through `run`.
  const std::string single = WriteTempFile(
      "single.csv", "id,pcu,rj,ry\nnear,12000,12.8,35.3\nnear,12000,52.5,75\nfar,26000,12.8,35.3\n");
  // The `run` command names its levels zlaeq and ylaeq; they are matched to profile's day and
  // night.
  const auto run = ParseTable(RunTool({"run", single}).out);
  // Profile rows 0 to 2 line up with the three lines of single.csv; row 3 is not compared.
  for (const auto& [profileRow, runRow] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
    EXPECT_EQ(table.Cell(profileRow, "day"), run.Cell(runRow, "zlaeq"));
    EXPECT_EQ(table.Cell(profileRow, "night"), run.Cell(runRow, "ylaeq"));
  }
  EXPECT_EQ(table.Cell(2, "id"), "far");
}

TEST(ProfileCommandTest, TheTextTableHasDistancesDownAndScenariosAcross) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  const auto run = RunTool({"profile", "--near", "7.5", "--far", "15", "--distances", "20,40", file});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // Without --format the text table is printed, with a heading for the distance column and columns
  // named by scenario and period.
  EXPECT_NE(run.out.find("距道路中心线（m）"), std::string::npos);
  EXPECT_NE(run.out.find("near 昼间"), std::string::npos);
  EXPECT_NE(run.out.find("far 夜间"), std::string::npos);
  const auto markdown = RunTool({"profile", "--near", "7.5", "--far", "15", "--distances", "20",
                                 "--format", "markdown", file});
  // Markdown puts the same heading and the first scenario's column into one pipe-separated header
  // row.
  EXPECT_NE(markdown.out.find("| 距道路中心线（m） | near 昼间 |"), std::string::npos) << markdown.out;
}

TEST(ProfileCommandTest, AFailedRunShowsItsStatusNeverANumber) {
  // A single scenario whose run stops; the command then ends with status 1.
  const std::string file = WriteTempFile("scenarios.csv", "id,cxl\nno trucks,0\n");
  const auto run = RunTool({"profile", "--near", "5", "--far", "5", "--distances", "20", "--format",
                            "csv", file});
  EXPECT_EQ(run.exitStatus, 1);
  const auto table = ParseTable(run.out);
  // The status word replaces both levels, so no number can be taken for a result.
  EXPECT_EQ(table.Cell(0, "day"), "stopped");
  EXPECT_EQ(table.Cell(0, "night"), "stopped");
}

TEST(ProfileCommandTest, DrawsTheChartAsPngAndSvg) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  const std::filesystem::path dir = std::filesystem::path(file).parent_path();
  // Both chart kinds come from the same command; the kind is chosen by the file name's ending.
  for (const char* name : {"levels.png", "levels.svg"}) {
    const std::string chart = (dir / name).string();
    const auto run = RunTool({"profile", "--near", "5", "--far", "5", "--limits", "70/55",
                              "--plot", chart, file});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::ifstream in(chart, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string(name).ends_with(".png")) {
      // A PNG file must begin with the eight-byte PNG signature.
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    } else {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      // The SVG must contain the svg element and at least one polyline.
      EXPECT_NE(bytes.find("polyline"), std::string::npos);
    }
  }
  // A chart that cannot be written ends with status 2, and the message names the path.
  const auto unwritable = RunTool({"profile", "--near", "5", "--far", "5", "--plot",
                                   "/nonexistent/dir/levels.png", file});
  EXPECT_EQ(unwritable.exitStatus, 2);
  EXPECT_NE(unwritable.err.find("/nonexistent/dir/levels.png"), std::string::npos);
}

TEST(ComplianceCommandTest, GivesDistancesOrWords) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  // --limits may be repeated; every pair is searched for each scenario, which gives the four rows
  // below, and --max 300 bounds the search.
  const auto run = RunTool({"compliance", "--near", "5.25", "--far", "5.25", "--limits", "70/55",
                            "--limits", "90/20", "--max", "300", "--format", "csv", file});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto table = ParseTable(run.out);
  ASSERT_EQ(table.header, (std::vector<std::string>{"id", "limit_day", "limit_night",
                                                    "day_distance", "night_distance"}));
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.Cell(0, "limit_day"), "70");
  // When a limit is met at every distance beyond the road, or never within --max, a phrase takes
  // the place of the distance.
  EXPECT_EQ(table.Cell(1, "day_distance"), "met everywhere beyond the road");
  EXPECT_EQ(table.Cell(1, "night_distance"), "not met within 300 m");

  // The distance found is where the profile first meets the limit.
  const std::string distance = table.Cell(0, "day_distance");
  const double d = std::stod(distance);
  const auto around = ParseTable(
      RunTool({"profile", "--near", "5.25", "--far", "5.25", "--distances",
               std::to_string(d - 0.1) + "," + distance, "--format", "csv", file})
          .out);
  // Row 0 of this profile is the nearer distance because distances ascend.
  EXPECT_GT(std::stod(around.Cell(0, "day")), 70);
  EXPECT_LE(std::stod(around.Cell(1, "day")), 70);
}

TEST(ComplianceCommandTest, SaysWhenTheLevelRisesWithDistance) {
  const std::string file = WriteTempFile("rising.csv", "id,hm,ground\nlow path,-1,1\n");
  const auto text = RunTool({"compliance", "--near", "5", "--far", "5", "--max", "60", file});
  ASSERT_EQ(text.exitStatus, 0) << text.err;
  // In the text format the note about the rising level appears in standard output; in CSV it is
  // written to standard error instead.
  EXPECT_NE(text.out.find("随距离增大而升高"), std::string::npos) << text.out;
  const auto csv = RunTool({"compliance", "--near", "5", "--far", "5", "--max", "60", "--format",
                            "csv", file});
  EXPECT_NE(csv.err.find("rises with distance"), std::string::npos) << csv.err;
}

TEST(ComplianceCommandTest, AFailedSearchSaysWhereAndExits1) {
  const std::string file = WriteTempFile("stop.csv", "id,cxl\nno trucks,0\n");
  const auto run = RunTool({"compliance", "--near", "5", "--far", "5", "--max", "50", "--format",
                            "csv", file});
  EXPECT_EQ(run.exitStatus, 1);
  // The word carries the distance where the search stopped, here 5.1 m, just beyond --near 5.
  EXPECT_EQ(ParseTable(run.out).Cell(0, "day_distance"), "stopped at 5.1 m");
}

}  // namespace
}  // namespace talbrix::cli
