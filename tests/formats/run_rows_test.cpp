// The row runner on well-formed input: known model results by column, the
// window's derived fields, fresh and session state, statuses, messages and
// the CSV form of the output.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_support.h"
#include "talbrix/model/model_state.h"
#include "talbrix/model/run_prediction.h"
#include "param_name.h"

namespace talbrix::formats {
namespace {

using testing::MemoryRun;
using testing::RunText;
using testing::Table;

// Expected pairs an output column name with the exact text its cell must hold.
struct Expected {
  std::string column;
  std::string value;
};

// The input holds a header and exactly one data row; only the columns listed in values are
// checked.
struct KnownRow {
  const char* name;
  const char* input;  // header and one data row
  const char* status;
  std::vector<Expected> values;
};

// Worked cases: zjs 14 gives yjs 24 − 14 = 10, and the 8 with no columns given matches a day of 16
// hours. With backgrounds, 10 lg(10^6.9 + 10^6) gives 69.5 by day and 61.6 with 50 gives 61.9 by
// night. Exceedances take the level with background: 69.5 − 70 = −0.5 and 61.9 − 55 = 6.9. With no
// night background, the exceedance takes the prediction alone: 61.6 − 50 = 11.6. A background of
// 4000 outweighs 61.6 entirely: 4000 − 55 = 3945.
const KnownRow kKnownRows[] = {
    {"EveryColumnMissing", "id\nx\n", "ok",
     {{"zjtl", "433"}, {"yjtl", "96"}, {"zvs", "67.4"}, {"zlaeq", "69"}, {"ylaeq", "61.6"},
      {"yjs", "8"}, {"d", "10.6"}, {"message", ""}}},
    {"GroundAttenuationAt100m", "rj,ry,hm,ground\n80,125,1,1\n", "ok",
     {{"d", "100"}, {"zlaeq", "54.9"}, {"ylaeq", "42.6"}}},
    {"ExplicitDistanceIsNotDerived", "rj,ry,d,hm,ground\n80,125,50,1,1\n", "ok",
     {{"d", "50"}, {"rj", "80"}}},
    {"NightHoursFollowDayHours", "zjs\n14\n", "ok", {{"zjs", "14"}, {"yjs", "10"}}},
    {"ColumnNamesInAnyCaseWithBlanksAround", "ID, Pcu \t,ZJS\nx,12000,14\n", "ok",
     {{"id", "x"}, {"pcu", "12000"}, {"zjs", "14"}, {"yjs", "10"}}},
    {"EmptyCellsThatEndTheHeaderAsExcelSavesThem", "id,zjs,,\nx,14,,\n", "ok",
     {{"id", "x"}, {"zjs", "14"}, {"yjs", "10"}}},
    {"RowStoppingAtTheLastNamedColumn", "id,zjs,\nx,14\n", "ok", {{"zjs", "14"}}},
    {"BackgroundAddsByEnergyAndLimitsGiveExceedances",
     "background_day,background_night,limit_day,limit_night\n60,50,70,55\n", "ok",
     {{"zlaeq", "69"}, {"day_with_background", "69.5"}, {"night_with_background", "61.9"},
      {"day_exceedance", "-0.5"}, {"night_exceedance", "6.9"}}},
    {"ALimitMetExactlyExceedsByZero", "limit_day\n69\n", "ok",
     {{"day_exceedance", "0"}, {"night_exceedance", ""}}},
    {"EmptyReceptorCellsGiveEmptyResults", "background_day,limit_night\n,50\n", "ok",
     {{"day_with_background", ""}, {"night_with_background", ""}, {"night_exceedance", "11.6"}}},
    {"BackgroundBeyondThePowersRangeStaysANumber", "background_night,limit_night\n4000,55\n",
     "ok", {{"night_with_background", "4000"}, {"night_exceedance", "3945"}}},
    {"AStoppedRowHasNoExceedance", "cxl,limit_day\n0,70\n", "stopped",
     {{"day_exceedance", ""}}},
    {"ExplicitNightHoursAreKept", "zjs,yjs\n14,6\n", "ok", {{"yjs", "6"}}},
    {"DayHours24WithNightHoursGiven", "zjs,yjs\n24,8\n", "ok", {{"yjs", "8"}}},
    {"FieldTextReadLikeTheWindow", "pcu,sjs\n\" 10000 \",8e1\n", "ok",
     {{"pcu", "10000"}, {"sjs", "80"}, {"zlaeq", "69"}}},
    {"NoLargeVehiclesStopsAfterTheVolumes", "cxl\n0\n", "stopped",
     {{"zjtl", "506"}, {"znl", "0"}, {"zvs", "67.2"}, {"zlos", "0"}, {"zlaeq", "0"},
      {"message", std::string(kValidityStopPrompt)}}},
    // The model gives no day prediction: the row says so, the quantities are
    // those the run left, and no receptor cell shows the day's stale level.
    {"Day300VehiclesPerHour", "pcu,zjs,zjl,yjl\n780,1,1,1\n", "no_prediction",
     {{"zjtl", "300"}, {"zljl", "0"}, {"zlaeq", "68.9"},
      {"message", std::string(kBusyHourDayPrompt)}}},
    // Night 52.5 dB with a background of 40: 10 lg(10^5.25 + 10^4) = 52.74,
    // so 52.7 and an exceedance of 52.7 − 55 = −2.3.
    {"Day300VehiclesPerHourLeavesTheDayReceptorCellsEmpty",
     "pcu,zjs,zjl,yjl,background_day,background_night,limit_day,limit_night\n"
     "780,1,1,1,50,40,70,55\n",
     "no_prediction",
     {{"ylaeq", "52.5"}, {"day_with_background", ""}, {"day_exceedance", ""},
      {"night_with_background", "52.7"}, {"night_exceedance", "-2.3"}}},
    {"UnselectedSurfaceAssignsNoSmallVehicleLevel", "surface\n-1\n", "ok",
     {{"zlos", "0"}, {"ylos", "0"}, {"zlom", "76.7"}}},
};

class KnownResults : public ::testing::TestWithParam<KnownRow> {};

// Only the listed columns are compared. Column names are matched by Table::Cell, so a misspelt
// column in the table fails here too.
TEST_P(KnownResults, ColumnsHoldTheModelsValues) {
  const KnownRow& c = GetParam();
  const MemoryRun run = RunText(c.input);
  const Table table = run.table();
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.Cell(0, "status"), c.status);
  for (const Expected& e : c.values) EXPECT_EQ(table.Cell(0, e.column), e.value) << e.column;
  // Exit status 0 goes with an ok row. A stopped or no_prediction row gives 1.
  EXPECT_EQ(run.exitStatus, std::string(c.status) == "ok" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, KnownResults, ::testing::ValuesIn(kKnownRows),
                         testing::ParamName());

// A header-only input still writes the full header: id, status, message, then every quantity in
// kQuantities order.
TEST(RunRows, HeaderIsIdStatusMessageAndTheQuantitiesInOrder) {
  const Table table = RunText("id\n").table();
  ASSERT_EQ(table.header.size(), 3 + kQuantityCount);
  EXPECT_EQ(table.header[0], "id");
  EXPECT_EQ(table.header[1], "status");
  EXPECT_EQ(table.header[2], "message");
  for (std::size_t i = 0; i < kQuantityCount; ++i) {
    EXPECT_EQ(table.header[3 + i], kQuantities[i].name);
  }
  EXPECT_TRUE(table.rows.empty());
}

// A defaults row, then the 300 veh/h day: the day's distance attenuation is
// not assigned, so only a session keeps the first row's value for it.
constexpr const char* kDefaultsThenBusyDay = "id,pcu,zjs,zjl,yjl\n"
                                             "defaults,10000,16,9,1\n"
                                             "busy,780,1,1,1\n";

// Fresh state resets zljl to 0, and the busy day's level is then 68.9. A session keeps the first
// row's −1.5, and the level is 67.4. The first row, run from the same state either way, must
// match.
TEST(RunRows, SessionKeepsWhatARunDoesNotAssign) {
  const Table fresh = RunText(kDefaultsThenBusyDay, StateMode::Fresh).table();
  const Table session = RunText(kDefaultsThenBusyDay, StateMode::Session).table();
  ASSERT_EQ(fresh.rows.size(), 2u);
  ASSERT_EQ(session.rows.size(), 2u);
  EXPECT_EQ(fresh.Cell(1, "zljl"), "0");
  EXPECT_EQ(fresh.Cell(1, "zlaeq"), "68.9");
  EXPECT_EQ(session.Cell(1, "zljl"), "-1.5");
  EXPECT_EQ(session.Cell(1, "zlaeq"), "67.4");
  EXPECT_EQ(session.Cell(0, "zlaeq"), fresh.Cell(0, "zlaeq"));
}

// Row b stops after the volumes and before assigning zlaeq, so a session shows row a's 69. Row c
// then runs fully again and assigns znl 43.
TEST(RunRows, SessionGoesOnFromTheStateAStopLeft) {
  const Table table = RunText("id,cxl\na,0.10\nb,0\nc,0.10\n", StateMode::Session).table();
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.Cell(1, "status"), "stopped");
  EXPECT_EQ(table.Cell(1, "znl"), "0");
  EXPECT_EQ(table.Cell(1, "zlaeq"), "69");  // left from row a: the stop came first
  EXPECT_EQ(table.Cell(2, "status"), "ok");
  EXPECT_EQ(table.Cell(2, "znl"), "43");
}

TEST(RunRows, UnselectedSelectorKeepsTheSessionsValue) {
  const Table table = RunText("surface\n1\n-1\n", StateMode::Session).table();
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.Cell(0, "zlos"), "77.1");
  EXPECT_EQ(table.Cell(1, "zlos"), "77.1");
}

