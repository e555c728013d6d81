// talbrix-cli profile and compliance, run as the real executable: options,
// the tables against single runs of `run`, words for the edge cases, the
// chart file and the exit statuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "table_support.h"
#include "tool_support.h"
#include "param_name.h"

namespace talbrix::cli {
namespace {

using testing::ParseTable;
using testing::RunTool;
using testing::WriteTempFile;

// Two scenarios with different pcu values. The ids "near" and "far" are scenario names and are
// unrelated to the --near and --far options.
const char kScenarios[] =
    "id,pcu\n"
    "near,12000\n"
    "far,26000\n";

// The name becomes the test name through ParamName. args holds the command and its options without
// the input file. err is a piece of text that standard error must contain.
struct UsageRow {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

class AssessUsageTest : public ::testing::TestWithParam<UsageRow> {};

// The scenario file is valid and is added last, so any refusal comes from the options alone. Exit
// status 2 with an empty standard output means a usage error prints no table at all.
TEST_P(AssessUsageTest, ExitsWithStatus2AndNamesTheProblem) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  std::vector<std::string> args = GetParam().args;
  args.push_back(file);
  const auto run = RunTool(args);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
}

// Edge cases covered by these rows: a distance equal to --near counts as inside the road; --near
// 50 above --max 40 leaves no range to search; --max belongs only to compliance; limits and
// background levels must each lie within 0 to 200, so -5, 200.5 and 1e39 are refused; "--near=6"
// counts as a second --near.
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
                 "unknown option '--max'"},
        UsageRow{"LimitBeyondTheDoubleRange",
                 {"compliance", "--near", "5", "--far", "5", "--limits", "1e39/1"},
                 "each a number from 0 to 200, such as 70/55; got '1e39/1'"},
        UsageRow{"NegativeLimit", {"compliance", "--near", "5", "--far", "5", "--limits", "-5/200"},
                 "--limits needs DAY/NIGHT levels in dB, each a number from 0 to 200"},
        UsageRow{"BackgroundAbove200",
                 {"profile", "--near", "5", "--far", "5", "--background", "60/200.5"},
                 "--background needs DAY/NIGHT levels"},
        UsageRow{"NearGivenTwice", {"profile", "--near", "5", "--near=6", "--far", "5"},
                 "--near is given more than once"}),
    testing::ParamName());

TEST(ProfileCommandTest, EachCellIsTheRunOfThatReceiver) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  // The distances are given out of order as 60 then 20.3, and row 0 holds 20.3. This shows the
  // output sorts them in ascending order.
  const auto profile = RunTool({"profile", "--near", "7.5", "--far", "15", "--distances",
                                "60,20.3", "--background", "55/45", "--format", "csv", file});
  ASSERT_EQ(profile.exitStatus, 0) << profile.err;
  const auto table = ParseTable(profile.out);
  ASSERT_EQ(table.header, (std::vector<std::string>{"id", "distance", "rj", "ry", "d", "day", "night",
                                                    "day_with_background",
                                                    "night_with_background"}));
  // There are 4 rows, one for each pair of 2 scenarios and 2 distances. Rows are grouped by
  // scenario, so rows 0 and 1 are "near" and rows 2 and 3 are "far".
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.Cell(0, "distance"), "20.3");  // distances ascend
  // With --near 7.5 and --far 15, distance 20.3 gives 20.3 − 7.5 = 12.8 and 20.3 + 15 = 35.3.
  EXPECT_EQ(table.Cell(0, "rj"), "12.8");
  EXPECT_EQ(table.Cell(0, "ry"), "35.3");
  EXPECT_EQ(table.Cell(0, "d"), "21.3");

  // The same receivers through `run`.
  const std::string single = WriteTempFile(
      "single.csv", "id,pcu,rj,ry\nnear,12000,12.8,35.3\nnear,12000,52.5,75\nfar,26000,12.8,35.3\n");
  // The rows of single.csv are "near" at 20.3, "near" at 60 (60 − 7.5 = 52.5, 60 + 15 = 75) and
  // "far" at 20.3. These match profile rows 0, 1 and 2. Profile row 3 is not compared.
  const auto run = ParseTable(RunTool({"run", single}).out);
  for (const auto& [profileRow, runRow] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
    // The cells are compared as text, so profile must print the same digits as run's zlaeq and
    // ylaeq columns, not just close values.
    EXPECT_EQ(table.Cell(profileRow, "day"), run.Cell(runRow, "zlaeq"));
    EXPECT_EQ(table.Cell(profileRow, "night"), run.Cell(runRow, "ylaeq"));
  }
  // Row 2 belongs to "far", which confirms that rows are grouped by scenario first and sorted by
  // distance within each group.
  EXPECT_EQ(table.Cell(2, "id"), "far");
}

