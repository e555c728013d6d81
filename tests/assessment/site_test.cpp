// The geometry of a receiver beside the road: hand-worked cross-sections,
// the same numbers by other routes, the checks, and the runs at a site
// against the window's run of the same texts.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "param_name.h"
#include "run_harness.h"
#include "cell_rows.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

using talbrix::testing::DefaultScenario;

SiteInputs Derived(const Site& site, const Receiver& receiver) {
  auto inputs = DeriveSiteInputs(site, receiver);
  EXPECT_TRUE(inputs.ok()) << (inputs ? "" : Describe(inputs.error()));
  return inputs ? *inputs : SiteInputs{};
}

// A receiver at the source's height sees the road as `profile` always did:
// dz = 0, so rj = sqrt((D − A)²) must be D − A itself (the root of a
// correctly rounded square is the number again), and hm is the scenario's.
TEST(SiteTest, AReceiverAtTheSourcesHeightHasTheProfilesInputs) {
  const RoadCrossSection road{5.25, 7.5, 3, 0.5, {}};
  for (int k = 53; k <= 3000; ++k) {
    const double distance = k / 10.0;
    const SiteInputs inputs = Derived(Site{road, {}}, Receiver{distance, {}, {}});
    ASSERT_EQ(inputs.rj, FormatDouble(distance - 5.25)) << distance;
    ASSERT_EQ(inputs.ry, FormatDouble(distance + 7.5)) << distance;
    ASSERT_FALSE(inputs.hm.has_value());
    ASSERT_FALSE(inputs.jj.has_value());
    ASSERT_FALSE(inputs.barrier.has_value());
  }
  // An explicit height equal to zs = e + hs = 3.5 gives the same distances
  // and hm = (3.5 + 3.5) / 2 = 3.5.
  const SiteInputs explicitHeight = Derived(Site{road, {}}, Receiver{20.3, 3.5, {}});
  EXPECT_EQ(explicitHeight.rj, "15.05");
  EXPECT_EQ(explicitHeight.ry, "27.8");
  EXPECT_EQ(explicitHeight.hm, "3.5");
}

TEST(SiteTest, RunAtDistanceIsTheRunAtTheSourcesHeight) {
  const RoadCrossSection road{5.25, 5.25};
  for (const double distance : {10.0, 20.0, 47.3, 200.0}) {
    const PointResult point = RunAtDistance(DefaultScenario(), road, distance);
    testing::RunHarness window;
    window.Set("rj", FormatDouble(distance - 5.25)).Set("ry", FormatDouble(distance + 5.25));
    ASSERT_EQ(window.Run(), RunStatus::Completed);
    ASSERT_EQ(point.status, RunStatus::Completed);
    EXPECT_EQ(point.day, window.state.zlaeq) << distance;
    EXPECT_EQ(point.night, window.state.ylaeq) << distance;
    // The scenario's own texts for what the site does not decide.
    EXPECT_EQ(point.hm, "1");
    EXPECT_EQ(point.jj, "180");
    EXPECT_EQ(point.scc, "10");
    EXPECT_EQ(point.sbc, "100");
    EXPECT_EQ(point.barrier, 0);
    EXPECT_EQ(point.zone, 0);
  }
}

// Road surface 3 m up, source 0.5 m above it: zs = 3.5. A receiver 1.2 m
// above its ground at D = 20 beside lanes at A = 5.25, B = 5.25:
//   dz = 1.2 − 3.5 = −2.3, dz² = 5.29
//   rj = sqrt(14.75² + 5.29) = sqrt(222.8525) = 14.9282450408613
//   ry = sqrt(25.25² + 5.29) = sqrt(642.8525) = 25.3545360833126
//   d  = sqrt(14.9282450408613 × 25.3545360833126) = 19.45… → 19.5
//   hm = (3.5 + 1.2) / 2 = 2.35; on flat ground (e = 0) (0.5 + 1.2) / 2 = 0.85
TEST(SiteTest, AnEmbankmentRaisesThePathHeight) {
  const SiteInputs raised =
      Derived(Site{RoadCrossSection{5.25, 5.25, 3, 0.5, {}}, {}}, Receiver{20, 1.2, {}});
  EXPECT_EQ(raised.rj, "14.9282450408613");
  EXPECT_EQ(raised.ry, "25.3545360833126");
  EXPECT_EQ(raised.d, "19.5");
  EXPECT_EQ(raised.hm, "2.35");
  const SiteInputs flat =
      Derived(Site{RoadCrossSection{5.25, 5.25, 0, 0.5, {}}, {}}, Receiver{20, 1.2, {}});
  EXPECT_EQ(flat.hm, "0.85");
}

