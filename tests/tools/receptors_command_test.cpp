// talbrix-cli receptors and barrier, run as the real executable: the
// columns, every row against `run` of the texts it read, the report's
// table, bad cells and options, and the barrier found against the receptor
// table at that height and the step below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "param_name.h"
#include "table_support.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/model/run_prediction.h"
#include "talbrix/tools/cli.h"
#include "tool_support.h"

namespace talbrix::cli {
namespace {

using testing::ParseTable;
using testing::RunTool;
using testing::Table;
using testing::WriteTempFile;

// Two scenarios whose ids, 2027 and 2041, become each row's scenario cell; every receptor height
// is expected once per scenario, in this file order.
const char kYears[] =
    "id,pcu,cxs,cxm,cxl,ground\n"
    "2027,16000,0.70,0.18,0.12,1\n"
    "2041,32000,0.74,0.16,0.10,1\n";

// Three receptors, each leaving different optional cells empty: the house has limits and
// backgrounds but no height or floors, the tower has three floors and backgrounds but no limits,
// and the school has a height of its own and limits but no backgrounds.
const char kReceptors[] =
    "name,distance,height,floors,limit_day,limit_night,background_day,background_night\n"
    "house,28,,,70,55,52.3,43.1\n"
    "tower,42,,3,,,54,45\n"
    "school,90,4.5,,60,50,,\n";

// Takes the list by value and appends the receptor file as the last, positional argument, so the
// caller's list stays as it was and can be reused for several runs.
std::vector<std::string> Args(std::vector<std::string> args, const std::string& receptors) {
  args.push_back(receptors);
  return args;
}

// Each Files writes both temporary files when it is constructed, so a test that makes one has
// fresh scenario and receptor files before its first run.
struct Files {
  std::string years = WriteTempFile("years.csv", kYears);
  std::string receptors = WriteTempFile("receptors.csv", kReceptors);
};

// Rows come receptor by receptor, then floor by floor, then scenario by scenario, with receptors
// in file order.
TEST(ReceptorsCommandTest, OneRowPerReceptorFloorAndScenarioInThatOrder) {
  const Files f;
  // The near and far distances are equal and the road is 3 m up. These are the figures the house's
  // rj below is worked from.
  const auto run = RunTool({"receptors", "--scenarios", f.years, "--near", "5.25", "--far",
                            "5.25", "--road-height", "3", "--format", "csv", f.receptors});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const Table table = ParseTable(run.out);
  std::string header;
  // Joins the header with commas so that one comparison catches any column that is added, dropped
  // or moved.
  for (const std::string& name : table.header) header += (header.empty() ? "" : ",") + name;
  EXPECT_EQ(header,
            "receptor,floor,height,distance,scenario,rj,ry,d,hm,jj,barrier,zone,scc,"
            "day_contribution,night_contribution,day_background,night_background,day_predicted,"
            "night_predicted,class,day_limit,night_limit,day_exceedance,night_exceedance,"
            "day_increase,night_increase");
  // The house and the school have no floors, so their floor cell is empty. The house takes 1.2 m
  // and the school its own 4.5 m. The tower's three floors stand 3 m apart, at 1.2, 4.2 and 7.2 m.
  // Each height is listed for 2027 and then for 2041.
  const std::vector<std::string> expected = {"house,,1.2,2027", "house,,1.2,2041",
                                             "tower,1,1.2,2027", "tower,1,1.2,2041",
                                             "tower,2,4.2,2027", "tower,2,4.2,2041",
                                             "tower,3,7.2,2027", "tower,3,7.2,2041",
                                             "school,,4.5,2027", "school,,4.5,2041"};
  // Asserted, not expected, so the loop below never reads past the table's last row.
  ASSERT_EQ(table.rows.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    // Compares the four cells that identify a row as one joined string, so a mismatch prints the
    // whole row's identity.
    EXPECT_EQ(table.Cell(r, "receptor") + "," + table.Cell(r, "floor") + "," +
                  table.Cell(r, "height") + "," + table.Cell(r, "scenario"),
              expected[r]);
  }
  // The house: zs = 3 + 0.5, dz = 1.2 − 3.5 = −2.3, hm = (3.5 + 1.2) / 2;
  // rj = sqrt(22.75² + 2.3²) = sqrt(522.8525) = 22.8659681623149.
  EXPECT_EQ(table.Cell(0, "rj"), "22.8659681623149");
  EXPECT_EQ(table.Cell(0, "hm"), "2.35");
  EXPECT_EQ(table.Cell(0, "jj"), "180");  // the scenario's own
  // No --barrier option and no barrier cells, so the row is unscreened.
  EXPECT_EQ(table.Cell(0, "barrier"), "0");
  // Cells without a value are empty: the tower has no limits, the school no
  // background.
  EXPECT_EQ(table.Cell(2, "day_limit"), "");
  // With no limit in the file and no --limits option, the exceedance is empty too, not a number.
  EXPECT_EQ(table.Cell(2, "day_exceedance"), "");
  // Index 8 is the school for 2027.
  EXPECT_EQ(table.Cell(8, "night_background"), "");
  EXPECT_EQ(table.Cell(8, "night_increase"), "");
  // With no background to add, the predicted level is the contribution unchanged.
  EXPECT_EQ(table.Cell(8, "night_predicted"), table.Cell(8, "night_contribution"));
}

// Each row's levels are those `run` gives for the texts the row says the
// model read, with the scenario's own columns.
TEST(ReceptorsCommandTest, EveryLevelIsTheRunOfTheTextsItRead) {
  // Checks the receptors command against the `run` command: each geometry it reports is fed back
  // to `run` with the same traffic, and the levels must agree.
  const Files f;
  // The row houses have two floors, a 3 m barrier at 13 m, and a 600 m road with the receiver at
  // position 200. The tower's six floors have none of these, so that one file covers both screened
  // and unscreened rows.
  const std::string screened = WriteTempFile(
      "screened.csv",
      "name,distance,floors,barrier_distance,barrier_height,road_length,position\n"
      "row houses,30,2,13,3,600,200\n"
      "tower,60,6,,,,\n");
  // The far lane differs from the near one and the source height is given, so those options flow
  // into the reported geometry as well.
  const auto run = RunTool({"receptors", "--scenarios", f.years, "--near", "5.25", "--far", "7.5",
                            "--road-height", "3", "--source-height", "0.8", "--format", "csv",
                            screened});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const Table table = ParseTable(run.out);
  // Two floors for the row houses plus six for the tower, each with both scenarios: 16 rows.
  ASSERT_EQ(table.rows.size(), (2 + 6) * 2u);

  // These are the data rows of kYears. Rows alternate 2027, 2041 within every height, so r % 2
  // picks the traffic row that matches.
  const std::vector<std::string> traffic = {"2027,16000,0.70,0.18,0.12,1",
                                            "2041,32000,0.74,0.16,0.10,1"};
  // The header for `run`: the scenario's traffic columns, then the geometry columns copied from
  // the receptors table, then sbc.
  std::string input = "id,pcu,cxs,cxm,cxl,ground,rj,ry,hm,jj,barrier,zone,scc,sbc\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    input += traffic[r % 2];
    // Copies the geometry exactly as the receptors command printed it, so any rounding in the
    // printed text is part of what `run` reads.
    for (const char* column : {"rj", "ry", "hm", "jj", "barrier", "zone", "scc"}) {
      input += "," + table.Cell(r, column);
    }
    // The receptors table has no sbc column, so it is chosen from the barrier flag: 0.68 with a
    // barrier, 100 without. The comparison below passes only if these are the values the receptors
    // command used.
    input += table.Cell(r, "barrier") == "1" ? ",0.68\n" : ",100\n";
  }
  // `run` prints one row per input row in input order, so row r of runs lines up with row r of
  // table.
  const Table runs = ParseTable(RunTool({"run", WriteTempFile("runs.csv", input)}).out);
  ASSERT_EQ(runs.rows.size(), table.rows.size());
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    // zlaeq and ylaeq in `run`'s output correspond to the day and night contributions here.
    EXPECT_EQ(table.Cell(r, "d"), runs.Cell(r, "d")) << r;
    EXPECT_EQ(table.Cell(r, "day_contribution"), runs.Cell(r, "zlaeq")) << r;
    EXPECT_EQ(table.Cell(r, "night_contribution"), runs.Cell(r, "ylaeq")) << r;
  }
  // Row 0 is the row houses' ground floor for 2027, the row the barrier cells apply to.
  EXPECT_EQ(table.Cell(0, "barrier"), "1");
  EXPECT_EQ(table.Cell(0, "zone"), "1");  // a 3 m barrier on the road shades the ground floor
  // The row houses have a road length, a position and a barrier, which the first test's house
  // lacked; there jj was 180.
  EXPECT_NE(table.Cell(0, "jj"), "180");
  // Rows 0–3 are the row houses' two floors by two scenarios, so row 4 is the tower's first,
  // unscreened row.
  EXPECT_EQ(table.Cell(4, "barrier"), "0");
}

