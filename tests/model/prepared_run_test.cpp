// A prepared run gives exactly what a run from texts gives: the receiver's
// values set as numbers read as their FormatDouble texts would, the
// scenario's part is reused only while its inputs stay, and inputs that do
// not convert are refused in the words of the text path.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "param_name.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/numeric.h"
#include "talbrix/model/prepared_run.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix {
namespace {

std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The same status, refusal, messages, periods and state, bit for bit.
void ExpectSameRun(const RunResult& expected, const RunResult& actual) {
  EXPECT_EQ(expected.status, actual.status);
  EXPECT_EQ(expected.refusal, actual.refusal);
  ASSERT_EQ(expected.messages.size(), actual.messages.size());
  for (std::size_t i = 0; i < expected.messages.size(); ++i) {
    EXPECT_EQ(expected.messages[i].icon, actual.messages[i].icon);
    EXPECT_EQ(expected.messages[i].title, actual.messages[i].title);
    EXPECT_EQ(expected.messages[i].prompt, actual.messages[i].prompt);
  }
  EXPECT_EQ(expected.dayPredicted, actual.dayPredicted);
  EXPECT_EQ(expected.nightPredicted, actual.nightPredicted);
  for (const QuantityInfo& q : kQuantities) {
    EXPECT_EQ(Bits(expected.state.*q.member), Bits(actual.state.*q.member)) << q.name;
  }
}

TEST(ParseFormattedDoubleTest, ReadsAsTheTextOfTheValueWould) {
  std::vector<double> values = {0.0,   -0.0,  7.5,    10.6,   0.1,   1.0 / 3, 112.5,
                                1e-5,  1e-40, 3e38,   4e38,   -2.75, 1e300,   -1e-300,
                                NAN,   INFINITY, 0x1p-100, 0x1p100};
  // Exact midpoints between neighbouring singles, and values a few ulps of a
  // double either side of them: the conversions must agree on each.
  for (const float f : {1.0f, 10.6f, 0.3f, 123456.7f, 3.0e-20f, 1.7e30f}) {
    const double midpoint =
        (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2 * f))) / 2;
    double x = midpoint;
    for (int step = 0; step < 4; ++step) x = std::nextafter(x, 0.0);
    for (int step = 0; step < 9; ++step, x = std::nextafter(x, 2 * midpoint)) values.push_back(x);
  }
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, exponent(random)));

  for (const double x : values) {
    const ParsedSingle expected = ParseSingle(FormatDouble(x));
    const ParsedSingle actual = ParseFormattedDouble(x);
    ASSERT_EQ(expected.error, actual.error) << FormatDouble(x);
    ASSERT_EQ(Bits(expected.value), Bits(actual.value)) << FormatDouble(x);
  }
}

// The receiver's geometry of a site: lane distances as sqrt results, a
// path height, a sight angle, and a barrier's path difference.
struct Receiver {
  double rj, ry, hm, jj, scc;
};

// The run from texts, as the batches ran it before: every value formatted,
// the propagation distance by the window's rule.
RunResult RunFromTexts(FieldTexts fields, const SelectedIndices& selected, const Receiver& r) {
  const std::string rj = FormatDouble(r.rj);
  const std::string ry = FormatDouble(r.ry);
  const std::string d = DerivedPropagationDistance(rj, ry);
  const std::string hm = FormatDouble(r.hm);
  const std::string jj = FormatDouble(r.jj);
  const std::string scc = FormatDouble(r.scc);
  fields[kNearLaneDistance] = rj;
  fields[kFarLaneDistance] = ry;
  fields[kPropagationDistance] = d;
  fields[kPathHeight] = hm;
  fields[kSightAngle] = jj;
  fields[kPathDifference] = scc;
  return RunPrediction(ModelState{}, fields, selected);
}

void SetReceiver(PreparedRun& prepared, const Receiver& r) {
  prepared.SetFormatted(kNearLaneDistance, r.rj);
  prepared.SetFormatted(kFarLaneDistance, r.ry);
  prepared.Derive(kDerivedFields[1]);
  prepared.SetFormatted(kPathHeight, r.hm);
  prepared.SetFormatted(kSightAngle, r.jj);
  prepared.SetFormatted(kPathDifference, r.scc);
}

struct ScenarioRow {
  const char* name;
  std::vector<std::pair<Field, const char*>> fields;
  std::vector<std::pair<Selector, int>> selections;
  RunStatus status;  // what the first receiver comes to
};

class PreparedScenarioTest : public ::testing::TestWithParam<ScenarioRow> {};

