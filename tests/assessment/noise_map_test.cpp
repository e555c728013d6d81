// Noise maps: where the receivers of a section and a plan stand, each point
// against a run at that receiver placed by hand, the symmetries a plan must
// have, and the maps of scenarios without a level.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "param_name.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

Scenario Years2041() {
  Scenario scenario;
  scenario.id = "远期 2041";
  const FieldTexts start = StartTexts();
  for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = start[i];
  scenario.fields[kDailyTraffic] = "26000";
  return scenario;
}

double ReadBack(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A section's distances are the multiples of the step beyond the near lane
// (5.5 is the first beyond 5.25; 6 the first beyond 5.5 itself), its
// heights those from the ground up; every coordinate is the number its
// FormatDouble text reads back as.
TEST(NoiseMapTest, ASectionsReceiversStandOnMultiplesOfTheStep) {
  const Scenario scenario = Years2041();
  MapGrid grid;
  grid.extent = 20;
  grid.top = 3;
  grid.step = 0.5;
  auto map = ComputeSection(scenario, Site{RoadCrossSection{5.25, 7.5}, {}}, std::nullopt, grid);
  ASSERT_TRUE(map.ok()) << Describe(map.error());
  EXPECT_DOUBLE_EQ(map->xs.front(), 5.5);
  EXPECT_DOUBLE_EQ(map->xs.back(), 20);
  EXPECT_EQ(map->xs.size(), 30u);  // 5.5, 6, …, 20
  EXPECT_EQ(map->ys, (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3}));
  grid.extent = 7;
  auto onTheLane = ComputeSection(scenario, Site{RoadCrossSection{5.5, 7.5}, {}}, std::nullopt, grid);
  ASSERT_TRUE(onTheLane.ok());
  EXPECT_DOUBLE_EQ(onTheLane->xs.front(), 6);

  // With a step of 0.1 m, 3 × 0.1 is 0.30000000000000004 in binary: the
  // receiver stands at 0.3 as the grid file writes it, which is on a near
  // lane at 0.3 m and so not beyond it; the first is 0.4.
  grid.step = 0.1;
  grid.extent = 1;
  grid.top = 0.3;
  auto fine = ComputeSection(scenario, Site{RoadCrossSection{0.3, 0.3}, {}}, std::nullopt, grid);
  ASSERT_TRUE(fine.ok());
  EXPECT_EQ(FormatDouble(fine->xs.front()), "0.4");
  for (const double x : fine->xs) EXPECT_EQ(ReadBack(FormatDouble(x)), x);
  for (const double y : fine->ys) EXPECT_EQ(ReadBack(FormatDouble(y)), y);
  EXPECT_EQ(fine->xs.size(), 7u);  // 0.4 … 1
  EXPECT_EQ(fine->ys.size(), 4u);  // 0 … 0.3
}

// Every point against RunAtReceiver at a receiver placed by hand: in front
// of the barrier (D ≤ X = 12) without it, behind it with it.
TEST(NoiseMapTest, EachSectionPointIsTheRunAtItsReceiver) {
  const Scenario scenario = Years2041();
  const RoadCrossSection road{5.25, 5.25, 2, 0.5, 600.0};
  const Site site{road, Barrier{12, 3.5, kDefaultWavelength}};
  MapGrid grid;
  grid.extent = 40;
  grid.top = 12;
  grid.step = 1.5;
  auto map = ComputeSection(scenario, site, 150.0, grid);
  ASSERT_TRUE(map.ok()) << Describe(map.error());
  for (std::size_t r = 0; r < map->ys.size(); ++r) {
    for (std::size_t c = 0; c < map->xs.size(); ++c) {
      const double d = map->xs[c];
      const Site seen{road, d > 12 ? std::optional(Barrier{12, 3.5, kDefaultWavelength}) : std::nullopt};
      const auto run = RunAtReceiver(scenario, seen, Receiver{d, map->ys[r], 150.0});
      ASSERT_TRUE(run.ok());
      const MapPoint& point = map->At(c, r);
      ASSERT_TRUE(point.receiver);
      ASSERT_EQ(point.Level(Period::Day), run->Level(Period::Day)) << d << ", " << map->ys[r];
      ASSERT_EQ(point.Level(Period::Night), run->Level(Period::Night)) << d << ", " << map->ys[r];
    }
  }
  // The barrier's shadow: just behind it, near the ground, the level lies
  // below what the same receiver gets without the barrier.
  const auto behind = RunAtReceiver(scenario, Site{road, {}}, Receiver{13.5, 0, 150.0});
  ASSERT_TRUE(behind.ok());
  ASSERT_EQ(map->xs[5], 13.5);
  EXPECT_LT(*map->At(5, 0).Level(Period::Day), *behind->Level(Period::Day));
}