// The markdown report must hold the same levels as the CSV, rounded to one decimal.
TEST(ReceptorsCommandTest, TheReportTableHasChineseHeadingsAndOneDecimal) {
  const Files f;
  const auto text = RunTool({"receptors", "--scenarios", f.years, "--near", "5.25", "--far",
                             "5.25", "--road-height", "3", "--format", "markdown", f.receptors});
  ASSERT_EQ(text.exitStatus, 0) << text.err;
  // The report's heading row, matched as a fixed prefix of its columns.
  EXPECT_NE(text.out.find("| 预测点 | 楼层 | 预测点高度（m） | 距道路中心线（m） | 预测年 | "
                          "昼间贡献值（dB） | 夜间贡献值（dB） | 昼间背景值（dB） |"),
            std::string::npos)
      << text.out;
  // The compliance word must appear at least once. The row check below ties it to the exceedance.
  EXPECT_NE(text.out.find("达标"), std::string::npos);
  // The same run in CSV gives the full-precision values the report is checked against.
  const auto csv = ParseTable(RunTool({"receptors", "--scenarios", f.years, "--near", "5.25",
                                       "--far", "5.25", "--road-height", "3", "--format", "csv",
                                       f.receptors})
                                  .out);
  // Every level of the CSV appears in the table with exactly one decimal.
  std::istringstream lines(text.out);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(lines, line);) {
    // Keeps only the data rows of the markdown table. It skips other text, the heading row, and
    // the alignment row that begins "| :".
    if (!line.starts_with("| ") || line.starts_with("| 预测点") || line.starts_with("| :")) continue;
    std::vector<std::string> cells;
    // Drops the leading "| " so that each piece read up to the next bar is one cell followed by a
    // single space.
    std::istringstream in(line.substr(2));
    // The piece after the final bar is empty and is not taken as a cell. An empty cell reads as
    // one space and becomes "" once its trailing space is cut.
    for (std::string cell; std::getline(in, cell, '|');) {
      if (!cell.empty()) cells.push_back(cell.substr(0, cell.size() - 1));
      // Skips the space after each bar so that the next cell starts at its first character.
      in.ignore(1);
    }
    rows.push_back(cells);
  }
  // One report row for each CSV row, so index r addresses the same receptor, height and scenario
  // in both.
  ASSERT_EQ(rows.size(), csv.rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    char expected[32];
    // For example, 61.26 in the CSV must show as 61.3 in the report.
    std::snprintf(expected, sizeof expected, "%.1f", std::stod(csv.Cell(r, "day_contribution")));
    // Column 5 is the day contribution: after receptor, floor, height, distance and year.
    EXPECT_EQ(rows[r][5], expected) << r;
    const std::string exceedance = csv.Cell(r, "night_exceedance");
    if (!exceedance.empty()) {
      // Column 14 must show the compliance word exactly when the night exceedance is zero or less.
      // Rows without a limit have an empty exceedance and are not checked.
      const std::string shown = rows[r][14];
      EXPECT_EQ(shown == "达标", std::stod(exceedance) <= 0) << r << " " << shown;
    }
  }
}