// A refused or stopped row does not end the run: row d still runs. The tally counts each status,
// and any row that is not ok makes the exit status 1.
TEST(RunRows, EveryRowRunsAndExitStatusSaysIfAnyWasNotOk) {
  const MemoryRun run = RunText("id,cxl,pcu\na,0.10,10000\nb,0,10000\nc,0.10,x\nd,0.10,10000\n");
  const Table table = run.table();
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.Cell(0, "status"), "ok");
  EXPECT_EQ(table.Cell(1, "status"), "stopped");
  EXPECT_EQ(table.Cell(2, "status"), "refused");
  EXPECT_EQ(table.Cell(3, "status"), "ok");
  EXPECT_EQ(run.outcome.tally.rows, 4u);
  EXPECT_EQ(run.outcome.tally.ok, 2u);
  EXPECT_EQ(run.outcome.tally.stopped, 1u);
  EXPECT_EQ(run.outcome.tally.refused, 1u);
  EXPECT_EQ(run.exitStatus, 1);
}

// Both busy-hour notices of one run are joined with " | ", day first.
TEST(RunRows, MessagesOfOneRunAreJoinedInOrder) {
  // 300 veh/h by day and by night: both notices, day first.
  const Table table = RunText("pcu,zjs,zjl,yjl\n9360,12,1,1\n").table();
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.Cell(0, "message"),
            std::string(kBusyHourDayPrompt) + " | " + std::string(kBusyHourNightPrompt));
}