// Lanes on the centre line (A = B = 0) put the equivalent lane there too:
// xs = D − sqrt(D · D) = 0, so S = (0, 0.5) with hs = 0.5 on flat ground.
// The receiver R = (20, 4.5); the line of sight crosses x = 10 at
// 0.5 + (4 × 10) / 20 = 2.5.
//   H = 2.5: T = (10, 2.5) lies on the line: illuminated, and
//     scc = (sqrt(104) + sqrt(104)) − sqrt(416) = 0 exactly (sqrt(416) is
//     2·sqrt(104) in binary).
//   H = 5: T = (10, 5) above it: shadow zone, and
//     |ST| = sqrt(100 + 20.25) = 10.965856099730654
//     |TR| = sqrt(100 + 0.25)  = 10.012492197250394
//     |SR| = sqrt(400 + 16)    = 20.396078054371138
//     scc  = 20.978348296981048 − 20.396078054371138 = 0.58227024260990…
//     written with 15 digits: 0.582270242609908
struct ZoneCase {
  const char* name;
  double height;
  int zone;
  const char* scc;
};

class BarrierZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(BarrierZoneTest, TheTopAgainstTheLineOfSightDecidesTheZone) {
  const Site site{RoadCrossSection{0, 0, 0, 0.5, {}}, Barrier{10, GetParam().height, 0.68}};
  const SiteInputs inputs = Derived(site, Receiver{20, 4.5, {}});
  ASSERT_TRUE(inputs.barrier.has_value());
  EXPECT_EQ(inputs.barrier->zone, GetParam().zone);
  if (GetParam().scc != nullptr) {
    EXPECT_EQ(inputs.barrier->scc, GetParam().scc);
  }
  EXPECT_EQ(inputs.barrier->sbc, "0.68");
}

INSTANTIATE_TEST_SUITE_P(Cases, BarrierZoneTest,
                         ::testing::Values(ZoneCase{"OnTheLineOfSight", 2.5, 0, "0"},
                                           ZoneCase{"BelowIt", 1, 0, nullptr},
                                           ZoneCase{"TallBarrier", 5, 1, "0.582270242609908"}),
                         testing::ParamName());

// The path difference by another route: the law of cosines gives |SR| from
// |ST|, |TR| and the angle at T between the two legs (from atan2), in a
// frame rotated by an arbitrary angle.
double PathDifferenceByAngles(double xs, double zs, double x, double top, double d, double hr) {
  const double turn = 0.3;
  const auto rotate = [turn](double px, double pz) {
    return std::pair{px * std::cos(turn) - pz * std::sin(turn),
                     px * std::sin(turn) + pz * std::cos(turn)};
  };
  const auto [sx, sz] = rotate(xs, zs);
  const auto [tx, tz] = rotate(x, top);
  const auto [rx, rz] = rotate(d, hr);
  const double a = std::hypot(sx - tx, sz - tz);
  const double b = std::hypot(rx - tx, rz - tz);
  const double angle = std::atan2(sz - tz, sx - tx) - std::atan2(rz - tz, rx - tx);
  const double c = std::sqrt(a * a + b * b - 2 * a * b * std::cos(angle));
  return a + b - c;
}