// A plan: positions along the road from the margin before it to the
// margin after it, distances across it on both sides; nothing inside the
// road (−B ≤ y ≤ A); the far side sees the lanes swapped and no barrier.
TEST(NoiseMapTest, APlansFarSideSeesTheLanesSwapped) {
  const Scenario scenario = Years2041();
  const RoadCrossSection road{5.25, 9, 0, 0.5, 200.0};
  const Site site{road, Barrier{15, 3, kDefaultWavelength}};
  MapGrid grid;
  grid.extent = 40;
  grid.margin = 20;
  grid.height = 1.2;
  grid.step = 10;
  auto map = ComputePlan(scenario, site, grid);
  ASSERT_TRUE(map.ok()) << Describe(map.error());
  EXPECT_EQ(map->xs, (std::vector<double>{-20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110,
                                          120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220}));
  EXPECT_EQ(map->ys, (std::vector<double>{-40, -30, -20, -10, 0, 10, 20, 30, 40}));
  for (std::size_t r = 0; r < map->ys.size(); ++r) {
    const double y = map->ys[r];
    for (std::size_t c = 0; c < map->xs.size(); ++c) {
      const double s = map->xs[c];
      const MapPoint& point = map->At(c, r);
      if (y >= -9 && y <= 5.25) {
        EXPECT_FALSE(point.receiver) << s << ", " << y;
        continue;
      }
      const Site seen = y > 0 ? Site{road, y > 15 ? site.barrier : std::nullopt}
                              : Site{RoadCrossSection{9, 5.25, 0, 0.5, 200.0}, std::nullopt};
      const auto run = RunAtReceiver(scenario, seen, Receiver{std::abs(y), 1.2, s});
      ASSERT_TRUE(run.ok());
      ASSERT_EQ(point.Level(Period::Day), run->Level(Period::Day)) << s << ", " << y;
      ASSERT_EQ(point.Level(Period::Night), run->Level(Period::Night)) << s << ", " << y;
    }
  }
}

// With equal lanes and no barrier a plan is symmetric across the road, and
// (the sight angle atan((L − s)/D) + atan(s/D) being symmetric in s and
// L − s) along it about the middle of the section: two routes to every
// level that must agree exactly.
TEST(NoiseMapTest, APlanOfEqualLanesIsSymmetricBothWays) {
  MapGrid grid;
  grid.extent = 60;
  grid.margin = 30;
  grid.step = 5;
  auto map = ComputePlan(Years2041(), Site{RoadCrossSection{7.5, 7.5, 1.5, 0.5, 300.0}, {}}, grid);
  ASSERT_TRUE(map.ok());
  const std::size_t columns = map->xs.size(), rows = map->ys.size();
  ASSERT_EQ(map->xs.front() + map->xs.back(), 300);
  ASSERT_EQ(map->ys.front() + map->ys.back(), 0);
  int compared = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      const MapPoint& point = map->At(c, r);
      const MapPoint& across = map->At(c, rows - 1 - r);
      const MapPoint& along = map->At(columns - 1 - c, r);
      ASSERT_EQ(point.receiver, across.receiver);
      if (!point.receiver) continue;
      ASSERT_EQ(point.Level(Period::Day), across.Level(Period::Day)) << c << ", " << r;
      ASSERT_EQ(point.Level(Period::Night), along.Level(Period::Night)) << c << ", " << r;
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

TEST(NoiseMapTest, APeriodWithoutAPredictionHasNoLevelAnywhere) {
  Scenario busy = Years2041();
  // 780 pcu/d over a one-hour day at 1 : 1 carry exactly 300 veh/h by day.
  busy.fields[kDailyTraffic] = "780";
  busy.fields[kDayHours] = "1";
  busy.fields[kDayRatio] = "1";
  busy.fields[kNightRatio] = "1";
  MapGrid grid;
  grid.extent = 30;
  grid.top = 6;
  grid.step = 2;
  auto map = ComputeSection(busy, Site{RoadCrossSection{5.25, 5.25}, {}}, std::nullopt, grid);
  ASSERT_TRUE(map.ok());
  EXPECT_FALSE(map->failure.has_value());
  for (const MapPoint& point : map->points) {
    EXPECT_EQ(point.Outcome(Period::Day), PeriodOutcome::NoPrediction);
    EXPECT_FALSE(point.Level(Period::Day).has_value());
    EXPECT_TRUE(point.Level(Period::Night).has_value());
  }
}

TEST(NoiseMapTest, TheFirstFailedRunIsNamedWithItsPoint) {
  Scenario stops = Years2041();
  stops.fields[kLargeShare] = "0";  // no large vehicles: the validity stop
  MapGrid grid;
  grid.extent = 30;
  grid.top = 4;
  grid.step = 2;
  auto map = ComputeSection(stops, Site{RoadCrossSection{5.25, 5.25}, {}}, std::nullopt, grid);
  ASSERT_TRUE(map.ok());
  ASSERT_TRUE(map->failure.has_value());
  EXPECT_EQ(map->failure->x, 6);
  EXPECT_EQ(map->failure->y, 0);
  EXPECT_EQ(map->failure->status, RunStatus::Stopped);
  EXPECT_EQ(map->failure->reason, kValidityStopPrompt);
  for (const MapPoint& point : map->points) EXPECT_EQ(point.Outcome(Period::Night), PeriodOutcome::Stopped);
}

struct BadMap {
  const char* name;
  MapKind kind;
  Site site;
  std::optional<double> position;
  MapGrid grid;
  const char* input;  // the quantity the error names
  const char* words;  // part of its sentence
};

MapGrid GridOf(double extent, double top, double margin, double height, double step) {
  MapGrid grid;
  grid.extent = extent;
  grid.top = top;
  grid.margin = margin;
  grid.height = height;
  grid.step = step;
  return grid;
}

class CheckMapTest : public ::testing::TestWithParam<BadMap> {};

TEST_P(CheckMapTest, NamesTheQuantityAtFault) {
  const BadMap& bad = GetParam();
  const Status status = CheckMap(bad.kind, bad.site, bad.position, bad.grid);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().input, bad.input);
  EXPECT_NE(status.error().what.find(bad.words), std::string::npos) << status.error().what;
  // The computing refuses it alike, before any run.
  const auto map = bad.kind == MapKind::Section
                       ? ComputeSection(Years2041(), bad.site, bad.position, bad.grid)
                       : ComputePlan(Years2041(), bad.site, bad.grid);
  ASSERT_FALSE(map.ok());
  EXPECT_EQ(map.error().input, bad.input);
}

