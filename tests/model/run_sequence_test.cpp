// The order and effects of a run: the list, the messages, the validity stop
// and the values a run leaves alone.

#include <gtest/gtest.h>

#include "run_harness.h"

namespace talbrix {
namespace {

using testing::RunHarness;

TEST(RunSequenceTest, ASecondRunReplacesTheLinesInsteadOfAddingThem) {
  RunHarness run;
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  const ResultList first = run.list;
  const ModelState state = run.state;
  ASSERT_EQ(first.size(), kResultLineCount);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.list, first);
  EXPECT_EQ(run.state, state);
  EXPECT_TRUE(run.messages.empty());
}

TEST(RunSequenceTest, AQuantityTheRunDoesNotAssignKeepsItsValue) {
  RunHarness run;
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.agr, 0.0f);
  run.Select(kGround, 1).Set("d", "100");
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.agr, 4.4f);
  run.Select(kGround, 0);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.agr, 4.4f);
  EXPECT_EQ(run.state.ldm, 0.0f);
}

TEST(RunSequenceTest, AFieldIsReadEvenWhenItsOptionIsOff) {
  RunHarness run;
  run.Set("hm", "2");
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.hm, 2.0f);
}

TEST(RunSequenceTest, TheValidityStopWarnsEndsAndLeavesTheListEmpty) {
  RunHarness run;
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  run.Set("cxl", "0");
  EXPECT_EQ(run.Run(), RunStatus::Stopped);
  EXPECT_TRUE(run.list.empty());
  EXPECT_EQ(run.endCalls, 1);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(run.messages[0].title, "前方高能！");
  EXPECT_EQ(run.messages[0].prompt,
            "PCU取值过大或者过小，导致本程序无法继续进行。本程序即将退出，请核实后再次尝试。");
  // The state is as the run left it at the stop: inputs and volumes are new,
  // the levels of the earlier run are untouched.
  EXPECT_EQ(run.state.cxl, 0.0f);
  EXPECT_EQ(run.state.znl, 0.0f);
  EXPECT_EQ(run.state.zlaeq, 69.0f);
}

TEST(RunSequenceTest, AnAngleOfZeroInARunThatStopsIsAValidityStop) {
  RunHarness run;
  run.Set("cxl", "0").Set("jj", "0");
  EXPECT_EQ(run.Run(), RunStatus::Stopped);
}

TEST(RunSequenceTest, ABusyDayKeepsTheDistanceAttenuationOfTheEarlierRun) {
  RunHarness run;
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  run.Set("pcu", "780").Set("zjs", "1").Set("zjl", "1").Set("yjl", "1");
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.zljl, -1.5f);
  EXPECT_EQ(run.state.zlaeq, 67.4f);
  EXPECT_EQ(run.state.ylaeq, 52.5f);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(run.messages[0].title, "恭喜你中奖了！！！");
  EXPECT_EQ(run.messages[0].prompt,
            "告诉你一个好消息：由于昼间小时交通量等于 300 辆/h，本模型没法提供预测。");
  EXPECT_EQ(run.list.size(), kResultLineCount);
}

TEST(RunSequenceTest, BothPeriodsAt300ShowTheDayThenTheNightMessage) {
  RunHarness run;
  run.Set("zjs", "12").Set("zjl", "1").Set("yjl", "1").Set("zss", "0.1").Set("zsm", "0.1")
      .Set("zsl", "0.1").Set("pcu", "720");
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.zjtl, 300.0f);
  EXPECT_EQ(run.state.yjtl, 300.0f);
  EXPECT_EQ(run.state.zljl, 0.0f);
  EXPECT_EQ(run.state.yljl, 0.0f);
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_NE(run.messages[0].prompt.find("昼间小时交通量"), std::string::npos);
  EXPECT_NE(run.messages[1].prompt.find("夜间小时交通量"), std::string::npos);
}