// 780 pcu/d over a 1 h day at 1 : 1 carry exactly 300 veh/h by day.
TEST(ReceptorsCommandTest, APeriodWithoutAPredictionHoldsWordsAndExits1) {
  // All three share columns are 1 and there is a single scenario, so every row's day period lands
  // on the flow the model gives no prediction for.
  const std::string years = WriteTempFile("busy.csv", "id,pcu,zjs,zjl,yjl\nbusy,780,1,1,1\n");
  const Files f;
  const auto csv = RunTool({"receptors", "--scenarios", years, "--near", "5", "--far", "5",
                            "--format", "csv", f.receptors});
  // Exit 1 marks a table that is written but incomplete, unlike the exit 2 of refused input.
  EXPECT_EQ(csv.exitStatus, 1);
  const Table table = ParseTable(csv.out);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (const char* column : {"day_contribution", "day_predicted"}) {
      EXPECT_EQ(table.Cell(r, column), "no prediction") << r;
    }
    // A receptor without a day limit, like the tower, keeps an empty exceedance. One with a limit
    // gets the words in place of a number.
    EXPECT_EQ(table.Cell(r, "day_exceedance"), table.Cell(r, "day_limit").empty() ? ""
                                                                                   : "no prediction");
  }
  // The first and last positions match, so the warning is written at most once, however many rows
  // lack the day prediction.
  EXPECT_EQ(csv.err.find("no day prediction"), csv.err.rfind("no day prediction")) << csv.err;
  // Without --format the text report is written, and it states the reason in Chinese.
  const auto text = RunTool({"receptors", "--scenarios", years, "--near", "5", "--far", "5",
                             f.receptors});
  EXPECT_EQ(text.exitStatus, 1);
  EXPECT_NE(text.out.find("busy 昼间无预测值：昼间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find(kBusyHourDayPrompt), std::string::npos) << text.out;
}

// One refused command line: its arguments, the text of the file appended after them, and a piece
// of the expected error.
struct BadInput {
  const char* name;
  std::vector<std::string> args;  // the receptor file follows
  // Commands that read no receptor file, such as profile and compliance, take this as their
  // scenario file.
  const char* receptors;          // its contents
  const char* err;
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Exit 2, the line and the column or the option, and no table at all.
TEST_P(BadInputTest, ExitsWith2AndWritesNothing) {
  const Files f;
  std::vector<std::string> args;
  // "YEARS" stands for the scenario file path, which is known only once Files has written it.
  for (const std::string& arg : GetParam().args) args.push_back(arg == "YEARS" ? f.years : arg);
  const std::string receptors = WriteTempFile("bad.csv", GetParam().receptors);
  const auto run = RunTool(Args(args, receptors));
  EXPECT_EQ(run.exitStatus, 2);
  // Nothing may reach standard output. A refusal found on any line must come before any row is
  // written.
  EXPECT_EQ(run.out, "");
  // The message must begin with the program's name. Otherwise it is treated as empty and the
  // search below fails.
  const std::string err = run.err.starts_with("talbrix-cli") ? run.err : "";
  std::string expected = GetParam().err;
  // Only the first "FILE" is replaced with the receptor file's path, which is all each message
  // needs.
  if (const auto at = expected.find("FILE"); at != std::string::npos) {
    expected.replace(at, 4, receptors);
  }
  EXPECT_NE(err.find(expected), std::string::npos) << run.err;
}

// The least a receptors run needs. Cases append their faulty option to it.
const std::vector<std::string> kReceptorArgs = {"receptors", "--scenarios", "YEARS", "--near",
                                                "5.25", "--far", "5.25"};
// The least a barrier run needs, including the barrier line at 13 m.
const std::vector<std::string> kBarrierArgs = {"barrier", "--scenarios", "YEARS", "--near", "5.25",
                                               "--far", "5.25", "--barrier-distance", "13"};

// Both lists are taken by value, so the constant bases above stay unchanged.
std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// One valid receptor 30 m out. Cases that use it fail on an option, not on the file.
const char kGood[] = "name,distance\na,30\n";
// Twenty good rows, then one receptor inside the road: nothing may go out.
const std::string kLateFault = [] {
  std::string csv = "name,distance,floors\n";
  for (int i = 0; i < 20; ++i) csv += "r" + std::to_string(i) + ",40,10\n";
  return csv + "last,4,1\n";
}();

// Files beyond the limits of what a table may take.
const std::string kLongName = "name,distance\n" + std::string(1001, 'x') + ",30\n";
const std::string kTooManyHeights = [] {
  std::string csv = "name,distance,floors\n";
  for (int i = 0; i <= 5000; ++i) csv += "r" + std::to_string(i) + ",40,200\n";
  return csv;
}();
// An id one character over the 1000 that a scenario's name may hold.
const std::string kLongId = "id,pcu\n" + std::string(1001, 'x') + ",12000\n";
const std::string kTooManyScenarios = [] {
  std::string csv = "id,pcu\n";
  for (int i = 0; i <= 1000; ++i) csv += "s" + std::to_string(i) + ",12000\n";
  return csv;
}();

// Cuts the file before the s1000 row, leaving exactly 1000 scenarios, the most a file may hold.
// The point limit is then what refuses the profile.
const std::string kThousandScenarios = kTooManyScenarios.substr(0, kTooManyScenarios.rfind("s1000,"));
// 10, 20, … 1010 m: 101 distances, which with 1000 scenarios make 101,000 points, over the 100,000
// allowed.
const std::string kHundredAndOneDistances = [] {
  std::string list;
  for (int d = 10; d <= 1010; d += 10) list += (list.empty() ? "" : ",") + std::to_string(d);
  return list;
}();

// Covers missing or repeated options, values out of range, file cells naming their line and
// column, cross-checks between a barrier and the receptors, and the size limits above.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"NoScenarios", {"receptors", "--near", "5", "--far", "5"}, kGood,
                 "--scenarios is required"},
        BadInput{"NoNearLane", {"receptors", "--scenarios", "YEARS", "--far", "5"}, kGood,
                 "--near is required"},
        BadInput{"LimitsTwice", With(kReceptorArgs, {"--limits", "70/55", "--limits", "60/50"}),
                 kGood, "--limits is given more than once"},
        BadInput{"HeightIsTheTablesToGive", With(kReceptorArgs, {"--height", "1.2"}), kGood,
                 "unknown option '--height'"},
        BadInput{"CuttingOption", With(kReceptorArgs, {"--road-height", "-2"}), kGood,
                 "--road-height: the road surface 2 m below the receiver's ground is a cutting"},
        BadInput{"NegativeSourceHeight", With(kReceptorArgs, {"--source-height", "-0.5"}), kGood,
                 "--source-height: the source height must be 0 m or more"},
        BadInput{"BarrierOnTheRoad", With(kReceptorArgs, {"--barrier", "3/2"}), kGood,
                 "--barrier: the barrier's distance must lie beyond the near lane's centre line"},
        BadInput{"BarrierWithoutHeight", With(kReceptorArgs, {"--barrier", "12"}), kGood,
                 "--barrier needs X/H"},
        BadInput{"NoWavelength", With(kReceptorArgs, {"--barrier", "12/3", "--wavelength", "0"}),
                 kGood, "--wavelength: the wavelength must be more than 0 m"},
        BadInput{"UnknownColumn", kReceptorArgs, "name,distance,storeys\na,30,3\n",
                 "FILE: line 1, column 3: unknown column \"storeys\""},
        BadInput{"NoFloors", kReceptorArgs, "name,distance,floors\na,30,0\n",
                 "FILE: line 2, column 3 (floors): floors must be a whole number from 1 to 200"},
        BadInput{"AMillionFloors", kReceptorArgs, "name,distance,floors\na,30,1000000\n",
                 "FILE: line 2, column 3 (floors): floors must be a whole number from 1 to 200; "
                 "got \"1000000\""},
        BadInput{"NegativeHeightCell", kReceptorArgs, "name,distance,height\na,30,-1\n",
                 "FILE: line 2, column 3 (height): the receiver's height must be 0 m or more"},
        BadInput{"CuttingCell", kReceptorArgs, "name,distance,road_height\na,30,-1.5\n",
                 "FILE: line 2, column 3 (road_height): the road surface 1.5 m below"},
        BadInput{"InsideTheRoad", kReceptorArgs, "name,distance\na,30\nb,5\n",
                 "FILE: line 3, column 2 (distance): the receiver's distance must lie beyond the "
                 "near lane's centre line (5.25 m"},
        BadInput{"BarrierBehindAReceptor", With(kReceptorArgs, {"--barrier", "35/3"}),
                 "name,distance\na,40\nb,30\n",
                 "FILE: line 3: the barrier's distance must lie between the near lane's centre "
                 "line (5.25 m) and the receiver (30 m); got 35 (--barrier)"},
        BadInput{"BarrierCellBetweenNothing", kReceptorArgs,
                 "name,distance,barrier_distance,barrier_height\na,30,40,3\n",
                 "FILE: line 2, column 3 (barrier_distance): the barrier's distance must lie "
                 "between"},
        BadInput{"LateFault", kReceptorArgs, kLateFault.c_str(), "FILE: line 22, column 2"},
        BadInput{"DesignWithoutALine", {"barrier", "--scenarios", "YEARS", "--near", "5", "--far",
                                        "5", "--limits", "60/50"},
                 kGood, "--barrier-distance is required"},
        BadInput{"DesignLineGivenTwice", With(kBarrierArgs, {"--barrier-distance=4"}), kGood,
                 "--barrier-distance is given more than once"},
        BadInput{"DesignLineInsideTheRoad", {"barrier", "--scenarios", "YEARS", "--near", "5.25",
                                             "--far", "5.25", "--barrier-distance", "4"},
                 kGood, "--barrier-distance: the barrier's distance must lie beyond the near"},
        BadInput{"DesignTooHigh", With(kBarrierArgs, {"--limits", "60/50", "--max-height", "60"}),
                 kGood, "--max-height needs a height from 0.1 to 50 m; got '60'"},
        BadInput{"DesignOfNothing", With(kBarrierArgs, {"--limits", "60/50", "--max-height", "0"}),
                 kGood, "--max-height needs a height from 0.1 to 50 m"},
        BadInput{"DesignTakesNoBarrier", With(kBarrierArgs, {"--barrier", "13/3"}), kGood,
                 "unknown option '--barrier'"},
        BadInput{"DesignWithoutLimits", kBarrierArgs, kGood,
                 "FILE: line 2: a barrier design needs the day limit: give limit_day, class or "
                 "--limits"},
        BadInput{"DesignGivenAHeight", With(kBarrierArgs, {"--limits", "60/50"}),
                 "name,distance,barrier_height\na,30,3\n",
                 "FILE: line 2, column 3 (barrier_height): the barrier's height is what the "
                 "design finds"},
        BadInput{"DesignLineBehindAReceptor", With(kBarrierArgs, {"--limits", "60/50"}),
                 "name,distance\na,30\nb,12\n",
                 "FILE: line 3: the barrier's distance must lie between the near lane's centre "
                 "line (5.25 m) and the receiver (12 m); got 13 (--barrier-distance)"},
        BadInput{"ProfileHeightsNeedAHeight", {"profile", "--near", "5", "--far", "5",
                                               "--road-height", "3"},
                 kGood, "--road-height needs --height"},
        BadInput{"ProfileWavelengthNeedsABarrier", {"profile", "--near", "5", "--far", "5",
                                                    "--wavelength", "0.5"},
                 kGood, "--wavelength needs --barrier"},
        BadInput{"ProfileBeforeTheBarrier", {"profile", "--near", "5", "--far", "5", "--barrier",
                                             "30/3", "--distances", "20,40"},
                 kGood, "--barrier: the barrier's distance must lie between the near lane's centre "
                        "line (5 m) and the receiver (20 m); got 30"},
        BadInput{"ComplianceRoadWithoutPosition", {"compliance", "--near", "5", "--far", "5",
                                                   "--road-length", "300"},
                 kGood, "--position: a road of finite length (300 m) needs the receiver's position"},
        BadInput{"NameTooLong", kReceptorArgs, kLongName.c_str(),
                 "FILE: line 2, column 1 (name): the name has 1001 characters; a receptor's name "
                 "holds at most 1000"},
        BadInput{"TooManyHeights", kReceptorArgs, kTooManyHeights.c_str(),
                 "FILE: line 5002: more than 1000000 receptor heights (floors) in all"},
        BadInput{"ScenarioIdTooLong", {"profile", "--near", "5", "--far", "5"}, kLongId.c_str(),
                 "FILE: line 2, column 1 (id): the id has 1001 characters; a scenario's name "
                 "holds at most 1000"},
        BadInput{"TooManyScenarios", {"compliance", "--near", "5", "--far", "5"},
                 kTooManyScenarios.c_str(),
                 "FILE: line 1002: more than 1000 scenarios: a scenario file holds at most 1000"},
        BadInput{"ProfileOfTooManyPoints",
                 {"profile", "--near", "5", "--far", "5", "--distances", kHundredAndOneDistances},
                 kThousandScenarios.c_str(),
                 "--distances: 101 distances for 1000 scenarios make 101000 points; a profile "
                 "has at most 100000"},
        BadInput{"ComplianceCutting", {"compliance", "--near", "5", "--far", "5", "--height", "1.2",
                                       "--road-height", "-1"},
                 kGood, "is a cutting, which is not modelled"}),
    testing::ParamName());