TEST(SiteTest, ThePathDifferenceAgreesWithTheLawOfCosines) {
  const RoadCrossSection road{5.25, 9.75, 3, 0.5, {}};
  for (const double d : {15.0, 30.0, 80.0}) {
    for (const double hr : {1.2, 7.2, 31.2}) {
      for (const double h : {1.0, 3.5, 6.0}) {
        const Barrier barrier{12, h, 0.68};
        const Receiver receiver{d, hr, {}};
        const BarrierInputs inputs = BarrierInputsAt(road, barrier, receiver);
        const double xs = d - std::sqrt((d - 5.25) * (d + 9.75));
        const double expected = PathDifferenceByAngles(xs, 3.5, 12, 3 + h, d, hr);
        EXPECT_NEAR(std::stod(inputs.scc), expected, 1e-9 * (1 + expected))
            << "D " << d << " hr " << hr << " H " << h;
        // Shadow exactly when the top is above the straight line from S to R,
        // judged here by the sign of a cross product.
        const double cross = (12 - xs) * (hr - 3.5) - (3 + h - 3.5) * (d - xs);
        EXPECT_EQ(inputs.zone, cross < 0 ? 1 : 0) << "D " << d << " hr " << hr << " H " << h;
      }
    }
  }
}

// A receiver at D = 100 opposite the middle (s = 100) of a 200 m road:
// atan(100 / 100) + atan(100 / 100) = π/2, which is 90°.
TEST(SiteTest, TheMiddleOfA200MetreRoadIsSeenAtRightAngles) {
  const RoadCrossSection road{5.25, 5.25, 0, 0.5, 200};
  const SiteInputs inputs = Derived(Site{road, {}}, Receiver{100, 1.2, 100});
  EXPECT_EQ(inputs.jj, "90");
}

// The sight angle by another route: the angle between the directions to the
// road's two ends, from atan2 of their coordinates seen from the receiver.
TEST(SiteTest, TheSightAngleIsTheAngleBetweenTheRoadsEnds) {
  for (const double position : {-50.0, 0.0, 12.5, 100.0, 199.0, 260.0}) {
    for (const double distance : {7.0, 40.0, 300.0}) {
      const RoadCrossSection road{5.25, 5.25, 0, 0.5, 200};
      const SiteInputs inputs = Derived(Site{road, {}}, Receiver{distance, {}, position});
      ASSERT_TRUE(inputs.jj.has_value());
      const double toStart = std::atan2(distance, -position);
      const double toEnd = std::atan2(distance, 200 - position);
      const double degrees = (toStart - toEnd) * 180 / std::numbers::pi;
      EXPECT_NEAR(std::stod(*inputs.jj), degrees, 1e-9) << position << " " << distance;
    }
  }
}

// Each level at a site is the window's run of the texts the site gave.
TEST(SiteTest, TheRunAtAReceiverIsTheWindowsRunOfItsTexts) {
  Scenario scenario = DefaultScenario();
  scenario.fields[kTreeBeltWidth] = "20";  // counts once the barrier is on
  scenario.selected[kGround] = 1;
  const Site site{RoadCrossSection{5.25, 5.25, 3, 0.5, 500}, Barrier{12, 3.5, 0.68}};
  for (const double hr : {1.2, 13.2, 34.2}) {
    const auto point = RunAtReceiver(scenario, site, Receiver{30, hr, 120});
    ASSERT_TRUE(point.ok());
    testing::RunHarness window;
    window.Set("ldk", "20").Set("rj", point->rj).Set("ry", point->ry).Set("hm", point->hm);
    window.Set("jj", point->jj).Set("scc", point->scc).Set("sbc", point->sbc);
    window.Select(kGround, 1).Select(kBarrier, 1).Select(kZone, point->zone);
    ASSERT_EQ(window.Run(), RunStatus::Completed);
    EXPECT_EQ(point->d, FormatSingle(window.state.d));
    EXPECT_EQ(point->day, window.state.zlaeq) << hr;
    EXPECT_EQ(point->night, window.state.ylaeq) << hr;
    EXPECT_EQ(point->barrier, 1);
    EXPECT_EQ(window.state.lld, -2.0f);
  }
}