const RoadCrossSection kRoad{5.25, 5.25};
const RoadCrossSection kSection{5.25, 5.25, 0, 0.5, 1000.0};

INSTANTIATE_TEST_SUITE_P(
    Maps, CheckMapTest,
    ::testing::Values(
        BadMap{"StepTooFine", MapKind::Section, {kRoad, {}}, {}, GridOf(200, 30, 0, 0, 0.001),
               "step", "from 0.01 m"},
        BadMap{"StepNotANumber", MapKind::Section, {kRoad, {}}, {}, GridOf(200, 30, 0, 0, NAN),
               "step", "got nan"},
        BadMap{"ExtentInsideTheRoad", MapKind::Section, {kRoad, {}}, {}, GridOf(5, 30, 0, 0, 0.5),
               "extent", "beyond the near lane's centre line (5.25 m"},
        BadMap{"ExtentShortOfTheBarrier", MapKind::Section, {kRoad, Barrier{50, 3, 0.68}}, {},
               GridOf(40, 30, 0, 0, 0.5), "extent", "beyond the barrier (50 m"},
        BadMap{"NegativeTop", MapKind::Section, {kRoad, {}}, {}, GridOf(200, -1, 0, 0, 0.5), "top",
               "the map's top must be 0 m or more"},
        BadMap{"TooManyPoints", MapKind::Section, {kRoad, {}}, {}, GridOf(20000, 300, 0, 0, 0.5),
               "step", "a map may have at most 4000000"},
        BadMap{"SectionOnAFiniteRoadWithoutPosition", MapKind::Section, {kSection, {}}, {},
               GridOf(200, 30, 0, 0, 0.5), "position", "needs the receiver's position"},
        BadMap{"PlanWithoutLength", MapKind::Plan, {kRoad, {}}, {}, GridOf(200, 0, 100, 1.2, 5),
               "road_length", "a plan needs the road section's length"},
        BadMap{"PlanExtentWithinTheFarLane", MapKind::Plan, {RoadCrossSection{5, 30, 0, 0.5, 1000.0}, {}},
               {}, GridOf(20, 0, 100, 1.2, 5), "extent", "beyond both lanes' centre lines (30 m"},
        BadMap{"NegativeMargin", MapKind::Plan, {kSection, {}}, {}, GridOf(200, 0, -5, 1.2, 5),
               "margin", "the map's margin must be 0 m or more"},
        BadMap{"NegativeHeight", MapKind::Plan, {kSection, {}}, {}, GridOf(200, 0, 100, -1, 5),
               "height", "the receivers' height must be 0 m or more"},
        BadMap{"PlanEndingBeyondTheLargestPosition", MapKind::Plan,
               {RoadCrossSection{5.25, 5.25, 0, 0.5, 99950.0}, {}}, {}, GridOf(200, 0, 100, 1.2, 500),
               "road_length", "a plan of a road 99950 m long with a margin of 100 m reaches "
                              "100050 m along the road"},
        BadMap{"ACutting", MapKind::Section, {RoadCrossSection{5.25, 5.25, -2, 0.5}, {}}, {},
               GridOf(200, 30, 0, 0, 0.5), "road_height", "cutting"}),
    testing::ParamName());

}  // namespace
}  // namespace talbrix::assessment