// A file with a header and no rows gives an empty table: said on standard
// error, with the exit status of an incomplete table, 1.
TEST(ReceptorsCommandTest, AFileOfOnlyAHeaderIsNotedAndExits1) {
  const Files f;
  const std::string noReceptors = WriteTempFile("no-receptors.csv", "name,distance\n");
  const std::string noScenarios = WriteTempFile("no-scenarios.csv", "id,pcu\n");
  // A command line and the note it must write to standard error.
  struct Case {
    std::vector<std::string> args;
    std::string note;
  };
  // Each command that reads a table is tried with a file holding only a header, of receptors or of
  // scenarios as the command reads.
  const Case cases[] = {
      {{"receptors", "--scenarios", f.years, "--near", "5", "--far", "5", noReceptors},
       "note: " + noReceptors + " holds no receptors, only its header"},
      {{"receptors", "--scenarios", noScenarios, "--near", "5", "--far", "5", f.receptors},
       "note: " + noScenarios + " holds no scenarios, only its header"},
      {{"barrier", "--scenarios", f.years, "--near", "5", "--far", "5", "--barrier-distance",
        "12", "--limits", "60/50", noReceptors},
       "note: " + noReceptors + " holds no receptors, only its header"},
      {{"profile", "--near", "5", "--far", "5", noScenarios},
       "note: " + noScenarios + " holds no scenarios, only its header"},
      {{"compliance", "--near", "5", "--far", "5", noScenarios},
       "note: " + noScenarios + " holds no scenarios, only its header"},
  };
  for (const Case& c : cases) {
    const auto run = RunTool(c.args);
    // The front of the arguments is the command's name, so a failure says which command
    // misbehaved.
    EXPECT_EQ(run.exitStatus, 1) << c.args.front() << ": " << run.err;
    EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
    // Even with no rows, the table's heading is still written.
    EXPECT_FALSE(run.out.empty()) << "the table's heading";
  }
}

