// Profiles and compliance distances: each point is a full run of the model,
// and the search is checked against those runs, not against itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "talbrix/assessment/compliance.h"
#include "talbrix/model/numeric.h"
#include "run_harness.h"
#include "cell_rows.h"
#include "talbrix/assessment/scenario.h"

namespace talbrix::assessment {
namespace {

using talbrix::testing::DefaultScenario;

// Places the near and far lane centre lines each 5.25 m from the road's centre line.
constexpr RoadCrossSection kRoad{5.25, 5.25};

TEST(ProfileTest, EachPointIsTheRunOfTheWindowWithThoseDistances) {
  for (const double distance : {10.0, 20.0, 47.3, 200.0}) {
    const PointResult point = RunAtDistance(DefaultScenario(), kRoad, distance);
    testing::RunHarness window;
    // The window is given the near lane distance (distance − 5.25) and the far one (distance +
    // 5.25), and the profile point must match its levels exactly.
    window.Set("rj", FormatDouble(distance - 5.25)).Set("ry", FormatDouble(distance + 5.25));
    ASSERT_EQ(window.Run(), RunStatus::Completed);
    ASSERT_EQ(point.status, RunStatus::Completed);
    EXPECT_EQ(point.day, window.state.zlaeq) << distance;
    EXPECT_EQ(point.night, window.state.ylaeq) << distance;
    EXPECT_EQ(point.d, FormatSingle(window.state.d));
  }
}

TEST(ProfileTest, DistancesAreWrittenAsTheDecimalsAUserWouldType) {
  const PointResult point = RunAtDistance(DefaultScenario(), RoadCrossSection{7.5, 15}, 20.3);
  // These are 20.3 − 7.5 and 20.3 + 15, written as typed decimals rather than float noise.
  EXPECT_EQ(point.rj, "12.8");
  EXPECT_EQ(point.ry, "35.3");
  EXPECT_EQ(point.d, "21.3");
}

TEST(ProfileTest, ARefusedPointCarriesItsStatusAndMessage) {
  Scenario scenario = DefaultScenario();
  // A zero sight angle makes the run refuse, and the message must say why.
  scenario.fields[kSightAngle] = "0";
  const PointResult point = RunAtDistance(scenario, kRoad, 30);
  EXPECT_EQ(point.status, RunStatus::Refused);
  EXPECT_NE(point.message.find("夹角"), std::string::npos);
}

// The level a search sees at `distance`.
float DayLevel(double distance) { return RunAtDistance(DefaultScenario(), kRoad, distance).day; }

TEST(ComplianceTest, FindsTheFirstDistanceFromWhichTheLimitHolds) {
  const LevelPair limits[] = {{60, 50}};
  const auto results = FindCompliance(DefaultScenario(), kRoad, limits, std::nullopt, 1000);
  ASSERT_EQ(results.size(), 1u);
  const PeriodCompliance& day = results[0].day;
  ASSERT_EQ(day.outcome, Compliance::MetFrom);
  EXPECT_LE(DayLevel(day.distance), 60.0f);
  // The point 0.1 m nearer must still exceed the limit, so the distance found is the first that
  // meets it.
  EXPECT_GT(DayLevel(day.distance - 0.1), 60.0f);
  EXPECT_FALSE(day.risesAt.has_value());
  const PeriodCompliance& night = results[0].night;
  ASSERT_EQ(night.outcome, Compliance::MetFrom);
  EXPECT_LE(RunAtDistance(DefaultScenario(), kRoad, night.distance).night, 50.0f);
  EXPECT_GT(RunAtDistance(DefaultScenario(), kRoad, night.distance - 0.1).night, 50.0f);
}

TEST(ComplianceTest, ALevelEqualToTheLimitMeetsIt) {
  const float level = DayLevel(20);
  // A day limit equal to the level at 20 m must be met at or before 20 m; a night limit of 0 is
  // never met.
  const LevelPair limits[] = {{level, 0}};
  const auto results = FindCompliance(DefaultScenario(), kRoad, limits, std::nullopt, 300);
  ASSERT_EQ(results[0].day.outcome, Compliance::MetFrom);
  EXPECT_LE(results[0].day.distance, 20.0);
  EXPECT_EQ(DayLevel(results[0].day.distance), level);
  EXPECT_EQ(results[0].night.outcome, Compliance::NotMet);
}

TEST(ComplianceTest, SaysWhenTheLimitHoldsEverywhereOrNowhere) {
  const LevelPair limits[] = {{90, 90}, {20, 20}};
  const auto results = FindCompliance(DefaultScenario(), kRoad, limits, std::nullopt, 100);
  EXPECT_EQ(results[0].day.outcome, Compliance::MetEverywhere);
  // With the near lane at 5.25 m and points every 0.1 m, the first point beyond it is 5.3.
  EXPECT_DOUBLE_EQ(results[0].day.distance, 5.3);  // the first point beyond the near lane
  // A 20 dB limit is not met within 100 m.
  EXPECT_EQ(results[1].night.outcome, Compliance::NotMet);
}

TEST(ComplianceTest, ReportsWhereTheLevelRisesWithDistance) {
  // A negative path height makes the ground term largest near the road.
  Scenario scenario = DefaultScenario();
  scenario.fields[kPathHeight] = "-1";
  scenario.selected[kGround] = 1;
  const LevelPair limits[] = {{70, 55}};
  const auto results = FindCompliance(scenario, kRoad, limits, std::nullopt, 100);
  ASSERT_TRUE(results[0].day.risesAt.has_value());
  const double at = *results[0].day.risesAt;
  // At the reported distance, the level is above the level 0.1 m nearer.
  EXPECT_GT(RunAtDistance(scenario, kRoad, at).day, RunAtDistance(scenario, kRoad, at - 0.1).day);
}

TEST(ComplianceTest, ARunThatFailsLeavesNoDistanceAndSaysWhy) {
  Scenario scenario = DefaultScenario();
  // A large vehicle share of 0 stops the run.
  scenario.fields[kLargeShare] = "0";
  const LevelPair limits[] = {{70, 55}};
  const auto results = FindCompliance(scenario, kRoad, limits, std::nullopt, 100);
  EXPECT_EQ(results[0].day.outcome, Compliance::RunFailed);
  ASSERT_TRUE(results[0].day.failure.has_value());
  EXPECT_EQ(results[0].day.failure->status, RunStatus::Stopped);
  EXPECT_EQ(results[0].day.failure->reason, kValidityStopPrompt);
  // The traffic stops every run alike, whatever the receiver's distance.
  EXPECT_TRUE(results[0].day.failure->everywhere);
}

// 780 pcu/d over a 1 h day at 1 : 1 carry exactly 300 veh/h by day: the
// model gives no day level at any distance, and the search must not judge
// the level it leaves behind.
TEST(ComplianceTest, APeriodWithoutAPredictionHasNoDistance) {
  Scenario scenario = DefaultScenario();
  scenario.fields[kDailyTraffic] = "780";
  scenario.fields[kDayHours] = "1";
  scenario.fields[kNightHours] = "23";
  scenario.fields[kDayRatio] = "1";
  scenario.fields[kNightRatio] = "1";
  const LevelPair limits[] = {{70, 55}};
  const auto results = FindCompliance(scenario, kRoad, limits, std::nullopt, 100);
  EXPECT_EQ(results[0].day.outcome, Compliance::NoPrediction);
  EXPECT_EQ(results[0].day.notice, kBusyHourDayPrompt);
  // The night still has a level, so its search finds a distance.
  EXPECT_EQ(results[0].night.outcome, Compliance::MetFrom);
  const PointResult point = RunAtDistance(scenario, kRoad, 30);
  EXPECT_EQ(point.Outcome(Period::Day), PeriodOutcome::NoPrediction);
  EXPECT_FALSE(point.Level(Period::Day).has_value());
  EXPECT_EQ(point.Level(Period::Night), point.night);
}

TEST(ComplianceTest, BackgroundIsAddedByEnergyBeforeComparing) {
  const LevelPair limits[] = {{60, 50}};
  const LevelPair background{58, 48};
  const auto plain = FindCompliance(DefaultScenario(), kRoad, limits, std::nullopt, 2000);
  const auto withBackground = FindCompliance(DefaultScenario(), kRoad, limits, background, 2000);
  ASSERT_EQ(withBackground[0].day.outcome, Compliance::MetFrom);
  // Adding a background raises the level, so the limit is met further out.
  EXPECT_GT(withBackground[0].day.distance, plain[0].day.distance);
  // The sum at the found distance meets the limit, while the sum 0.1 m nearer does not.
  EXPECT_LE(WithBackground(DayLevel(withBackground[0].day.distance), 58), 60);
  EXPECT_GT(WithBackground(DayLevel(withBackground[0].day.distance - 0.1), 58), 60);
}

// Searching several scenarios at once shares each point's site inputs but
// must judge each scenario exactly as its own search does: a busy year, a
// quiet one, one whose runs stop and one without a day prediction, on an
// embankment with a barrier.
TEST(ComplianceTest, ScenariosSearchedTogetherAreJudgedAsAlone) {
  Scenario busy = DefaultScenario();
  busy.fields[kDailyTraffic] = "40000";
  Scenario stopped = DefaultScenario();
  stopped.fields[kLargeShare] = "0";
  Scenario noDay = DefaultScenario();
  noDay.fields[kDailyTraffic] = "780";
  noDay.fields[kDayHours] = "1";
  noDay.fields[kNightHours] = "23";
  noDay.fields[kDayRatio] = "1";
  noDay.fields[kNightRatio] = "1";
  // Order matters below: index 0 is busy, 2 stops, and 3 has no day prediction.
  const std::vector<Scenario> scenarios = {busy, DefaultScenario(), stopped, noDay};
  const Site site{RoadCrossSection{5.25, 5.25, 3, 0.5, std::nullopt}, Barrier{12, 3, 0.68}};
  const LevelPair limits[] = {{70, 55}, {60, 50}};
  const LevelPair background{50, 42};
  const auto together =
      FindCompliance(scenarios, site, Receiver{0, 1.2, std::nullopt}, limits, background, 400);
  ASSERT_EQ(together.size(), scenarios.size());
  // Two periods agree when outcome, distance, rise, notice and failure details match; the failure
  // status itself is not compared.
  const auto same = [](const PeriodCompliance& a, const PeriodCompliance& b) {
    return a.outcome == b.outcome && a.distance == b.distance && a.risesAt == b.risesAt &&
           a.notice == b.notice && a.failure.has_value() == b.failure.has_value() &&
           (!a.failure || (a.failure->distance == b.failure->distance &&
                           a.failure->reason == b.failure->reason &&
                           a.failure->everywhere == b.failure->everywhere));
  };
  for (std::size_t s = 0; s < scenarios.size(); ++s) {
    const auto alone =
        FindCompliance(scenarios[s], site, Receiver{0, 1.2, std::nullopt}, limits, background, 400);
    ASSERT_EQ(together[s].size(), alone.size());
    for (std::size_t l = 0; l < alone.size(); ++l) {
      EXPECT_TRUE(same(together[s][l].day, alone[l].day)) << s << "/" << l;
      EXPECT_TRUE(same(together[s][l].night, alone[l].night)) << s << "/" << l;
    }
  }
  // The cases the test means to mix are there.
  EXPECT_NE(together[0][1].night.outcome, Compliance::RunFailed);
  EXPECT_NE(together[0][1].night.outcome, Compliance::NoPrediction);
  EXPECT_EQ(together[2][0].day.outcome, Compliance::RunFailed);
  EXPECT_EQ(together[3][0].day.outcome, Compliance::NoPrediction);
}

TEST(WithBackgroundTest, AddsLevelsByEnergyToOneDecimal) {
  // Two equal levels add about 3 dB. 70 and 50 add 0.04, which rounds to 70.0. 55 and 52 sum to
  // 56.76, which rounds to 56.8.
  EXPECT_DOUBLE_EQ(WithBackground(60, 60), 63.0);
  EXPECT_DOUBLE_EQ(WithBackground(70, 50), 70.0);
  EXPECT_DOUBLE_EQ(WithBackground(55, 52), 56.8);
}

TEST(WithBackgroundTest, StaysFiniteForLevelsBeyondThePowersRange) {
  // Levels far beyond the range of a double's powers of ten must still give a finite sum: the
  // larger level dominates, and two equal levels add 3.
  EXPECT_DOUBLE_EQ(WithBackground(69, 4000), 4000.0);
  EXPECT_DOUBLE_EQ(WithBackground(4000, 4000), 4003.0);
  EXPECT_DOUBLE_EQ(WithBackground(-4000, -4000), -3997.0);
  EXPECT_DOUBLE_EQ(WithBackground(3.4e38, 60), 3.4e38);
}

}  // namespace
}  // namespace talbrix::assessment