// The run as a value: a period carrying exactly 300 veh/h completes with the
// model's notice and is marked as having no prediction; the other period
// has one. The window shows the notice; the tables must not show the level.
TEST(RunSequenceTest, ABusyHourIsACompletedRunWithoutThatPeriodsPrediction) {
  FieldTexts fields = StartTexts();
  fields[kDailyTraffic] = "780";
  fields[kDayHours] = "1";
  fields[kNightHours] = "23";
  fields[kDayRatio] = "1";
  fields[kNightRatio] = "1";
  const ModelState before;
  const RunResult run = RunPrediction(before, fields, kDefaultSelections);
  EXPECT_EQ(run.status, RunStatus::Completed);
  EXPECT_FALSE(run.dayPredicted);
  EXPECT_TRUE(run.nightPredicted);
  EXPECT_FALSE(run.Predicted(Period::Day));
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(run.messages[0].title, kBusyHourTitle);
  EXPECT_EQ(run.messages[0].prompt, kBusyHourDayPrompt);
  EXPECT_EQ(run.state.zjtl, 300.0f);
  EXPECT_EQ(run.state.yljl, -2.3f);
  EXPECT_TRUE(run.refusal.empty());
}

// A refused run gives its reason twice over: as the value the tools read,
// and inside the one warning the window shows; the state it returns is the
// state it was given.
TEST(RunSequenceTest, ARefusedRunReturnsTheStateItWasGiven) {
  ModelState before;
  before.zlaeq = 12.5f;
  FieldTexts fields = StartTexts();
  fields[kDailyTraffic] = "lots";
  const RunResult run = RunPrediction(before, fields, kDefaultSelections);
  EXPECT_EQ(run.status, RunStatus::Refused);
  EXPECT_EQ(run.state, before);
  EXPECT_FALSE(run.dayPredicted || run.nightPredicted);
  EXPECT_EQ(run.refusal, "“PCU取值”中的“lots”不是有效的数字。");
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(run.messages[0].title, kRefusalTitle);
  EXPECT_EQ(run.messages[0].prompt, run.refusal + std::string(kRefusalClosing));
}

TEST(RunSequenceTest, ASelectorWithNoItemKeepsTheQuantitiesItGoverns) {
  RunHarness run;
  run.Select(kSurface, 3).Select(kGradient, 3);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  run.Select(kSurface, -1).Select(kGradient, -1).Set("sjs", "100");
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.zlos, 78.1f);
  EXPECT_EQ(run.state.zlom, 81.7f);
  EXPECT_EQ(run.state.zvs, 84.2f);  // the speeds themselves are new
}

TEST(RunSequenceTest, BarrierWithNoItemKeepsAllFourTerms) {
  RunHarness run;
  run.Set("ldk", "30").Select(kBarrier, 1).Select(kZone, 1);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  run.Set("ldk", "0").Set("scc", "0").Select(kBarrier, -1);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.lld, -3.0f);
  EXPECT_EQ(run.state.lsy, -7.2f);
  EXPECT_EQ(run.state.t, 4.0f / 3.0f);
}

TEST(RunSequenceTest, CoverWithNoItemKeepsTheHousingTermUnderItsLimit) {
  RunHarness run;
  run.Select(kBarrier, 1).Select(kHouseRows, 3).Select(kHouseCover, 1);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.lnw, -8.0f);
  run.Select(kHouseRows, 6).Select(kHouseCover, -1);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.lnw, -8.0f);
}

TEST(RunSequenceTest, ZoneWithNoItemKeepsTheShadowTermButComputesT) {
  RunHarness run;
  run.Select(kBarrier, 1).Select(kZone, 1);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  run.Select(kZone, -1).Set("scc", "20");
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.lsy, -7.2f);
  EXPECT_EQ(run.state.t, 8.0f / 3.0f);
}

TEST(RunSequenceTest, BarrierOffZeroesTheTermsButKeepsT) {
  RunHarness run;
  run.Set("scc", "20").Select(kBarrier, 1).Select(kZone, 1);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  run.Select(kBarrier, 0);
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.state.lsy, 0.0f);
  EXPECT_EQ(run.state.t, 8.0f / 3.0f);
}

}  // namespace
}  // namespace talbrix