TEST(ReceptorsCommandTest, StandardInputFeedsOnlyOneFile) {
  const Files f;
  // Both files are named "-", and standard input can feed only one of them, so the command is
  // refused with exit 2 and no output.
  const auto run = RunTool({"receptors", "--scenarios", "-", "--near", "5", "--far", "5", "-"},
                           f.years);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot both be read from standard input"), std::string::npos) << run.err;
  // No receptor file is named on the command line; the receptor file is given as RunTool's second
  // argument instead.
  const auto receptors = RunTool(
      {"receptors", "--scenarios", f.years, "--near", "5", "--far", "5", "--format", "csv"},
      f.receptors);
  EXPECT_EQ(receptors.exitStatus, 0) << receptors.err;
  // The same ten rows as the first test, so the whole receptor file was read this way.
  EXPECT_EQ(ParseTable(receptors.out).rows.size(), 10u);
}

// The barrier found is the lowest step at which the receptor table, run
// with that barrier, meets both limits; one step lower it does not.
TEST(BarrierCommandTest, TheHeightFoundMeetsTheLimitsAndTheStepBelowDoesNot) {
  // The design's figures are checked by running the receptors command again with a barrier of the
  // height found.
  const Files f;
  // One receptor of two floors with limits 62/52, so both periods must be met at both heights.
  const std::string receptors = WriteTempFile(
      "design.csv", "name,distance,floors,limit_day,limit_night\nhouse,40,2,62,52\n");
  const std::vector<std::string> site = {"--scenarios", f.years, "--near", "5.25", "--far",
                                         "5.25", "--road-height", "3", "--format", "csv"};
  // The barrier stands at 13 m, between the 5.25 m near lane and the receiver at 40 m.
  const auto design = RunTool(With(With({"barrier"}, site), {"--barrier-distance", "13",
                                                             receptors}));
  ASSERT_EQ(design.exitStatus, 0) << design.err;
  const Table table = ParseTable(design.out);
  std::string header;
  for (const std::string& name : table.header) header += (header.empty() ? "" : ",") + name;
  EXPECT_EQ(header,
            "receptor,floor,height,distance,scenario,day_without,night_without,day_height,"
            "night_height,height_needed,day_with,night_with,day_insertion_loss,"
            "night_insertion_loss,design_height,day_at_design,night_at_design,"
            "day_design_insertion_loss,night_design_insertion_loss");
  // Two floors by two scenarios.
  ASSERT_EQ(table.rows.size(), 4u);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::string needed = table.Cell(r, "height_needed");
    // The cell must start with a digit or a point. find_first_not_of returns 0 when the first
    // character is anything else, such as the words used when no height is given.
    ASSERT_NE(needed.find_first_not_of("0123456789."), 0u) << needed;
    const double h = std::stod(needed);
    // The receptor table's row r with a barrier of `height` at 13 m.
    const auto tableWith = [&](double height) {
      char barrier[32];
      std::snprintf(barrier, sizeof barrier, "13/%.1f", height);
      const auto run =
          RunTool(With(With({"receptors"}, site), {"--barrier", barrier, receptors}));
      EXPECT_EQ(run.exitStatus, 0) << run.err;
      return ParseTable(run.out);
    };
    const Table with = tableWith(h);
    EXPECT_LE(std::stod(with.Cell(r, "day_exceedance")), 0) << r;
    EXPECT_LE(std::stod(with.Cell(r, "night_exceedance")), 0) << r;
    // The design's levels with the barrier are the receptor table's predicted levels at that
    // height, compared as printed text.
    EXPECT_EQ(table.Cell(r, "day_with"), with.Cell(r, "day_predicted")) << r;
    EXPECT_EQ(table.Cell(r, "night_with"), with.Cell(r, "night_predicted")) << r;
    // The barrier to build: at least 2 m, whole half metres, and its levels
    // are the receptor table's with that barrier.
    const double built = std::stod(table.Cell(r, "design_height"));
    // With the default options the height built is the needed height, raised to at least 2 m and
    // then up to the next half metre. For example, 2.3 becomes 2.5 and 1.4 becomes 2.
    EXPECT_GE(built, std::max(h, 2.0)) << r;
    EXPECT_LT(built, std::max(h, 2.0) + 0.5) << r;
    // A height in whole half metres has a whole-number double, so the fractional part of built × 2
    // is 0.
    EXPECT_EQ(std::fmod(built * 2, 1.0), 0) << built;
    const Table atDesign = tableWith(built);
    EXPECT_EQ(table.Cell(r, "day_at_design"), atDesign.Cell(r, "day_predicted")) << r;
    EXPECT_EQ(table.Cell(r, "night_at_design"), atDesign.Cell(r, "night_predicted")) << r;
    // The step below is tried only when it is still a barrier of at least 0.1 m. For example, a
    // needed 0.2 m is compared with 0.1 m.
    if (h > 0.15) {
      const Table below = tableWith(h - 0.1);
      EXPECT_TRUE(std::stod(below.Cell(r, "day_exceedance")) > 0 ||
                  std::stod(below.Cell(r, "night_exceedance")) > 0)
          << r;
    }
  }
}

