// Barrier design: the height found is checked against single runs at that
// height and the step below it, the rule over the steps on sequences that
// do not fall steadily, and the design heights over floors and receptors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_name.h"
#include "talbrix/assessment/barrier_design.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

Scenario Traffic(std::string id, std::string dailyTraffic) {
  Scenario scenario;
  scenario.id = std::move(id);
  const FieldTexts start = StartTexts();
  for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = start[i];
  scenario.fields[kDailyTraffic] = std::move(dailyTraffic);
  scenario.selected[kGround] = 1;
  return scenario;
}

// A receptor of `floors` floors at `distance` beside a road on a 3 m
// embankment, its barrier line 13 m from the road centre line.
Receptor Tower(std::string name, double distance, int floors, LevelPair limits) {
  Receptor receptor;
  receptor.name = std::move(name);
  receptor.road = RoadCrossSection{5.25, 5.25, 3, 0.5};
  receptor.distance = distance;
  receptor.barrier = Barrier{13, 0, kDefaultWavelength};
  for (int k = 1; k <= floors; ++k) receptor.floors.push_back({k, 1.2 + (k - 1) * 3.0});
  receptor.background = {52, 44};
  receptor.limits = {limits.day, limits.night};
  return receptor;
}

// The prediction of a period with a barrier of `height` (none: without).
PeriodPrediction At(const Scenario& scenario, const Receptor& receptor, std::size_t floor,
                    std::optional<double> height, Period period) {
  Site site{receptor.road, std::nullopt};
  if (height) site.barrier = Barrier{receptor.barrier->distance, *height, kDefaultWavelength};
  const auto point = RunAtReceiver(
      scenario, site, Receiver{receptor.distance, receptor.floors[floor].height, std::nullopt});
  EXPECT_TRUE(point.ok());
  return PredictPeriod(*point, period, receptor.background.Of(period), receptor.limits.Of(period));
}

TEST(BarrierDesignTest, TheHeightFoundIsTheLowestStepThatMeetsTheLimits) {
  const std::vector<Scenario> scenarios = {Traffic("near", "16000"), Traffic("far", "32000")};
  const std::vector<Receptor> receptors = {Tower("tower", 40, 8, {62, 52})};
  const BarrierDesign design = DesignBarriers(scenarios, receptors, 8);
  ASSERT_EQ(design.rows.size(), 8u * 2);
  std::size_t heights = 0;
  for (const BarrierDesignRow& row : design.rows) {
    const Scenario& scenario = scenarios[row.scenario];
    const Receptor& receptor = receptors[row.receptor];
    const auto met = [&](std::optional<double> h) {
      return At(scenario, receptor, row.floor, h, Period::Day).Met() &&
             At(scenario, receptor, row.floor, h, Period::Night).Met();
    };
    ASSERT_EQ(row.dayWithout.predicted,
              At(scenario, receptor, row.floor, std::nullopt, Period::Day).predicted);
    ASSERT_FALSE(met(std::nullopt)) << "the limits are chosen so that every row needs a barrier";
    if (row.both.need == BarrierNeed::NotReached) {
      EXPECT_FALSE(met(8.0)) << row.floor;
      continue;
    }
    ASSERT_EQ(row.both.need, BarrierNeed::Height) << row.floor;
    ++heights;
    const double h = row.both.height;
    EXPECT_TRUE(met(h)) << h;
    if (h > 0.15) {
      EXPECT_FALSE(met(RoundHalfEven(h - 0.1, 1))) << h;
    }
    // The levels with that barrier, and what it takes off the road's share.
    const PeriodPrediction day = At(scenario, receptor, row.floor, h, Period::Day);
    ASSERT_TRUE(row.dayWith.has_value());
    EXPECT_EQ(row.dayWith->predicted, day.predicted);
    EXPECT_EQ(*row.dayInsertionLoss,
              RoundHalfEven(row.dayWithout.contribution - day.contribution, 1));
    // Each period alone needs no more than both together.
    EXPECT_LE(row.day.height, h);
    EXPECT_LE(row.night.height, h);
    EXPECT_TRUE(row.day.height == h || row.night.height == h);
  }
  EXPECT_GT(heights, 4u) << "most floors can be screened";
}