TEST_P(PreparedScenarioTest, EveryReceiverAsFromTexts) {
  const ScenarioRow& row = GetParam();
  FieldTexts fields = StartTexts();
  for (const auto& [field, text] : row.fields) fields[field] = text;
  SelectedIndices selected = kDefaultSelections;
  for (const auto& [selector, index] : row.selections) selected[selector] = index;

  PreparedRun prepared(fields, selected);
  // Receivers at heights beside a road with lanes 3.5 and 10.5 m from its
  // centre line, the path heights and angles of floors and road lengths.
  std::vector<Receiver> receivers;
  for (double distance = 4; distance < 400; distance *= 1.37) {
    for (const double dz : {0.0, 0.7, 3.4, 9.1}) {
      const double rj = std::sqrt((distance - 3.5) * (distance - 3.5) + dz * dz);
      const double ry = std::sqrt((distance + 10.5) * (distance + 10.5) + dz * dz);
      receivers.push_back({rj, ry, 0.6 + dz / 2, 180 - distance / 3, dz / 7});
    }
  }
  // Lane distances whose propagation distance lies on a rounding tie:
  // sqrt(0.25 × 0.25) = 0.25 and sqrt(0.75 × 0.75) = 0.75.
  receivers.push_back({0.25, 0.25, 1, 180, 1});
  receivers.push_back({0.75, 0.75, 1, 180, 1});

  bool first = true;
  for (const Receiver& r : receivers) {
    const RunResult expected = RunFromTexts(fields, selected, r);
    SetReceiver(prepared, r);
    const RunResult actual = prepared.Run(ModelState{});
    if (first) {
      EXPECT_EQ(actual.status, row.status);
    }
    first = false;
    SCOPED_TRACE(FormatDouble(r.rj) + " " + FormatDouble(r.ry));
    ExpectSameRun(expected, actual);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, PreparedScenarioTest,
    ::testing::Values(
        ScenarioRow{"StartUp", {}, {}, RunStatus::Completed},
        ScenarioRow{"GroundAndShadowZone",
                    {},
                    {{kGround, 1}, {kBarrier, 1}, {kZone, 1}, {kHouseRows, 3}},
                    RunStatus::Completed},
        ScenarioRow{"TypedSurfaceKeepsTheLevelOfBefore", {}, {{kSurface, -1}},
                    RunStatus::Completed},
        // 10000 pcu/d, 16 h day, 9 : 1: 433 veh/h by day; 2400 pcu/d with a
        // 12 h day and 3 : 1 gives (2400 × 0.75) / 6 = 300 veh/h exactly with
        // one PCU per vehicle.
        ScenarioRow{"ThreeHundredByDay",
                    {{kDailyTraffic, "2400"}, {kDayHours, "6"}, {kNightHours, "18"},
                     {kDayRatio, "3"}, {kMediumPcuFactor, "1"}, {kLargePcuFactor, "1"}},
                    {},
                    RunStatus::Completed},
        ScenarioRow{"StoppedByAZeroShare", {{kLargeShare, "0"}}, {}, RunStatus::Stopped},
        ScenarioRow{"RefusedByZeroLanes", {{kLaneCount, "0"}}, {}, RunStatus::Refused},
        ScenarioRow{"RefusedByAFieldThatIsNoNumber", {{kTreeBeltWidth, "4 m"}}, {},
                    RunStatus::Refused}),
    testing::ParamName());

// A changed scenario field or selector is not answered from the part kept
// for the old one; neither is a different state before the run.
TEST(PreparedRunTest, ComputesTheScenarioAnewWhenItsInputsChange) {
  FieldTexts fields = StartTexts();
  PreparedRun prepared(fields, kDefaultSelections);
  const Receiver r{12.5, 30.5, 1.2, 180, 0};
  SetReceiver(prepared, r);
  ExpectSameRun(RunFromTexts(fields, kDefaultSelections, r), prepared.Run(ModelState{}));

  const std::string traffic = "25000";
  prepared.SetText(kDailyTraffic, traffic);
  fields[kDailyTraffic] = traffic;
  ExpectSameRun(RunFromTexts(fields, kDefaultSelections, r), prepared.Run(ModelState{}));

  SelectedIndices selected = kDefaultSelections;
  selected[kGradient] = 2;
  prepared.Select(kGradient, 2);
  ExpectSameRun(RunFromTexts(fields, selected, r), prepared.Run(ModelState{}));

  // With no surface item the day's small-vehicle level is kept from before.
  selected[kSurface] = -1;
  prepared.Select(kSurface, -1);
  ModelState before;
  before.zlos = 77.7f;
  fields[kNearLaneDistance] = "12.5";
  fields[kFarLaneDistance] = "30.5";
  fields[kPropagationDistance] = "19.5";
  fields[kPathHeight] = "1.2";
  fields[kPathDifference] = "0";
  const RunResult expected = RunPrediction(before, fields, selected);
  const RunResult actual = prepared.Run(before);
  EXPECT_EQ(actual.state.zlos, 77.7f);
  ExpectSameRun(expected, actual);
  ExpectSameRun(RunPrediction(ModelState{}, fields, selected), prepared.Run(ModelState{}));
}

// A receiver value whose text does not convert is refused as a typed one.
TEST(PreparedRunTest, RefusesAValueBeyondTheSingleRangeInTheTextPathsWords) {
  const FieldTexts fields = StartTexts();
  PreparedRun prepared(fields, kDefaultSelections);
  prepared.SetFormatted(kPathHeight, 1e39);
  FieldTexts typed = fields;
  const std::string huge = FormatDouble(1e39);
  typed[kPathHeight] = huge;
  const RunResult actual = prepared.Run(ModelState{});
  EXPECT_EQ(actual.status, RunStatus::Refused);
  EXPECT_NE(actual.refusal.find("“传播路径平均离地高度”中的“1e+39”超出了可计算的数值范围"),
            std::string::npos)
      << actual.refusal;
  ExpectSameRun(RunPrediction(ModelState{}, typed, kDefaultSelections), actual);
  EXPECT_EQ(prepared.Text(kPathHeight), huge);
}

}  // namespace
}  // namespace talbrix