// The far receptor at 200 m has lenient limits of 80/80. The roadside one at 20 m has 40/30, which
// a barrier capped at 2 m by --max-height does not reach.
TEST(BarrierCommandTest, SaysInWordsWhenNoBarrierIsNeededOrNoneIsEnough) {
  const Files f;
  const std::string receptors = WriteTempFile(
      "words.csv", "name,distance,limit_day,limit_night\nfar field,200,80,80\nroadside,20,40,30\n");
  const auto csv = RunTool({"barrier", "--scenarios", f.years, "--near", "5.25", "--far", "5.25",
                            "--barrier-distance", "13", "--max-height", "2", "--format", "csv",
                            receptors});
  // Both outcomes in words still count as a complete table, so the exit status is 0.
  ASSERT_EQ(csv.exitStatus, 0) << csv.err;
  const Table table = ParseTable(csv.out);
  // Row 0 is the far field for 2027. Met without a barrier, it leaves the with-barrier columns
  // empty.
  EXPECT_EQ(table.Cell(0, "height_needed"), "met without a barrier");
  EXPECT_EQ(table.Cell(0, "day_with"), "");
  // Row 2 is the roadside receptor for 2027, the first of its two scenario rows.
  EXPECT_EQ(table.Cell(2, "height_needed"), "not reached up to 2 m");
  EXPECT_NE(csv.err.find("design height of roadside: not reached up to 2 m"), std::string::npos)
      << csv.err;
  const auto text = RunTool({"barrier", "--scenarios", f.years, "--near", "5.25", "--far", "5.25",
                             "--barrier-distance", "13", "--max-height", "2", receptors});
  // The text report states both outcomes in Chinese.
  EXPECT_NE(text.out.find("无需声屏障"), std::string::npos);
  EXPECT_NE(text.out.find("全部预测点的所需屏障高度：2 m 内未能达标。"), std::string::npos)
      << text.out;
}