TEST(ProfileCommandTest, TheTextTableHasDistancesDownAndScenariosAcross) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  const auto run = RunTool({"profile", "--near", "7.5", "--far", "15", "--distances", "20,40", file});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // The default text format puts distances in the first column under this header.
  EXPECT_NE(run.out.find("距道路中心线（m）"), std::string::npos);
  // Each scenario adds one column per period. The header is the scenario id followed by 昼间 for day
  // or 夜间 for night.
  EXPECT_NE(run.out.find("near 昼间"), std::string::npos);
  EXPECT_NE(run.out.find("far 夜间"), std::string::npos);
  // In markdown the distance column comes first, and each level header also carries its unit in
  // dB.
  const auto markdown = RunTool({"profile", "--near", "7.5", "--far", "15", "--distances", "20",
                                 "--format", "markdown", file});
  EXPECT_NE(markdown.out.find("| 距道路中心线（m） | near 昼间（dB） |"), std::string::npos)
      << markdown.out;
}

TEST(ProfileCommandTest, AFailedRunShowsItsStatusNeverANumber) {
  // A cxl value of 0 stops the run. The input is still valid, so the exit status is 1, not the
  // usage status 2.
  const std::string file = WriteTempFile("scenarios.csv", "id,cxl\nno trucks,0\n");
  const auto run = RunTool({"profile", "--near", "5", "--far", "5", "--distances", "20", "--format",
                            "csv", file});
  EXPECT_EQ(run.exitStatus, 1);
  const auto table = ParseTable(run.out);
  // The cell holds the run's status word in place of a level.
  EXPECT_EQ(table.Cell(0, "day"), "stopped");
  EXPECT_EQ(table.Cell(0, "night"), "stopped");
}

TEST(ProfileCommandTest, DrawsTheChartAsPngAndSvg) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  const std::filesystem::path dir = std::filesystem::path(file).parent_path();
  // The chart format is chosen by the file name's ending.
  for (const char* name : {"levels.png", "levels.svg"}) {
    const std::string chart = (dir / name).string();
    const auto run = RunTool({"profile", "--near", "5", "--far", "5", "--limits", "70/55",
                              "--plot", chart, file});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::ifstream in(chart, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string(name).ends_with(".png")) {
      // These are the eight signature bytes that every PNG file begins with.
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    } else {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      EXPECT_NE(bytes.find("polyline"), std::string::npos);
    }
  }
}

// The chart goes first: when it cannot be written the tool names the file
// and the system's reason, and writes no table that would look complete.
TEST(ProfileCommandTest, AChartThatCannotBeWrittenStopsBeforeTheTable) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  // The parent directory does not exist, so opening the chart file fails before any table is
  // written.
  const auto missing = RunTool({"profile", "--near", "5", "--far", "5", "--plot",
                                "/nonexistent/dir/levels.png", file});
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_EQ(missing.out, "");
  // The whole message is compared: the program name, the command, the quoted path and the system's
  // error text for a missing path.
  EXPECT_EQ(missing.err, "talbrix-cli profile: cannot write '/nonexistent/dir/levels.png': No "
                         "such file or directory\n");
  // A device is written through, never replaced: a full one fails the write.
  const std::filesystem::path device = std::filesystem::path(file).parent_path() / "full.svg";
  // create_symlink fails if the name already exists, so a link left over from an earlier run is
  // removed first.
  std::filesystem::remove(device);
  // On Linux, /dev/full accepts being opened, but every write to it fails with "No space left on
  // device".
  std::filesystem::create_symlink("/dev/full", device);
  const auto full = RunTool({"profile", "--near", "5", "--far", "5", "--plot", device.string(),
                             file});
  EXPECT_EQ(full.exitStatus, 2);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(full.err, "talbrix-cli profile: cannot write '" + device.string() +
                          "': No space left on device\n");
  // The link is still a link afterwards, so the tool wrote through it rather than putting a new
  // file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(device));
}