// Each id is wrapped in quotes with its inner quotes doubled. Reading the output back must restore
// commas, quotes, LF, CR and Chinese text exactly.
TEST(RunRows, CellsThatNeedQuotesComeBackUnchanged) {
  const std::vector<std::string> ids = {"a,b", "say \"hi\"", "two\nlines", "cr\rlf", "昼间"};
  std::string input = "id\n";
  for (const std::string& id : ids) {
    input += '"';
    for (const char c : id) input += c == '"' ? std::string("\"\"") : std::string(1, c);
    input += "\"\n";
  }
  const Table table = RunText(input).table();
  ASSERT_EQ(table.rows.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(table.Cell(i, "id"), ids[i]);
}

// The refusal message quotes "1,5" with its comma. If the writer did not quote that cell, Table
// would split it and the search would fail.
TEST(RunRows, RefusalQuotingTheCellIsQuotedInTheOutput) {
  const Table table = RunText("pcu\n\"1,5\"\n").table();
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_NE(table.Cell(0, "message").find("1,5"), std::string::npos);
}

// Header order only chooses which cell feeds which column, so both orders must give identical
// rows.
TEST(RunRows, ColumnsMayComeInAnyOrder) {
  const Table a = RunText("rj,ground,ry,hm\n80,1,125,1\n").table();
  const Table b = RunText("hm,ry,ground,rj\n1,125,1,80\n").table();
  ASSERT_EQ(a.rows.size(), 1u);
  EXPECT_EQ(a.rows, b.rows);
}

}  // namespace
}  // namespace talbrix::formats