// --min-height and --height-step set the barrier to build; the notes and
// the workbook's inputs say which were used.
TEST(BarrierCommandTest, TheBarrierToBuildFollowsItsOptions) {
  // The same receptor as the design test, now built with a 3 m minimum and a 1 m step.
  const Files f;
  const std::string receptors = WriteTempFile(
      "build.csv", "name,distance,floors,limit_day,limit_night\nhouse,40,2,62,52\n");
  const std::vector<std::string> site = {"--scenarios", f.years, "--near", "5.25", "--far", "5.25",
                                         "--road-height", "3", "--barrier-distance", "13"};
  // With --min-height 3 and --height-step 1, a needed 2.4 m builds 3 m and a needed 3.2 m builds 4
  // m.
  const auto csv = RunTool(With(With({"barrier"}, site), {"--min-height", "3", "--height-step",
                                                          "1", "--format", "csv", receptors}));
  ASSERT_EQ(csv.exitStatus, 0) << csv.err;
  const Table table = ParseTable(csv.out);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const double needed = std::stod(table.Cell(r, "height_needed"));
    EXPECT_EQ(std::stod(table.Cell(r, "design_height")), std::max(3.0, std::ceil(needed))) << r;
  }
  const auto text = RunTool(With(With({"barrier"}, site), {"--min-height", "3", "--height-step",
                                                           "1", receptors}));
  // The report's note names the minimum and the step that were used.
  EXPECT_NE(text.out.find("设计屏障高度为不低于所需高度和 3 m、按 1 m 一档向上取整的高度"),
            std::string::npos)
      << text.out;
  // Each bad value is refused with exit 2, no output, and its message. A step of 0.25 is not in
  // whole tenths, and "high" is not a number.
  for (const auto& [option, value, words] :
       {std::tuple{"--height-step", "0.25", "--height-step: the step of a barrier's height must "
                                            "be from 0.1 to 10 m in whole tenths of a metre; got "
                                            "0.25"},
        std::tuple{"--min-height", "high", "--min-height needs a height in metres; got 'high'"}}) {
    const auto bad = RunTool(With(With({"barrier"}, site), {option, value, receptors}));
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find(words), std::string::npos) << bad.err;
  }
}

