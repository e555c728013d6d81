// Every way a row of a CSV file can make the model refuse a run: the row is
// written as refused with the reason, its state is untouched, and the rows
// after it still run.

#include <string>

#include <gtest/gtest.h>

#include "table_support.h"
#include "talbrix/model/model_state.h"
#include "talbrix/model/numeric.h"
#include "param_name.h"

namespace talbrix::formats {
namespace {

using testing::RunText;
using testing::Table;

struct RefusedRow {
  const char* name;
  const char* header;  // the columns of the refused row, after "id,"
  const char* cells;
  const char* reason;  // a part of the message that names the cause
};

const RefusedRow kRefusedRows[] = {
    {"TextThatIsNotANumber", "pcu", "abc", "“abc”不是有效的数字"},
    {"EmptyCell", "pcu", "", "“PCU取值”未填写数值"},
    {"BlanksOnly", "cxs", " ", "“不同车型占比（小型）”未填写数值"},
    {"NumberBeyondSingleRange", "pcu", "1e39", "超出了可计算的数值范围"},
    {"ZeroNightHoursFromDayHours24", "zjs", "24", "“夜间小时数”为 0"},
    {"ZeroDayHours", "zjs,yjs", "0,8", "“昼间小时数”为 0"},
    {"ZeroLanes", "zcd", "0", "“总车道数”为 0"},
    {"ZeroTrafficRatio", "zjl,yjl", "0,0", "车流量比"},
    {"ZeroVehicleMix", "cxs,cxm,cxl", "0,0,0", "PCU折算系数"},
    {"VolumeBeyondSingleRange", "pcu,zjs", "3.4e38,0.001", "超出了可计算的数值范围"},
    {"NegativeLaneDistanceWithDistanceGiven", "rj,d", "-7.5,10", "的乘积不大于 0"},
    // The propagation distance cannot be derived: the message names the lane
    // distance the user typed, not the derived field nobody can type into.
    {"NegativeLaneDistanceLeavesNoDistance", "rj", "-7.5",
     "得出“声源至预测点传播距离”：“预测点距近行车道中线”为负数（-7.5 m）"},
    {"NegativeFarLaneDistanceLeavesNoDistance", "ry", "-15",
     "“预测点距远行车道中线”为负数（-15 m）"},
    {"ZeroAngle", "jj", "0", "“预测点向公路两端视线间的夹角”不大于 0"},
    {"ZeroDistanceWithGroundAttenuation", "ground,d", "1,0", "“声源至预测点传播距离”为 0"},
    {"ZeroWavelengthBehindBarrier", "barrier,sbc", "1,0", "“声波波长”为 0"},
    {"ShadowParameterAtMostMinusOne", "barrier,zone,scc", "1,1,-10", "参数 t 不大于 -1"},
};

class RefusedRows : public ::testing::TestWithParam<RefusedRow> {};

std::string Input(const RefusedRow& c, const char* before, const char* after) {
  // Three rows: a run before, the refused one, a run after; the cells of
  // the other rows are the start-up texts of the same columns.
  const std::string header = std::string("id,") + c.header + "\n";
  return header + "before," + before + "\nrefused," + c.cells + "\nafter," + after + "\n";
}

// The start-up texts of the columns of `header`.
std::string DefaultCells(const char* header) {
  std::string cells;
  std::string name;
  const std::string columns = std::string(header) + ",";
  for (const char ch : columns) {
    if (ch != ',') {
      name += ch;
      continue;
    }
    std::string text = "0";  // selectors: the first item
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      if (kFieldFacts[i].quantity == name) text = kFieldFacts[i].startText;
    }
    cells += (cells.empty() ? "" : ",") + text;
    name.clear();
  }
  return cells;
}

TEST_P(RefusedRows, RefusedWithReasonAndUnchangedFreshState) {
  const RefusedRow& c = GetParam();
  const std::string defaults = DefaultCells(c.header);
  const auto run = RunText(Input(c, defaults.c_str(), defaults.c_str()));
  const Table table = run.table();
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.Cell(1, "status"), "refused");
  EXPECT_NE(table.Cell(1, "message").find(c.reason), std::string::npos)
      << table.Cell(1, "message");
  for (const QuantityInfo& q : kQuantities) EXPECT_EQ(table.Cell(1, q.name), "0") << q.name;
  EXPECT_EQ(table.Cell(2, "status"), "ok");
  EXPECT_EQ(table.Cell(2, "zlaeq"), "69");
  EXPECT_EQ(run.exitStatus, 1);
}

TEST_P(RefusedRows, SessionStateIsLeftAsThePreviousRowLeftIt) {
  const RefusedRow& c = GetParam();
  const std::string defaults = DefaultCells(c.header);
  const Table table =
      RunText(Input(c, defaults.c_str(), defaults.c_str()), StateMode::Session).table();
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.Cell(1, "status"), "refused");
  for (const QuantityInfo& q : kQuantities) {
    EXPECT_EQ(table.Cell(1, q.name), table.Cell(0, q.name)) << q.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedRows, ::testing::ValuesIn(kRefusedRows),
                         testing::ParamName());

}  // namespace
}  // namespace talbrix::formats
