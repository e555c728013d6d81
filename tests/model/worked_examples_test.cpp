// Worked examples of the model: each row is a window state (the start-up
// texts with a few fields and selectors changed), one run from a fresh
// ModelState, and the stored values it must give.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run_harness.h"
#include "talbrix/model/numeric.h"
#include "param_name.h"

namespace talbrix {
namespace {

using testing::RunHarness;

struct Example {
  const char* name;
  std::vector<std::pair<const char*, const char*>> fields;
  std::vector<std::pair<Selector, int>> selections;
  RunStatus status;
  std::vector<std::pair<const char*, float>> expected;
};

float Quantity(const ModelState& s, std::string_view name) {
  for (const QuantityInfo& q : kQuantities) {
    if (q.name == name) return s.*q.member;
  }
  ADD_FAILURE() << "no quantity " << name;
  return 0;
}

class WorkedExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExampleTest, StoresTheExpectedValues) {
  const Example& ex = GetParam();
  RunHarness run;
  for (const auto& [quantity, text] : ex.fields) run.Set(quantity, text);
  for (const auto& [selector, index] : ex.selections) run.Select(selector, index);
  EXPECT_EQ(run.Run(), ex.status);
  for (const auto& [name, value] : ex.expected) {
    EXPECT_EQ(Quantity(run.state, name), value) << name;
  }
}

// The quantities kQuantities says a run rounds to one decimal hold one
// decimal after each example's run, whatever the inputs: the workbooks show
// them with the format "0.0" and so hide no digit.
TEST_P(WorkedExampleTest, TheQuantitiesSaidToBeRoundedHoldOneDecimal) {
  const Example& ex = GetParam();
  RunHarness run;
  for (const auto& [quantity, text] : ex.fields) run.Set(quantity, text);
  for (const auto& [selector, index] : ex.selections) run.Select(selector, index);
  run.Run();
  for (const QuantityInfo& q : kQuantities) {
    if (q.decimals < 0) continue;
    const float value = run.state.*q.member;
    EXPECT_EQ(static_cast<float>(RoundHalfEven(value, q.decimals)), value) << q.name;
  }
}

const std::vector<Example> kExamples = {
    {"Defaults", {}, {}, RunStatus::Completed,
     {{"zjtl", 433}, {"yjtl", 96}, {"zvol", 72}, {"yvol", 16},
      {"zns", 303}, {"znm", 87}, {"znl", 43}, {"yns", 67}, {"ynm", 19}, {"ynl", 10},
      {"zus", 77}, {"zum", 61}, {"zul", 53}, {"yus", 17}, {"yum", 13}, {"yul", 12},
      {"zvs", 67.4f}, {"zvm", 47.7f}, {"zvl", 47.6f}, {"yvs", 67.9f}, {"yvm", 46.4f}, {"yvl", 46.7f},
      {"zlos", 76.1f}, {"zlom", 76.7f}, {"zlol", 82.9f}, {"ylos", 76.2f}, {"ylom", 76.3f}, {"ylol", 82.6f},
      {"zljl", -1.5f}, {"yljl", -2.3f}, {"ldm", 0}, {"agr", 0}, {"ll", 0},
      {"lld", 0}, {"lnw", 0}, {"lsy", 0}, {"t", 0},
      {"zlaeqs", 65.1f}, {"zlaeqm", 61.8f}, {"zlaeql", 65.0f},
      {"ylaeqs", 57.8f}, {"ylaeqm", 54.1f}, {"ylaeql", 57.6f},
      {"zlaeq", 69.0f}, {"ylaeq", 61.6f}}},
    {"DesignSpeed100", {{"sjs", "100"}}, {}, RunStatus::Completed,
     {{"zjtl", 433}, {"ynl", 10}, {"zvs", 84.2f}, {"zvm", 59.6f}, {"zvl", 59.5f},
      {"yvs", 84.9f}, {"yvm", 58.1f}, {"yvl", 58.4f}}},
    {"DayTrafficTwoAndAHalfGoesToTwo",
     {{"cxs", "0.5"}, {"cxm", "0.25"}, {"cxl", "0.25"}, {"zss", "1"}, {"zsm", "1"}, {"zsl", "1"},
      {"zjl", "1"}, {"yjl", "1"}, {"zjs", "12"}, {"zcd", "1"}, {"pcu", "60"}},
     {}, RunStatus::Completed, {{"zjtl", 2}}},
    {"DayTrafficThreeAndAHalfGoesToFour",
     {{"cxs", "0.5"}, {"cxm", "0.25"}, {"cxl", "0.25"}, {"zss", "1"}, {"zsm", "1"}, {"zsl", "1"},
      {"zjl", "1"}, {"yjl", "1"}, {"zjs", "12"}, {"zcd", "1"}, {"pcu", "84"}},
     {}, RunStatus::Completed, {{"zjtl", 4}}},
    {"NarrowingBeforeRoundingDecidesTheTie", {{"pcu", "312"}}, {}, RunStatus::Stopped,
     {{"zjtl", 14}, {"ynl", 0}}},
    {"LaneTrafficIsNotFormedFromTheRoundedTotal", {{"pcu", "630"}}, {}, RunStatus::Completed,
     {{"zjtl", 27}, {"zvol", 5}}},
    {"NightLargeVolumeHalfGoesToZero", {{"pcu", "520"}}, {}, RunStatus::Stopped, {{"ynl", 0}}},
    {"NightLargeVolumeOne", {{"pcu", "521"}}, {}, RunStatus::Completed, {{"ynl", 1}}},
    {"ShareOfZeroStops", {{"cxl", "0"}}, {}, RunStatus::Stopped, {{"znl", 0}, {"ynl", 0}}},
    {"SurfaceOnePlusOne", {}, {{kSurface, 1}}, RunStatus::Completed,
     {{"zlos", 77.1f}, {"ylos", 77.2f}, {"zlom", 76.7f}, {"zlol", 82.9f}}},
    {"SurfaceOneAndAHalf", {}, {{kSurface, 2}}, RunStatus::Completed,
     {{"zlos", 77.6f}, {"ylos", 77.7f}}},
    {"SurfacePlusTwo", {}, {{kSurface, 3}}, RunStatus::Completed,
     {{"zlos", 78.1f}, {"ylos", 78.2f}}},
    {"GradientPlusOne", {}, {{kGradient, 1}}, RunStatus::Completed,
     {{"zlom", 77.7f}, {"ylom", 77.3f}, {"zlol", 83.9f}, {"ylol", 83.6f}, {"zlos", 76.1f}}},
    {"GradientPlusThree", {}, {{kGradient, 2}}, RunStatus::Completed,
     {{"zlom", 79.7f}, {"ylom", 79.3f}, {"zlol", 85.9f}, {"ylol", 85.6f}}},
    {"GradientPlusFive", {}, {{kGradient, 3}}, RunStatus::Completed,
     {{"zlom", 81.7f}, {"ylom", 81.3f}, {"zlol", 87.9f}, {"ylol", 87.6f}}},
    {"ReceiverAtTheReferenceDistance", {{"rj", "7.5"}, {"ry", "7.5"}}, {}, RunStatus::Completed,
     {{"zljl", 0}, {"yljl", 0}}},
    {"ReceiverNearerThanTheReference", {{"rj", "5"}, {"ry", "5"}}, {}, RunStatus::Completed,
     {{"zljl", 1.8f}, {"yljl", 2.6f}}},
    {"GroundAtTheDefaultDistance", {}, {{kGround, 1}}, RunStatus::Completed,
     {{"agr", -3.7f}, {"ldm", 0}}},
    {"GroundAt100m", {{"d", "100"}}, {{kGround, 1}}, RunStatus::Completed,
     {{"agr", 4.4f}, {"ldm", -4.4f}}},
    {"GroundAt30m", {{"d", "30"}}, {{kGround, 1}}, RunStatus::Completed,
     {{"agr", 3.0f}, {"ldm", -3.0f}}},
    {"GroundWithZeroPathHeight", {{"hm", "0"}, {"d", "57"}}, {{kGround, 1}}, RunStatus::Completed,
     {{"agr", 4.8f}, {"ldm", -4.8f}}},
    {"AngleNinety", {{"jj", "90"}}, {}, RunStatus::Completed,
     {{"ll", -3.0f}, {"zlaeqs", 65.1f}, {"zlaeq", 66.0f}, {"ylaeq", 58.6f}}},
    {"AngleSixty", {{"jj", "60"}}, {}, RunStatus::Completed, {{"ll", -4.8f}}},
    {"AngleThirty", {{"jj", "30"}}, {}, RunStatus::Completed, {{"ll", -7.8f}}},
    {"AngleAboveStraight", {{"jj", "360"}}, {}, RunStatus::Completed, {{"ll", 3.0f}}},
    {"FarReceiverWithGround", {{"rj", "80"}, {"ry", "125"}}, {{kGround, 1}}, RunStatus::Completed,
     {{"d", 100}, {"zljl", -11.2f}, {"yljl", -16.9f}, {"ldm", -4.4f},
      {"zlaeq", 54.9f}, {"ylaeq", 42.6f}}},
    {"BarrierOnIlluminatedZone", {}, {{kBarrier, 1}}, RunStatus::Completed,
     {{"lld", 0}, {"lnw", 0}, {"t", 4.0f / 3.0f}, {"lsy", 0}}},
    {"BarrierOnShadowZone", {}, {{kBarrier, 1}, {kZone, 1}}, RunStatus::Completed,
     {{"t", 4.0f / 3.0f}, {"lsy", -7.2f}}},
    {"ShadowZoneAtZeroPathDifference", {{"scc", "0"}}, {{kBarrier, 1}, {kZone, 1}},
     RunStatus::Completed, {{"t", 0}, {"lsy", -4.8f}}},
    {"ShadowZoneAtHalf", {{"scc", "3.75"}}, {{kBarrier, 1}, {kZone, 1}}, RunStatus::Completed,
     {{"t", 0.5f}, {"lsy", -5.9f}}},
    {"ShadowZoneAtEightThirds", {{"scc", "20"}}, {{kBarrier, 1}, {kZone, 1}},
     RunStatus::Completed, {{"t", 8.0f / 3.0f}, {"lsy", -8.5f}}},
    {"ShadowZoneAtFortyThirds", {{"scc", "100"}}, {{kBarrier, 1}, {kZone, 1}},
     RunStatus::Completed, {{"t", 40.0f / 3.0f}, {"lsy", -12.8f}}},
    {"ShadowZoneAtExactlyOneTakesTheLimit", {{"scc", "7.5"}}, {{kBarrier, 1}, {kZone, 1}},
     RunStatus::Completed, {{"t", 1}, {"lsy", -6.7f}}},
    {"TreeBelt30m", {{"ldk", "30"}}, {{kBarrier, 1}}, RunStatus::Completed, {{"lld", -3.0f}}},
    {"TreeBelt100m", {{"ldk", "100"}}, {{kBarrier, 1}}, RunStatus::Completed, {{"lld", -10}}},
    {"TreeBeltBeyond100m", {{"ldk", "101"}}, {{kBarrier, 1}}, RunStatus::Completed, {{"lld", -10}}},
    {"TreeBeltHalfGoesToEven", {{"ldk", "2.5"}}, {{kBarrier, 1}}, RunStatus::Completed,
     {{"lld", -0.2f}}},
    {"NegativeTreeBeltIsNotRefused", {{"ldk", "-10"}}, {{kBarrier, 1}}, RunStatus::Completed,
     {{"lld", 1.0f}}},
    {"BarrierExample", {{"ldk", "30"}},
     {{kBarrier, 1}, {kHouseRows, 2}, {kHouseCover, 0}, {kZone, 1}}, RunStatus::Completed,
     {{"lld", -3.0f}, {"lnw", -4.5f}, {"lsy", -7.2f}, {"zlaeq", 54.3f}, {"ylaeq", 46.9f}}},
    {"HouseRowsTypedUsesMinusOneAtLowCover", {}, {{kBarrier, 1}, {kHouseRows, -1}},
     RunStatus::Completed, {{"lnw", 0}}},
    {"HouseRowsTypedUsesMinusOneAtHighCover", {}, {{kBarrier, 1}, {kHouseRows, -1}, {kHouseCover, 1}},
     RunStatus::Completed, {{"lnw", -2}}},
    {"DayAtExactly300FirstRun",
     {{"pcu", "780"}, {"zjs", "1"}, {"zjl", "1"}, {"yjl", "1"}}, {}, RunStatus::Completed,
     {{"zjtl", 300}, {"zljl", 0}, {"yjtl", 13}, {"yljl", -2.3f}, {"zlaeq", 68.9f},
      {"ylaeq", 52.5f}}},
    {"DayAt301", {{"pcu", "782"}, {"zjs", "1"}, {"zjl", "1"}, {"yjl", "1"}}, {},
     RunStatus::Completed, {{"zjtl", 301}}},
    {"NightAtExactly300", {{"pcu", "780"}, {"zjs", "23"}, {"zjl", "1"}, {"yjl", "1"}}, {},
     RunStatus::Completed, {{"zjtl", 13}, {"yjtl", 300}, {"zljl", -2.3f}, {"yljl", 0}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, WorkedExampleTest, ::testing::ValuesIn(kExamples),
                         testing::ParamName());

// Every pairing of house rows and first-row cover, with the limit to −10.
TEST(RuralHousingTest, FollowsTheRowsAndCoverTable) {
  const float low[] = {0, -3, -4.5f, -6, -7.5f, -9, -10};
  const float high[] = {0, -5, -6.5f, -8, -9.5f, -10, -10};
  for (int rows = 0; rows < 7; ++rows) {
    for (int cover = 0; cover < 2; ++cover) {
      RunHarness run;
      run.Select(kBarrier, 1).Select(kHouseRows, rows).Select(kHouseCover, cover);
      ASSERT_EQ(run.Run(), RunStatus::Completed);
      EXPECT_EQ(run.state.lnw, cover == 0 ? low[rows] : high[rows]) << rows << ' ' << cover;
    }
  }
}

TEST(LowTrafficTest, EveryDailyTrafficUpTo520StopsTheRun) {
  for (int pcu = 1; pcu <= 520; ++pcu) {
    RunHarness run;
    run.Set("pcu", std::to_string(pcu));
    EXPECT_EQ(run.Run(), RunStatus::Stopped) << pcu;
  }
}

TEST(HighTrafficTest, DrivesTheSmallVehicleSpeedToZeroAndStops) {
  // The speed falls as the traffic grows; find where it first reaches 0.0.
  RunHarness run;
  int pcu = 10000;
  for (; pcu < 10000000; pcu += 1000) {
    run.Set("pcu", std::to_string(pcu));
    if (run.Run() == RunStatus::Stopped) break;
  }
  EXPECT_LE(run.state.zvs, 0.0f);
  EXPECT_GT(run.state.zns, 0.0f);
}

}  // namespace
}  // namespace talbrix
