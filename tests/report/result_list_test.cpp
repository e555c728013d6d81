// The 44 result lines: every literal, the number forms and the two lines
// with arithmetic of their own.

#include <gtest/gtest.h>

#include "talbrix/report/result_list.h"
#include "run_harness.h"
#include "param_name.h"

namespace talbrix {
namespace {

// The default run must complete and fill the list. Section one holds the day and night flows, two
// the speeds, three the reference-point levels, four the attenuations, and five the receiver and
// its two levels.
TEST(ResultListTest, ARunWithTheDefaultsListsEveryLineExactly) {
  testing::RunHarness run;
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  const ResultList expected = {
      "一、车流量转换结果：",
      "1、昼间：",
      "（1）小时车流量：433 辆/h；",
      "（2）单车道小时车流量：72 辆/h；",
      "（3）小型车小时车流量：303 辆/h；",
      "（4）中型车小时车流量：87 辆/h；",
      "（5）大型车小时车流量：43 辆/h。",
      "2、夜间：",
      "（1）小时车流量：96 辆/h；",
      "（2）单车道小时车流量：16 辆/h；",
      "（3）小型车小时车流量：67 辆/h；",
      "（4）中型车小时车流量：19 辆/h；",
      "（5）大型车小时车流量：10 辆/h。",
      "",
      "二、预测车速计算结果：",
      "1、昼间：",
      "（1）小型车预测车速：67.4 km/h",
      "（2）中型车预测车速：47.7 km/h；",
      "（3）大型车预测车速：47.6 km/h。",
      "2、夜间：",
      "（1）小型车预测车速：67.9 km/h；",
      "（2）中型车预测车速：46.4 km/h；",
      "（3）大型车预测车速：46.7 km/h。",
      "",
      "三、参考点（7.5 m 处）平均辐射声级预测结果：",
      "1、昼间：",
      "（1）小型车平均辐射声级：76.1 dB；",
      "（2）中型车平均辐射声级：76.7 dB；",
      "（3）大型车平均辐射声级：82.9 dB。",
      "2、夜间：",
      "（1）小型车平均辐射声级：76.2 dB；",
      "（2）中型车平均辐射声级：76.3 dB；",
      "（3）大型车平均辐射声级：82.6 dB。",
      "",
      "四、衰减量（修正量）取值情况：",
      "1、距离衰减量：-1.5 dB（昼间）、-2.3 dB（夜间）；",
      "2、地面吸收声衰减量：0 dB；",
      "3、障碍物声衰减量：0 dB；",
      "4、公路弯曲或有限长路段引起的交通噪声修正量：0 dB。",
      "",
      "五、预测点处公路交通噪声小时等效声级：",
      "1、预测点距离等效行车道中心线 10.6 m；",
      "2、预测点昼间预测值：69 dB；",
      "3、预测点夜间预测值：61.6 dB。",
  };
  ASSERT_EQ(run.list.size(), kResultLineCount);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(run.list[i], expected[i]) << "line " << i + 1;
  }
}

// Each of the three values is whole, so each shows as a bare integer. Index 2 is the day hourly
// flow, 16 the day small-car speed and 42 the day prediction.
TEST(ResultListTest, NumbersShowWithoutTrailingZerosOrPoint) {
  ModelState s;
  s.zjtl = 1200;
  s.zvs = 80;
  s.zlaeq = 65.0f;
  const ResultList lines = BuildResultList(s);
  EXPECT_EQ(lines[2], "（1）小时车流量：1200 辆/h；");
  EXPECT_EQ(lines[16], "（1）小型车预测车速：80 km/h");
  EXPECT_EQ(lines[42], "2、预测点昼间预测值：65 dB；");
}

// The three terms add up to a single figure: -0.3 + -4.5 + -6.1 = -10.9, which index 37 shows as
// one number.
TEST(ResultListTest, TheBarrierLineShowsTheSingleSumOfItsThreeTerms) {
  ModelState s;
  s.lld = -0.3f;
  s.lnw = -4.5f;
  s.lsy = -6.1f;
  EXPECT_EQ(BuildResultList(s)[37], "3、障碍物声衰减量：-10.9 dB；");
}

struct DistanceRow {
  const char* name;
  float rj, ry;
  const char* line;
};

class ReceiverDistanceTest : public ::testing::TestWithParam<DistanceRow> {};

// Index 41 shows sqrt(rj·ry) to one decimal. For example, 10 and 20 give sqrt(200) = 14.142, shown
// as 14.1, and 10 and 40 give exactly 20, shown without a point.
TEST_P(ReceiverDistanceTest, ShowsTheRoundedGeometricMeanInDoublePrecision) {
  ModelState s;
  s.rj = GetParam().rj;
  s.ry = GetParam().ry;
  EXPECT_EQ(BuildResultList(s)[41], GetParam().line);
}

// The 0.25 floats are exact, so their mean is exactly 0.25; the expected 0.2 is that half rounded
// to the even digit. With no inputs at all, the mean is 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReceiverDistanceTest,
    ::testing::Values(DistanceRow{"ExactHalfGoesToEven", 0.25f, 0.25f, "1、预测点距离等效行车道中心线 0.2 m；"},
                      DistanceRow{"RoundsToOneDecimal", 10, 20, "1、预测点距离等效行车道中心线 14.1 m；"},
                      DistanceRow{"Whole", 10, 40, "1、预测点距离等效行车道中心线 20 m；"},
                      DistanceRow{"BeforeAnyRun", 0, 0, "1、预测点距离等效行车道中心线 0 m；"}),
    testing::ParamName());

// With these inputs the day term reads 0 dB. The night term keeps the -2.3 dB that the default run
// also shows.
TEST(ResultListTest, AKeptAttenuationShowsItsEarlierValue) {
  testing::RunHarness run;
  run.Set("pcu", "780").Set("zjs", "1").Set("zjl", "1").Set("yjl", "1");
  ASSERT_EQ(run.Run(), RunStatus::Completed);
  EXPECT_EQ(run.list[35], "1、距离衰减量：0 dB（昼间）、-2.3 dB（夜间）；");
}

}  // namespace
}  // namespace talbrix
