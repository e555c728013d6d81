// A run that cannot be evaluated is refused before anything changes: one
// warning that names the field or inputs, the state and the list untouched.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run_harness.h"
#include "param_name.h"

namespace talbrix {
namespace {

using testing::RunHarness;

struct RefusalRow {
  const char* name;
  std::vector<std::pair<const char*, std::string>> fields;
  std::vector<std::pair<Selector, int>> selections;
  const char* mentions;  // a part of the warning that names the cause
};

class RefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(RefusalTest, LeavesStateAndListAsTheyWere) {
  const RefusalRow& row = GetParam();
  RunHarness run;
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  const ModelState before = run.state;
  const ResultList linesBefore = run.list;

  for (const auto& [quantity, text] : row.fields) run.Set(quantity, text);
  for (const auto& [selector, index] : row.selections) run.Select(selector, index);
  EXPECT_EQ(run.Run(), RunStatus::Refused);

  EXPECT_EQ(run.state, before);
  EXPECT_EQ(run.list, linesBefore);
  EXPECT_EQ(run.endCalls, 0);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(run.messages[0].title, "无法运行");
  EXPECT_NE(run.messages[0].prompt.find(row.mentions), std::string::npos)
      << run.messages[0].prompt;
  for (const char* garbage : {"nan", "inf"}) {
    EXPECT_EQ(run.messages[0].prompt.find(garbage), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusalTest,
    ::testing::Values(
        RefusalRow{"TextThatIsNotANumber", {{"pcu", "abc"}}, {}, "“PCU取值”中的“abc”不是有效的数字"},
        RefusalRow{"EmptyField", {{"sjs", ""}}, {}, "“设计车速”未填写数值"},
        RefusalRow{"BlanksOnly", {{"zcd", "   "}}, {}, "“总车道数”未填写数值"},
        RefusalRow{"BeyondTheSingleRange", {{"ldk", "1e39"}}, {}, "超出了可计算的数值范围"},
        RefusalRow{"LongTextIsShortened", {{"jj", std::string(5000, '9') + "x"}}, {}, "…”不是有效的数字"},
        RefusalRow{"ZeroNightHoursFromADayOf24", {{"zjs", "24"}}, {}, "“夜间小时数”为 0"},
        RefusalRow{"ZeroDayHours", {{"zjs", "0"}}, {}, "“昼间小时数”为 0"},
        RefusalRow{"RatioSumsToZero", {{"zjl", "1"}, {"yjl", "-1"}}, {}, "之和为 0"},
        RefusalRow{"NoMeanPcuFactor", {{"zss", "0"}, {"zsm", "0"}, {"zsl", "0"}}, {}, "“PCU折算系数”"},
        RefusalRow{"NoLanes", {{"zcd", "0"}}, {}, "“总车道数”为 0"},
        RefusalRow{"ZeroLaneDistance", {{"rj", "0"}}, {}, "的乘积不大于 0"},
        // The window cannot derive the distance; the field nobody can type into
        // is not blamed, the lane distance is.
        RefusalRow{"NegativeLaneDistanceLeavesNoPropagationDistance", {{"rj", "-5"}}, {},
                   "无法由“预测点距近行车道中线”与“预测点距远行车道中线”得出“声源至预测点传播距"
                   "离”：“预测点距近行车道中线”为负数（-5 m），距离不能为负。"},
        RefusalRow{"NegativeLaneDistanceWithADistance", {{"rj", "-5"}, {"d", "10"}}, {},
                   "的乘积不大于 0"},
        RefusalRow{"ZeroPropagationDistanceWithGround", {{"d", "0"}}, {{kGround, 1}},
                   "“声源至预测点传播距离”为 0"},
        RefusalRow{"ZeroAngle", {{"jj", "0"}}, {}, "夹角”不大于 0"},
        RefusalRow{"NegativeAngle", {{"jj", "-30"}}, {}, "夹角”不大于 0"},
        RefusalRow{"ZeroWavelengthWithBarrier", {{"sbc", "0"}}, {{kBarrier, 1}}, "“声波波长”为 0"},
        RefusalRow{"ShadowParameterMinusOne", {{"scc", "-7.5"}}, {{kBarrier, 1}, {kZone, 1}},
                   "参数 t 不大于 -1"},
        RefusalRow{"ShadowParameterBelowMinusOne", {{"scc", "-30"}}, {{kBarrier, 1}, {kZone, 1}},
                   "参数 t 不大于 -1"},
        RefusalRow{"HourlyTrafficBeyondTheSingleRange", {{"zjs", "1e-38"}}, {},
                   "无法计算昼间小时车流量"},
        RefusalRow{"LevelsBeyondAnyPower", {{"ldk", "-3e38"}}, {{kBarrier, 1}},
                   "超出了可计算的数值范围"}),
    testing::ParamName());

TEST(RefusalTest, ZeroWavelengthIsFineWhileTheBarrierIsOff) {
  RunHarness run;
  run.Set("sbc", "0");
  EXPECT_EQ(run.Run(), RunStatus::Completed);
}

TEST(RefusalTest, ANegativeProductIsRefusedEvenWhenBothPeriodsCarry300) {
  // Neither distance attenuation is computed, but the list shows the
  // receiver distance, which has no value for a negative product.
  RunHarness run;
  run.Set("zjs", "12").Set("zjl", "1").Set("yjl", "1").Set("zss", "0.1").Set("zsm", "0.1")
      .Set("zsl", "0.1").Set("pcu", "720").Set("rj", "-5").Set("d", "10");
  EXPECT_EQ(run.Run(), RunStatus::Refused);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].prompt.find("乘积小于 0"), std::string::npos);
}

TEST(RefusalTest, ARefusedFirstRunLeavesEverythingAtZero) {
  RunHarness run;
  run.Set("pcu", "x");
  EXPECT_EQ(run.Run(), RunStatus::Refused);
  EXPECT_EQ(run.state, ModelState{});
  EXPECT_TRUE(run.list.empty());
}

// The derived texts say why they are empty, naming the fields they come
// from. A run meets these only through a lane distance of the other sign:
// a number beyond the double range is refused in its own field first.
TEST(DerivationProblemTest, NamesTheSourcesAndWhy) {
  FieldTexts fields = StartTexts();
  const DerivedField& distance = kDerivedFields[1];
  EXPECT_EQ(DerivationProblem(distance, fields), "");
  fields[kFarLaneDistance] = "-15";
  EXPECT_EQ(DerivationProblem(distance, fields),
            "无法由“预测点距近行车道中线”与“预测点距远行车道中线”得出“声源至预测点传播距离”："
            "“预测点距远行车道中线”为负数（-15 m），距离不能为负。");
  EXPECT_EQ(DeriveFieldText(distance, fields), "");
  fields[kNearLaneDistance] = "1e200";
  fields[kFarLaneDistance] = "1e200";
  EXPECT_NE(DerivationProblem(distance, fields).find("两距离之积超出了可计算的数值范围"),
            std::string::npos);
  fields[kDayHours] = "1e999";
  EXPECT_NE(DerivationProblem(kDerivedFields[0], fields).find("“昼间小时数”中的数超出了"),
            std::string::npos);
}

}  // namespace
}  // namespace talbrix