// 780 pcu/d over a one-hour day at 1 : 1 carry exactly 300 veh/h by day, for
// which the model gives no level: no cell of that period holds a number, the
// reason is given once, and the tool exits 1.
TEST(ProfileCommandTest, APeriodWithoutAPredictionIsNeverALevel) {
  const std::string file =
      WriteTempFile("busy.csv", "id,pcu,zjs,zjl,yjl\nbusy,780,1,1,1\nquiet,10000,16,9,1\n");
  const auto csv = RunTool({"profile", "--near", "5", "--far", "5", "--format", "csv", file});
  EXPECT_EQ(csv.exitStatus, 1);
  const auto table = ParseTable(csv.out);
  // With no --distances given, each scenario gets 10 rows. Rows 0 to 9 are "busy" and rows 10 to
  // 19 are "quiet".
  ASSERT_EQ(table.rows.size(), 20u);
  for (std::size_t row = 0; row < 10; ++row) {
    EXPECT_EQ(table.Cell(row, "day"), "no prediction");
    // A level is recognised by its decimal point; a word such as "no prediction" has none.
    EXPECT_NE(table.Cell(row, "night").find('.'), std::string::npos) << table.Cell(row, "night");
  }
  EXPECT_NE(table.Cell(10, "day").find('.'), std::string::npos) << "the other scenario's level";
  // The first and last positions of the phrase must be equal, so the reason is not repeated for
  // each of the ten rows.
  EXPECT_EQ(csv.err.find("no day prediction"), csv.err.rfind("no day prediction")) << csv.err;

  const auto text = RunTool({"profile", "--near", "5", "--far", "5", file});
  EXPECT_EQ(text.exitStatus, 1);
  EXPECT_EQ(text.out.find("68.9"), std::string::npos) << "the stale day level";
  // A report states the rule plainly; the calculator's notice is the window's.
  const std::string note = "busy 昼间无预测值：昼间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。";
  EXPECT_NE(text.out.find(note), std::string::npos) << text.out;
  // The text report carries its own note and must not repeat kBusyHourDayPrompt.
  EXPECT_EQ(text.out.find(kBusyHourDayPrompt), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find(note), text.out.rfind(note)) << "one note per scenario";

  const auto compliance = RunTool({"compliance", "--near", "5", "--far", "5", "--format", "csv",
                                   file});
  EXPECT_EQ(compliance.exitStatus, 1);
  const auto distances = ParseTable(compliance.out);
  EXPECT_EQ(distances.Cell(0, "day_distance"), "no prediction");
  // Only the day period lacks a prediction. The night search still finds its distance.
  EXPECT_EQ(distances.Cell(0, "night_distance"), "8.8");
}