TEST(BarrierDesignTest, DesignHeightsTakeTheHighestAndSayWhenNoneIsEnough) {
  const std::vector<Scenario> scenarios = {Traffic("near", "16000")};
  const std::vector<Receptor> quiet = {Tower("open", 60, 1, {90, 90})};
  const BarrierDesign none = DesignBarriers(scenarios, quiet, 8);
  EXPECT_EQ(none.rows[0].both.need, BarrierNeed::MetWithout);
  EXPECT_FALSE(none.rows[0].dayWith.has_value());
  EXPECT_EQ(none.overall.need, BarrierNeed::MetWithout);

  const std::vector<Receptor> mixed = {Tower("open", 60, 1, {90, 90}),
                                       Tower("low", 40, 2, {62, 52}),
                                       Tower("high", 40, 2, {64, 54})};
  const BarrierDesign design = DesignBarriers(scenarios, mixed, 8);
  ASSERT_EQ(design.receptorNeeds.size(), 3u);
  EXPECT_EQ(design.receptorNeeds[0].need, BarrierNeed::MetWithout);
  ASSERT_EQ(design.receptorNeeds[1].need, BarrierNeed::Height);
  const double low = std::max(design.rows[1].both.height, design.rows[2].both.height);
  EXPECT_EQ(design.receptorNeeds[1].height, low);
  ASSERT_EQ(design.overall.need, BarrierNeed::Height);
  EXPECT_EQ(design.overall.height,
            std::max(design.receptorNeeds[1].height, design.receptorNeeds[2].height));

  const std::vector<Receptor> hopeless = {Tower("low", 40, 1, {62, 52}),
                                          Tower("roadside", 20, 1, {20, 20})};
  const BarrierDesign unreachable = DesignBarriers(scenarios, hopeless, 2.5);
  EXPECT_EQ(unreachable.receptorNeeds[1].need, BarrierNeed::NotReached);
  EXPECT_EQ(unreachable.overall.need, BarrierNeed::NotReached);
}

// The barrier to build and its levels are a single run's at that height,
// whether the steps held it or one more run was needed (above the highest
// step tried).
TEST(BarrierDesignTest, TheBarrierToBuildHasTheLevelsOfThatHeight) {
  const std::vector<Scenario> scenarios = {Traffic("near", "16000"), Traffic("far", "32000")};
  const std::vector<Receptor> receptors = {Tower("tower", 40, 3, {62, 52})};
  for (const auto& [maxHeight, rule] : {std::pair{8.0, BuildRule{}},
                                        std::pair{2.5, BuildRule{3.0, 1.0}}}) {
    const BarrierDesign design = DesignBarriers(scenarios, receptors, maxHeight, rule);
    std::size_t built = 0;
    for (const BarrierDesignRow& row : design.rows) {
      if (row.both.need != BarrierNeed::Height) {
        EXPECT_FALSE(row.builtHeight.has_value());
        continue;
      }
      ++built;
      ASSERT_TRUE(row.builtHeight.has_value());
      const double h = *row.builtHeight;
      EXPECT_EQ(h, BuildHeight(row.both.height, rule));
      EXPECT_GE(h, rule.minimum);
      const Scenario& scenario = scenarios[row.scenario];
      const PeriodPrediction day = At(scenario, receptors[0], row.floor, h, Period::Day);
      const PeriodPrediction night = At(scenario, receptors[0], row.floor, h, Period::Night);
      EXPECT_EQ(row.dayBuilt->predicted, day.predicted) << h;
      EXPECT_EQ(row.nightBuilt->predicted, night.predicted) << h;
      EXPECT_EQ(*row.nightBuiltLoss,
                RoundHalfEven(row.nightWithout.contribution - night.contribution, 1));
      EXPECT_EQ(row.builtMeets, day.Met() && night.Met());
    }
    EXPECT_GT(built, 0u) << maxHeight;
  }
}