// Without the new options the receivers stand where `profile` always put
// them; with them, a profile point is the receptor row of the same place.
TEST(ReceptorsCommandTest, AProfilePointIsTheReceptorAtThatPlace) {
  // The profile point at 42 m and 7.2 m is where the tower's third floor stands. Road height and
  // barrier are the same in both runs.
  const Files f;
  const auto profile = ParseTable(
      RunTool({"profile", "--near", "5.25", "--far", "5.25", "--distances", "42", "--height",
               "7.2", "--road-height", "3", "--barrier", "13/2.5", "--format", "csv", f.years})
          .out);
  const auto table = ParseTable(RunTool({"receptors", "--scenarios", f.years, "--near", "5.25",
                                         "--far", "5.25", "--road-height", "3", "--barrier",
                                         "13/2.5", "--format", "csv", f.receptors})
                                    .out);
  ASSERT_EQ(profile.rows.size(), 2u);
  // Row 6 is the tower's third floor for 2027 and row 7 the same floor for 2041, matching the
  // profile's two scenario rows.
  ASSERT_EQ(table.Cell(6, "receptor") + " " + table.Cell(6, "height"), "tower 7.2");
  for (std::size_t s = 0; s < 2; ++s) {
    for (const char* column : {"rj", "ry", "d", "hm", "jj", "barrier", "zone", "scc"}) {
      // Every geometry cell the two commands share must agree as printed text.
      EXPECT_EQ(profile.Cell(s, column), table.Cell(6 + s, column)) << column;
    }
    // The profile names its levels day and night, and the receptor table calls them contributions.
    EXPECT_EQ(profile.Cell(s, "day"), table.Cell(6 + s, "day_contribution"));
    EXPECT_EQ(profile.Cell(s, "night"), table.Cell(6 + s, "night_contribution"));
  }
}

TEST(ReceptorsCommandTest, TheHelpNamesEveryColumn) {
  // Commas become spaces so that column names listed as "a,b,c" are separate words.
  std::string help = SubcommandHelp("receptors");
  for (char& c : help) c = c == ',' ? ' ' : c;
  std::istringstream words(help);
  std::set<std::string> said;
  for (std::string word; words >> word;) said.insert(word);
  // Every input column the receptor files accept must be named in the help.
  for (const std::string_view column : assessment::kReceptorColumnNames) {
    EXPECT_TRUE(said.contains(std::string(column))) << column;
  }
  // Output columns are checked as well, as a sample of the computed ones.
  for (const char* column : {"day_contribution", "night_increase", "day_exceedance"}) {
    EXPECT_TRUE(said.contains(column)) << column;
  }
  std::string barrier = SubcommandHelp("barrier");
  // Checked as substrings. Two of them carry a trailing comma, so they must appear inside a
  // comma-separated list and not at its end.
  for (const char* column : {"height_needed", "day_insertion_loss,", "night_without,"}) {
    EXPECT_NE(barrier.find(column), std::string::npos) << column;
  }
}

// The example at the end of a help: the command after "$ talbrix-cli", its
// continued lines joined, with the example files where the build finds them.
std::vector<std::string> HelpExample(std::string_view command) {
  const std::string help = SubcommandHelp(command);
  const std::size_t at = help.find("$ talbrix-cli ");
  // 14 is the length of "$ talbrix-cli ", so the words start just after the program's name. With
  // no example in the help, the list comes back empty.
  std::istringstream words(at == std::string::npos ? "" : help.substr(at + 14));
  std::vector<std::string> args;
  for (std::string word; words >> word;) {
    // The help wraps the example over lines with shell continuation backslashes, which are not
    // arguments.
    if (word == "\\") continue;
    // "examples" is eight characters, so substr(8) keeps the "/" and the rest. "examples/a.csv"
    // becomes the build's examples directory followed by "/a.csv".
    if (word.starts_with("examples/")) word = std::string(TALBRIX_EXAMPLES_DIR) + word.substr(8);
    args.push_back(word);
  }
  return args;
}

TEST(ReceptorsCommandTest, TheHelpExamplesRunOnTheExampleFiles) {
  // The examples of both help texts must run as written.
  for (const char* command : {"receptors", "barrier"}) {
    const std::vector<std::string> args = HelpExample(command);
    ASSERT_FALSE(args.empty()) << command;
    EXPECT_EQ(args.front(), command);
    const auto run = RunTool(args);
    EXPECT_EQ(run.exitStatus, 0) << command << ": " << run.err;
    // The output must name a receptor found in the example files, which shows the example's own
    // file was read.
    EXPECT_NE(run.out.find("锦绣花园 3 号楼"), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace talbrix::cli