// An id with a line break or a tab would break the lines of a text table.
TEST(ProfileCommandTest, ControlCharactersInIdsBecomeSpacesInTextTables) {
  // A quoted CSV cell can hold a line break and a tab.
  const std::string file = WriteTempFile("ids.csv", "id\n\"two\nlines\ttab\"\n");
  const auto run = RunTool({"profile", "--near", "5", "--far", "5", "--distances", "20", file});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // The line break and the tab each become a single space, so the id stays within one header cell.
  EXPECT_NE(run.out.find("two lines tab 昼间"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\t'), std::string::npos);
}

TEST(ComplianceCommandTest, GivesDistancesOrWords) {
  const std::string file = WriteTempFile("scenarios.csv", kScenarios);
  // Repeating --limits adds a row per limit pair for each scenario. That gives 4 rows: "near" with
  // 70/55 and 90/20, then "far" with the same two pairs.
  const auto run = RunTool({"compliance", "--near", "5.25", "--far", "5.25", "--limits", "70/55",
                            "--limits", "90/20", "--max", "300", "--format", "csv", file});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto table = ParseTable(run.out);
  ASSERT_EQ(table.header, (std::vector<std::string>{"id", "limit_day", "limit_night",
                                                    "day_distance", "night_distance"}));
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.Cell(0, "limit_day"), "70");
  // A 90 dB day limit is met at every distance past the road edge. A 20 dB night limit is still
  // exceeded at the --max of 300 m.
  EXPECT_EQ(table.Cell(1, "day_distance"), "met everywhere beyond the road");
  EXPECT_EQ(table.Cell(1, "night_distance"), "not met within 300 m");

  // The distance found is where the profile first meets the limit.
  const std::string distance = table.Cell(0, "day_distance");
  const double d = std::stod(distance);
  // This profiles the same scenario 0.1 m before the found distance and at the distance itself.
  // Since distances ascend, row 0 is the closer one.
  const auto around = ParseTable(
      RunTool({"profile", "--near", "5.25", "--far", "5.25", "--distances",
               std::to_string(d - 0.1) + "," + distance, "--format", "csv", file})
          .out);
  EXPECT_GT(std::stod(around.Cell(0, "day")), 70);
  // The level is above 70 just before the distance and at or below 70 at it, so the reported
  // distance is where the limit is first met.
  EXPECT_LE(std::stod(around.Cell(1, "day")), 70);
}

TEST(ComplianceCommandTest, SaysWhenTheLevelRisesWithDistance) {
  // This one-row input makes the level grow with distance, so no compliance distance can be found.
  const std::string file = WriteTempFile("rising.csv", "id,hm,ground\nlow path,-1,1\n");
  const auto text = RunTool({"compliance", "--near", "5", "--far", "5", "--max", "60", file});
  ASSERT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_NE(text.out.find("随距离增大而升高"), std::string::npos) << text.out;
  const auto csv = RunTool({"compliance", "--near", "5", "--far", "5", "--max", "60", "--format",
                            "csv", file});
  // With csv output the table keeps only its cells, and the notice about the rising level goes to
  // standard error.
  EXPECT_NE(csv.err.find("rises with distance"), std::string::npos) << csv.err;
}

// The traffic stops the run at every distance: the output says what stopped
// it, once, not where the search happened to begin.
TEST(ComplianceCommandTest, AFailedSearchSaysWhatStoppedItAndExits1) {
  const std::string file = WriteTempFile("stop.csv", "id,cxl\nno trucks,0\n");
  const auto csv = RunTool({"compliance", "--near", "5", "--far", "5", "--max", "50", "--format",
                            "csv", file});
  EXPECT_EQ(csv.exitStatus, 1);
  EXPECT_EQ(ParseTable(csv.out).Cell(0, "day_distance"), "stopped");
  // The line reads: command prefix, scenario id, status word, then the validity prompt. It ends in
  // one newline and is given once.
  EXPECT_NE(csv.err.find("talbrix-cli compliance: no trucks: stopped: " +
                         std::string(kValidityStopPrompt) + "\n"),
            std::string::npos)
      << csv.err;
  const auto text = RunTool({"compliance", "--near", "5", "--far", "5", "--max", "50", file});
  EXPECT_EQ(text.exitStatus, 1);
  EXPECT_NE(text.out.find("no trucks 计算中止：" + std::string(kValidityStopPrompt)),
            std::string::npos)
      << text.out;
  // Only the reason is printed; no distance tried during the search may show in the text.
  EXPECT_EQ(text.out.find("5.1 m"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace talbrix::cli