// A batch prepares each scenario once and reuses it from receiver to
// receiver: receptors that alternate between a barrier and none, a finite
// road and none, must each get exactly the run they would get alone, with
// nothing of the receptor before left in the scenario's fields.
TEST(SiteTest, ABatchRunsEachReceptorAsItWouldRunAlone) {
  Scenario scenario = DefaultScenario();
  scenario.fields[kPathHeight] = "2.5";
  scenario.fields[kSightAngle] = "150";
  scenario.fields[kPathDifference] = "0.9";
  scenario.fields[kWavelength] = "0.5";
  scenario.fields[kTreeBeltWidth] = "20";
  scenario.selected[kGround] = 1;
  const RoadCrossSection finite{5.25, 5.25, 3, 0.5, 500};
  const RoadCrossSection endless{5.25, 7.5, 1, 0.5, std::nullopt};
  const auto receptor = [](RoadCrossSection road, std::optional<double> position,
                           std::optional<Barrier> barrier, double distance) {
    Receptor r;
    r.name = "R";
    r.road = road;
    r.position = position;
    r.barrier = barrier;
    r.distance = distance;
    r.floors = {ReceptorFloor{1, 1.2}, ReceptorFloor{2, 4.2}};
    return r;
  };
  const std::vector<Receptor> receptors = {
      receptor(finite, 120, Barrier{12, 3.5, 0.68}, 30),
      receptor(endless, std::nullopt, std::nullopt, 45),
      receptor(endless, std::nullopt, Barrier{10, 2, 0.34}, 25),
      receptor(finite, 400, std::nullopt, 80),
      receptor(finite, 250, Barrier{12, 5, 0.68}, 60),
  };
  const std::vector<Scenario> scenarios = {scenario, DefaultScenario()};
  const std::vector<ReceptorPrediction> rows = PredictReceptors(scenarios, receptors);
  ASSERT_EQ(rows.size(), receptors.size() * 2 * scenarios.size());
  for (const ReceptorPrediction& row : rows) {
    const Receptor& r = receptors[row.receptor];
    const auto alone = RunAtReceiver(scenarios[row.scenario], Site{r.road, r.barrier},
                                     Receiver{r.distance, r.floors[row.floor].height, r.position});
    ASSERT_TRUE(alone.ok());
    const PointResult& batch = row.point;
    const std::string where = std::to_string(row.receptor) + "/" + std::to_string(row.floor) +
                              "/" + std::to_string(row.scenario);
    EXPECT_EQ(std::tie(batch.rj, batch.ry, batch.d, batch.hm, batch.jj, batch.scc, batch.sbc),
              std::tie(alone->rj, alone->ry, alone->d, alone->hm, alone->jj, alone->scc,
                       alone->sbc))
        << where;
    EXPECT_EQ(std::tie(batch.barrier, batch.zone, batch.status, batch.message),
              std::tie(alone->barrier, alone->zone, alone->status, alone->message))
        << where;
    EXPECT_EQ(batch.day, alone->day) << where;
    EXPECT_EQ(batch.night, alone->night) << where;
  }
}

// The profile's batch: every scenario at every distance as RunAtReceiver
// gives it, and a receiver the site refuses as that refusal.
TEST(SiteTest, AProfileIsEveryScenarioRunAtEveryDistance) {
  Scenario busy = DefaultScenario();
  busy.fields[kDailyTraffic] = "30000";
  const std::vector<Scenario> scenarios = {DefaultScenario(), busy};
  const Site site{RoadCrossSection{5.25, 5.25, 2, 0.5, std::nullopt}, std::nullopt};
  const std::vector<double> distances = {4, 20, 60, 200};
  const auto profile = RunAtDistances(scenarios, site, Receiver{0, 1.2, {}}, distances);
  ASSERT_TRUE(profile.has_value());
  ASSERT_EQ(profile->size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    ASSERT_EQ((*profile)[s].size(), distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
      const PointResult& point = (*profile)[s][i];
      const auto alone = RunAtReceiver(scenarios[s], site, Receiver{distances[i], 1.2, {}});
      if (!alone) {  // 4 m lies inside the near lane
        EXPECT_EQ(point.status, RunStatus::Refused);
        EXPECT_EQ(point.reason, alone.error().what);
        continue;
      }
      EXPECT_EQ(point.rj, alone->rj);
      EXPECT_EQ(point.day, alone->day) << s << "/" << i;
      EXPECT_EQ(point.night, alone->night) << s << "/" << i;
    }
  }
  EXPECT_EQ((*profile)[0][0].status, RunStatus::Refused);
  const StopToken stopped([] { return true; });
  EXPECT_FALSE(RunAtDistances(scenarios, site, Receiver{0, 1.2, {}}, distances, stopped));
}