// Hand-worked: the lowest whole multiple of the step that is at least the
// acoustic height and the minimum.
TEST(BuildHeightTest, RoundsUpToAStepAndAtLeastTheMinimum) {
  struct Case {
    double acoustic, minimum, step, built;
  };
  for (const Case& c : {Case{0.1, 2, 0.5, 2},    // the minimum
                        Case{2.3, 2, 0.5, 2.5},  // 23 tenths up to 25
                        Case{2.5, 2, 0.5, 2.5},  // already a step
                        Case{3.1, 2, 0.5, 3.5},
                        Case{7.9, 2, 0.5, 8},
                        Case{1.7, 0, 0.1, 1.7},  // no rounding at all
                        Case{4.2, 3, 1, 5},
                        Case{0.4, 0, 0.3, 0.6}}) {
    EXPECT_EQ(BuildHeight(c.acoustic, {c.minimum, c.step}), c.built)
        << c.acoustic << " " << c.minimum << " " << c.step;
  }
  // Written as the design's steps are, so that a step's levels serve it.
  EXPECT_EQ(BuildHeight(2.3, {}), BarrierSteps(8)[24]);
  for (const BuildRule& bad : {BuildRule{-0.1, 0.5}, BuildRule{2.05, 0.5}, BuildRule{51, 0.5},
                               BuildRule{2, 0}, BuildRule{2, 0.25}, BuildRule{2, 12}}) {
    EXPECT_FALSE(CheckBuildRule(bad).ok()) << bad.minimum << " " << bad.step;
  }
  EXPECT_TRUE(CheckBuildRule({0, 0.1}).ok());
  EXPECT_TRUE(CheckBuildRule({}).ok());
}

struct StepCase {
  const char* name;
  std::vector<bool> metAt;  // at 0.1, 0.2, 0.3, 0.4 m
  bool metWithout;
  BarrierNeed need;
  double height;
  std::optional<double> failsAt;
};

class JudgeStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(JudgeStepsTest, EveryStepIsJudgedNotJustTheFirstThatMeets) {
  const std::vector<double> steps = {0.1, 0.2, 0.3, 0.4};
  const PeriodNeed need = JudgeSteps(steps, GetParam().metAt, GetParam().metWithout);
  EXPECT_EQ(need.need, GetParam().need);
  EXPECT_EQ(need.height, GetParam().height);
  EXPECT_EQ(need.failsAt, GetParam().failsAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeStepsTest,
    ::testing::Values(
        StepCase{"FallsSteadily", {false, true, true, true}, false, BarrierNeed::Height, 0.2, {}},
        StepCase{"FailsAgainHigher", {false, true, false, true}, false, BarrierNeed::Height, 0.2,
                 0.3},
        StepCase{"FailsAtTheTop", {true, true, true, false}, false, BarrierNeed::Height, 0.1, 0.4},
        StepCase{"MetWithoutButNotWithOne", {true, false, true, true}, true,
                 BarrierNeed::MetWithout, 0, 0.2},
        StepCase{"MetWithoutAndWithAny", {true, true, true, true}, true, BarrierNeed::MetWithout,
                 0, {}},
        StepCase{"NeverMet", {false, false, false, false}, false, BarrierNeed::NotReached, 0, {}}),
    testing::ParamName());

TEST(BarrierDesignTest, StepsAreWholeTenthsUpToTheMaximum) {
  const std::vector<double> eight = BarrierSteps(8);
  ASSERT_EQ(eight.size(), 80u);
  EXPECT_EQ(eight.front(), 0.1);
  EXPECT_EQ(eight[29], 3.0);
  EXPECT_EQ(eight.back(), 8.0);
  EXPECT_EQ(BarrierSteps(0.35), (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_EQ(BarrierSteps(0.3).size(), 3u);  // 3 / 10 is the double nearest 0.3
}

// 780 pcu/d over a 1 h day at 1 : 1 carry exactly 300 veh/h by day: the
// day has no level to design for, the night still has one.
TEST(BarrierDesignTest, APeriodWithoutAPredictionHasNoDesign) {
  Scenario busy = Traffic("busy", "780");
  busy.fields[kDayHours] = "1";
  busy.fields[kNightHours] = "23";
  busy.fields[kDayRatio] = "1";
  busy.fields[kNightRatio] = "1";
  const std::vector<Scenario> scenarios = {busy};
  const std::vector<Receptor> receptors = {Tower("a", 30, 1, {60, 40})};
  const BarrierDesign design = DesignBarriers(scenarios, receptors, 8);
  const BarrierDesignRow& row = design.rows[0];
  EXPECT_EQ(row.day.need, BarrierNeed::NoLevel);
  EXPECT_EQ(row.day.outcome, PeriodOutcome::NoPrediction);
  EXPECT_EQ(row.both.need, BarrierNeed::NoLevel);
  EXPECT_NE(row.night.need, BarrierNeed::NoLevel);
  EXPECT_FALSE(row.dayWith.has_value());
  EXPECT_EQ(design.overall.need, BarrierNeed::NoLevel);
}

}  // namespace
}  // namespace talbrix::assessment