struct BadSite {
  const char* name;
  Site site;
  Receiver receiver;
  const char* column;
  const char* words;
};

class SiteCheckTest : public ::testing::TestWithParam<BadSite> {};

TEST_P(SiteCheckTest, NamesTheQuantityAndWhatIsWrong) {
  const Status status = CheckSite(GetParam().site, GetParam().receiver);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().input, GetParam().column);
  EXPECT_NE(status.error().what.find(GetParam().words), std::string::npos) << status.error().what;
  EXPECT_FALSE(RunAtReceiver(DefaultScenario(), GetParam().site, GetParam().receiver).ok());
}

constexpr RoadCrossSection kLanes{5.25, 5.25, 0, 0.5, {}};

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteCheckTest,
    ::testing::Values(
        BadSite{"Cutting", {RoadCrossSection{5.25, 5.25, -2, 0.5, {}}, {}}, {20, 1.2, {}},
                "road_height", "2 m below the receiver's ground is a cutting"},
        BadSite{"NegativeNearLane", {RoadCrossSection{-1, 5.25, 0, 0.5, {}}, {}}, {20, 1.2, {}},
                "near_lane", "the near lane's distance must be 0 m or more"},
        BadSite{"NegativeSourceHeight", {RoadCrossSection{5.25, 5.25, 0, -0.5, {}}, {}},
                {20, 1.2, {}}, "source_height", "the source height must be 0 m or more"},
        BadSite{"NegativeReceiverHeight", {kLanes, {}}, {20, -1.2, {}}, "height",
                "the receiver's height must be 0 m or more"},
        BadSite{"ReceiverOnTheNearLane", {kLanes, {}}, {5.25, 1.2, {}}, "distance",
                "must lie beyond the near lane's centre line (5.25 m"},
        BadSite{"ReceiverInsideTheRoad", {kLanes, {}}, {2, 1.2, {}}, "distance", "got 2"},
        BadSite{"BarrierOnTheNearLane", {kLanes, Barrier{5.25, 3, 0.68}}, {20, 1.2, {}},
                "barrier_distance",
                "between the near lane's centre line (5.25 m) and the receiver (20 m)"},
        BadSite{"BarrierAtTheReceiver", {kLanes, Barrier{20, 3, 0.68}}, {20, 1.2, {}},
                "barrier_distance", "got 20"},
        BadSite{"BarrierBehindTheReceiver", {kLanes, Barrier{25, 3, 0.68}}, {20, 1.2, {}},
                "barrier_distance", "got 25"},
        BadSite{"FlatBarrier", {kLanes, Barrier{10, 0, 0.68}}, {20, 1.2, {}}, "barrier_height",
                "must be more than 0 m"},
        BadSite{"NoWavelength", {kLanes, Barrier{10, 3, 0}}, {20, 1.2, {}}, "wavelength",
                "the wavelength must be more than 0 m"},
        BadSite{"RoadWithoutLength", {RoadCrossSection{5.25, 5.25, 0, 0.5, 0}, {}}, {20, 1.2, 0},
                "road_length", "the road length must be more than 0 m"},
        BadSite{"LengthWithoutPosition", {RoadCrossSection{5.25, 5.25, 0, 0.5, 200}, {}},
                {20, 1.2, {}}, "position", "needs the receiver's position"},
        BadSite{"PositionWithoutLength", {kLanes, {}}, {20, 1.2, 50}, "position",
                "needs the road's length"},
        BadSite{"NotANumber", {kLanes, {}}, {std::nan(""), 1.2, {}}, "distance", "got nan"},
        BadSite{"FarTooHigh", {kLanes, {}}, {20, 1e300, {}}, "height", "at most 100000 m"}),
    testing::ParamName());

}  // namespace
}  // namespace talbrix::assessment
