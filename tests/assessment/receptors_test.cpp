// Receptor tables: reading them (floors, defaults, the receptor's own cells,
// every bad cell with its line and column) and the prediction table, each
// row checked against the run at that receptor's site.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell_rows.h"
#include "param_name.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// Every field text starts at its StartTexts value, so each test changes only the fields it names.
// The id parameter lets Defaults() and Defaults("heavy") serve as two distinct scenarios in one
// prediction table.
Scenario Defaults(std::string id = "defaults") {
  Scenario scenario;
  scenario.id = std::move(id);
  const FieldTexts start = StartTexts();
  for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = start[i];
  scenario.selected[kGround] = 1;  // so that the path height counts
  return scenario;
}

// The defaults every table is read against: lanes at 5.25 m on a 3 m embankment with the source
// 0.5 m up. Only three quantities get option names, which the reader quotes in its messages. The
// "(--barrier)" in the DesignLineBehindTheReceptor case comes from the BarrierDistance name set
// here.
ReceptorDefaults Options() {
  ReceptorDefaults defaults;
  defaults.road = RoadCrossSection{5.25, 5.25, 3, 0.5};
  defaults.optionNames[static_cast<std::size_t>(SiteQuantity::NearLane)] = "--near";
  defaults.optionNames[static_cast<std::size_t>(SiteQuantity::BarrierDistance)] = "--barrier";
  defaults.optionNames[static_cast<std::size_t>(SiteQuantity::Position)] = "--position";
  return defaults;
}

// The text is read under the input name "receptors.csv", the name every error below is expected to
// carry. It is read for prediction unless a test asks for the barrier design.
Result<std::vector<Receptor>> Read(std::string_view csv, const ReceptorDefaults& defaults = Options(),
                                   ReceptorUse use = ReceptorUse::Prediction) {
  testing::CellRows table(csv, "receptors.csv");
  return ReadReceptors(table, defaults, use);
}

// Four ways to place receivers: nothing given (house), floors with their own first and storey
// heights (tower), floors alone (block) and a plain height (mast).
TEST(ReadReceptorsTest, FloorsStandAtFirstHeightPlusWholeStoreys) {
  const auto receptors =
      Read("name,distance,height,floors,first_height,storey_height\n"
           "house,30,,,,\n"
           "tower,45,,4,1.5,2.9\n"
           "block,60,,3,,\n"
           "mast,80,7.5,,,\n");
  ASSERT_TRUE(receptors.ok()) << Describe(receptors.error());
  ASSERT_EQ(receptors->size(), 4u);
  const auto heights = [](const Receptor& r) {
    std::vector<double> h;
    for (const ReceptorFloor& f : r.floors) h.push_back(f.height);
    return h;
  };
  // A receptor given neither height nor floors gets one receiver at 1.2 m, and it carries no floor
  // number because it was not given by floors.
  EXPECT_EQ(heights((*receptors)[0]), std::vector<double>{1.2});
  EXPECT_FALSE((*receptors)[0].floors[0].floor.has_value());
  // 1.5 + 0·2.9, 1.5 + 1·2.9, 1.5 + 2·2.9, 1.5 + 3·2.9 in double precision.
  EXPECT_EQ(heights((*receptors)[1]),
            (std::vector<double>{1.5, 1.5 + 1 * 2.9, 1.5 + 2 * 2.9, 1.5 + 3 * 2.9}));
  // Floor numbers count from 1, so the fourth receiver is floor 4.
  EXPECT_EQ((*receptors)[1].floors[3].floor, 4);
  // With only floors given, the first floor stands at 1.2 m and each storey adds 3 m: 1.2, 4.2,
  // 7.2.
  EXPECT_EQ(heights((*receptors)[2]), (std::vector<double>{1.2, 4.2, 7.2}));
  EXPECT_EQ(heights((*receptors)[3]), std::vector<double>{7.5});
  EXPECT_EQ((*receptors)[3].line, 5u);
}

// Row a leaves every optional cell empty and takes all from the defaults. Row b overrides the near
// lane, the road height and the barrier height.
TEST(ReadReceptorsTest, ARowsOwnCellsOverrideTheOptions) {
  ReceptorDefaults defaults = Options();
  defaults.barrier = Barrier{12, 3, 0.68};
  defaults.limits = LevelPair{70, 55};
  defaults.background = LevelPair{50, 40};
  const auto receptors = Read(
      "name,distance,near_lane,road_height,barrier_height,limit_night,background_day\n"
      "a,30,,,,,\n"
      "b,30,7.5,0,4.5,50,48.5\n",
      defaults);
  ASSERT_TRUE(receptors.ok()) << Describe(receptors.error());
  const Receptor& a = (*receptors)[0];
  EXPECT_EQ(a.road.nearLane, 5.25);
  // An empty road_height cell keeps the options' 3 m.
  EXPECT_EQ(a.road.roadHeight, 3);
  EXPECT_EQ(a.barrier->height, 3);
  EXPECT_EQ(a.limits.night, 55);
  EXPECT_EQ(a.background.day, 50);
  const Receptor& b = (*receptors)[1];
  EXPECT_EQ(b.road.nearLane, 7.5);
  // A written 0 overrides the options' 3, so an empty cell and a zero cell are told apart.
  EXPECT_EQ(b.road.roadHeight, 0);
  // The row gives only barrier_height; the barrier's distance of 12 m still comes from the
  // options' barrier.
  EXPECT_EQ(b.barrier->distance, 12);
  EXPECT_EQ(b.barrier->height, 4.5);
  // A pair of levels is the row's or the options', never half of each: the
  // row's night limit alone leaves it without a day limit, its day
  // background alone without a night background.
  EXPECT_EQ(b.limits.day, std::nullopt);
  EXPECT_EQ(b.limits.night, 50);
  EXPECT_EQ(b.background.day, 48.5);
  EXPECT_EQ(b.background.night, std::nullopt);
}

// A class gives both limits of GB 3096-2008; a typed limit wins over its
// class's; a row without a class or a limit takes the options' pair.
TEST(ReadReceptorsTest, AClassGivesBothLimitsAndATypedLimitWins) {
  // The options' pair 70 / 55 applies only to a row with neither a class nor a limit, as the plain
  // row shows.
  ReceptorDefaults defaults = Options();
  defaults.limits = LevelPair{70, 55};
  const auto receptors = Read(
      "name,distance,class,limit_day,limit_night\n"
      "school,30,2,,\n"
      "village,30,4B,,58\n"
      "hospital,30, ０类 ,,\n"
      "plain,30,,,\n",
      defaults);
  // Class 2 gives 60 / 50. For 4B with a typed night 58, the day 70 comes from the class and the
  // night from the cell. The padded full-width cell with a suffix still names class 0, giving 50 /
  // 40.
  ASSERT_TRUE(receptors.ok()) << Describe(receptors.error());
  const auto limits = [&](std::size_t r) {
    const OptionalLevels& l = (*receptors)[r].limits;
    return std::pair{l.day, l.night};
  };
  EXPECT_EQ(limits(0), (std::pair<std::optional<double>, std::optional<double>>{60, 50}));
  EXPECT_EQ((*receptors)[0].noiseClass, std::optional<std::size_t>(2));
  EXPECT_EQ(limits(1), (std::pair<std::optional<double>, std::optional<double>>{70, 58}));
  // The index points into kNoiseClasses, whose name is the lower-case "4b" though the cell said
  // "4B".
  EXPECT_EQ(kNoiseClasses[*(*receptors)[1].noiseClass].name, "4b");
  EXPECT_EQ(limits(2), (std::pair<std::optional<double>, std::optional<double>>{50, 40}));
  EXPECT_EQ(limits(3), (std::pair<std::optional<double>, std::optional<double>>{70, 55}));
  // Limits taken from the options leave no class recorded.
  EXPECT_EQ((*receptors)[3].noiseClass, std::nullopt);
}

// Every class of GB 3096-2008 with its limits, day / night.
TEST(NoiseClassTest, TheClassesAndTheirLimits) {
  // The classes in table order; the loop also checks that each name maps back to its own index.
  const std::vector<std::tuple<std::string_view, double, double>> expected = {
      {"0", 50, 40}, {"1", 55, 45}, {"2", 60, 50}, {"3", 65, 55}, {"4a", 70, 55}, {"4b", 70, 60}};
  ASSERT_EQ(kNoiseClasses.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [name, day, night] = expected[i];
    EXPECT_EQ(kNoiseClasses[i].name, name);
    EXPECT_EQ(kNoiseClasses[i].limits.day, day) << name;
    EXPECT_EQ(kNoiseClasses[i].limits.night, night) << name;
    EXPECT_EQ(NoiseClassNamed(name), i);
  }
  // Case, the trailing class character and full-width characters are all accepted: "4A类" is index
  // 4 and "４ｂ" is index 5.
  EXPECT_EQ(NoiseClassNamed("4A类"), std::optional<std::size_t>(4));
  EXPECT_EQ(NoiseClassNamed("４ｂ"), std::optional<std::size_t>(5));
  // Each of these gives nullopt: an empty name, a bare 4 without its letter, an unlisted number,
  // an unlisted letter and a name written in words.
  for (const std::string_view bad : {"", "4", "5", "4c", "2a", "二类"}) {
    EXPECT_EQ(NoiseClassNamed(bad), std::nullopt) << bad;
  }
}

// A finite road's receptor without a position sits at the road's middle.
TEST(ReadReceptorsTest, WithoutAPositionAReceptorSitsAtTheMiddleOfAFiniteRoad) {
  // With road_length 200 and an empty position cell, a sits at 200 / 2 = 100 and is marked
  // assumed. b's 20 is taken as given.
  const auto receptors =
      Read("name,distance,road_length,position\na,30,200,\nb,30,200,20\n", Options());
  ASSERT_TRUE(receptors.ok()) << Describe(receptors.error());
  EXPECT_EQ((*receptors)[0].position, 100);
  EXPECT_TRUE((*receptors)[0].positionAssumed);
  EXPECT_EQ((*receptors)[1].position, 20);
  EXPECT_FALSE((*receptors)[1].positionAssumed);
}

// Line and column are as the reader reports them, counting from 1. what is a fragment looked for
// inside the message, not the whole message.
struct BadTable {
  const char* name;
  const char* csv;
  ReceptorUse use;
  std::size_t line;
  std::size_t column;  // 0: the row as a whole, or the header
  const char* what;
};

class BadReceptorTableTest : public ::testing::TestWithParam<BadTable> {};

// Design cases get a barrier line at 12 m and both limits, so the only fault left is the one the
// row carries.
TEST_P(BadReceptorTableTest, NamesTheLineTheColumnAndTheFault) {
  ReceptorDefaults defaults = Options();
  if (GetParam().use == ReceptorUse::BarrierDesign) {
    defaults.barrier = Barrier{12, 0, 0.68};
    defaults.limits = LevelPair{60, 50};
  }
  const auto receptors = Read(GetParam().csv, defaults, GetParam().use);
  ASSERT_FALSE(receptors.ok());
  const Error& e = receptors.error();
  // The error's input names the file; the column number locates the cell.
  EXPECT_EQ(e.input, "receptors.csv");
  EXPECT_EQ(e.line, GetParam().line) << Describe(e);
  EXPECT_EQ(e.column, GetParam().column) << Describe(e);
  EXPECT_NE(e.what.find(GetParam().what), std::string::npos) << Describe(e);
}

// Short names keep the case table readable.
constexpr ReceptorUse kPrediction = ReceptorUse::Prediction;
constexpr ReceptorUse kDesign = ReceptorUse::BarrierDesign;

// In InsideItsOwnNearLane, the row's own near_lane of 31 judges its distance of 30. In
// TopFloorBeyondReach, floor 168 stands at 1.2 + 167 × 600 = 100201.2 m, which is out of range,
// and the fault points at the floors column. DesignLineBehindTheReceptor has column 0 because the
// 12 m line is the option's, not a cell of the row. It only fails for the second receptor, at 11
// m.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadReceptorTableTest,
    ::testing::Values(
        BadTable{"UnknownColumn", "name,distance,storeys\n", kPrediction, 1, 3,
                 "unknown column \"storeys\"; the columns of a receptor table are name, distance"},
        BadTable{"DuplicateColumn", "name,distance,name\n", kPrediction, 1, 3,
                 "duplicate column \"name\" (also column 1)"},
        BadTable{"NoDistanceColumn", "name,height\na,1.2\n", kPrediction, 1, 0,
                 "the header has no 'distance' column"},
        BadTable{"NoName", "name,distance\na,30\n,40\n", kPrediction, 3, 1,
                 "a receptor needs a name"},
        BadTable{"NoDistance", "name,distance\na,\n", kPrediction, 2, 2, "needs its distance"},
        BadTable{"DistanceNotANumber", "name,distance\na,30 m\n", kPrediction, 2, 2,
                 "\"30 m\" is not a number in metres"},
        BadTable{"InsideTheRoad", "name,distance\na,30\nb,5.25\n", kPrediction, 3, 2,
                 "must lie beyond the near lane's centre line (5.25 m"},
        BadTable{"InsideItsOwnNearLane", "name,distance,near_lane\na,30,31\n", kPrediction, 2, 2,
                 "got 30"},
        BadTable{"NegativeHeight", "name,distance,height\na,30,-1.2\n", kPrediction, 2, 3,
                 "the receiver's height must be 0 m or more"},
        BadTable{"NegativeSourceHeight", "name,distance,source_height\na,30,-0.5\n", kPrediction,
                 2, 3, "the source height must be 0 m or more"},
        BadTable{"NegativeFirstFloor", "name,distance,floors,first_height\na,30,3,-1\n",
                 kPrediction, 2, 4, "the first floor's height must be 0 m or more"},
        BadTable{"FlatStoreys", "name,distance,floors,storey_height\na,30,3,0\n", kPrediction, 2,
                 4, "the storey height must be more than 0 m"},
        BadTable{"Cutting", "name,distance,road_height\na,30,-2\n", kPrediction, 2, 3,
                 "is a cutting, which is not modelled"},
        BadTable{"NoFloors", "name,distance,floors\na,30,0\n", kPrediction, 2, 3,
                 "floors must be a whole number from 1 to 200; got \"0\""},
        BadTable{"AMillionFloors", "name,distance,floors\na,30,1000000\n", kPrediction, 2, 3,
                 "got \"1000000\""},
        BadTable{"FloorsWithAFraction", "name,distance,floors\na,30,2.5\n", kPrediction, 2, 3,
                 "floors must be a whole number"},
        BadTable{"TopFloorBeyondReach", "name,distance,floors,storey_height\na,30,200,600\n",
                 kPrediction, 2, 3, "floor 168 at 100201.2 m: the receiver's height must be"},
        BadTable{"HeightAndFloors", "name,distance,height,floors\na,30,1.2,3\n", kPrediction, 2,
                 3, "give either height or floors, not both"},
        BadTable{"StoreyWithoutFloors", "name,distance,storey_height\na,30,3\n", kPrediction, 2,
                 3, "storey_height applies only to a receptor given by floors"},
        BadTable{"BarrierInFrontOfTheRoad", "name,distance,barrier_distance,barrier_height\n"
                                            "a,30,4,3\n",
                 kPrediction, 2, 3, "between the near lane's centre line (5.25 m) and the receiver"},
        BadTable{"BarrierBehindTheReceptor", "name,distance,barrier_distance,barrier_height\n"
                                             "a,30,31,3\n",
                 kPrediction, 2, 3, "and the receiver (30 m); got 31"},
        BadTable{"BarrierWithoutHeight", "name,distance,barrier_distance\na,30,12\n", kPrediction,
                 2, 3, "a barrier needs both barrier_distance and barrier_height"},
        BadTable{"FlatBarrier", "name,distance,barrier_distance,barrier_height\na,30,12,0\n",
                 kPrediction, 2, 4, "the barrier's height must be more than 0 m"},
        BadTable{"PositionWithoutRoadLength", "name,distance,position\na,30,50\n", kPrediction, 2,
                 3, "the position along the road needs the road's length"},
        BadTable{"UnknownClass", "name,distance,class\na,30,4c\n", kPrediction, 2, 3,
                 "\"4c\" is not a class of the acoustic environment; the classes are 0, 1, 2, 3, "
                 "4a, 4b"},
        BadTable{"LimitAbove200", "name,distance,limit_day\na,30,250\n", kPrediction, 2, 3,
                 "\"250\" is not a level from 0 to 200 dB"},
        BadTable{"BackgroundNotANumber", "name,distance,background_night\na,30,quiet\n",
                 kPrediction, 2, 3, "\"quiet\" is not a level"},
        BadTable{"DesignedBarrierGivenAHeight", "name,distance,barrier_height\na,30,3\n", kDesign,
                 2, 3, "the barrier's height is what the design finds"},
        BadTable{"DesignLineBehindTheReceptor", "name,distance\na,30\nb,11\n", kDesign, 3, 0,
                 "and the receiver (11 m); got 12 (--barrier)"}),
    testing::ParamName());

// A barrier design needs both limits. Without a limit_day column the fault is the row's as a
// whole; with an empty limit_night cell it names that cell.
TEST(ReadReceptorsTest, ADesignNeedsBothLimits) {
  ReceptorDefaults defaults = Options();
  defaults.barrier = Barrier{12, 0, 0.68};
  const auto withoutColumn = Read("name,distance\na,30\n", defaults, kDesign);
  ASSERT_FALSE(withoutColumn.ok());
  // Describe writes the input and line, then the column and its header when one is known, then the
  // message.
  EXPECT_EQ(Describe(withoutColumn.error()),
            "receptors.csv: line 2: a barrier design needs the day limit: give limit_day, class "
            "or --limits");
  const auto emptyCell = Read("name,distance,limit_day,limit_night\na,30,60,\n", defaults, kDesign);
  ASSERT_FALSE(emptyCell.ok());
  EXPECT_EQ(Describe(emptyCell.error()),
            "receptors.csv: line 2, column 4 (limit_night): a barrier design needs the night "
            "limit: this row gives only its day limit; give limit_night too, or its class");
}

// Every row of the table is the run at the receptor's site, in the order
// receptor, floor, scenario.
TEST(PredictReceptorsTest, EachRowIsTheRunAtThatFloor) {
  // tower has three floors, no barrier and an unending road. screened has one receiver at 1.2 m
  // behind a 12 m barrier 3.5 m high, at 150 m along a 400 m road.
  ReceptorDefaults defaults = Options();
  const auto receptors = Read(
      "name,distance,floors,barrier_distance,barrier_height,road_length,position\n"
      "tower,40,3,,,,\n"
      "screened,25,,12,3.5,400,150\n",
      defaults);
  ASSERT_TRUE(receptors.ok()) << Describe(receptors.error());
  Scenario heavy = Defaults("heavy");
  heavy.fields[kDailyTraffic] = "30000";
  const std::vector<Scenario> scenarios = {Defaults(), heavy};
  const std::vector<ReceptorPrediction> rows = PredictReceptors(scenarios, *receptors);
  // Three tower floors plus one screened receiver, each under two scenarios.
  ASSERT_EQ(rows.size(), (3 + 1) * 2u);
  // i walks the rows in the nested loop order, with the scenario varying fastest.
  std::size_t i = 0;
  for (std::size_t r = 0; r < receptors->size(); ++r) {
    const Receptor& receptor = (*receptors)[r];
    for (std::size_t f = 0; f < receptor.floors.size(); ++f) {
      for (std::size_t s = 0; s < scenarios.size(); ++s, ++i) {
        const ReceptorPrediction& row = rows[i];
        ASSERT_EQ(row.receptor, r);
        ASSERT_EQ(row.floor, f);
        ASSERT_EQ(row.scenario, s);
        // SiteOf builds the receptor's road and barrier into the site this reference run uses.
        const auto expected = RunAtReceiver(
            scenarios[s], SiteOf(receptor),
            Receiver{receptor.distance, receptor.floors[f].height, receptor.position});
        ASSERT_TRUE(expected.ok());
        // Comparing each field of the point checks the row against the reference run, not only its
        // levels.
        EXPECT_EQ(row.point.rj, expected->rj);
        EXPECT_EQ(row.point.hm, expected->hm);
        EXPECT_EQ(row.point.jj, expected->jj);
        EXPECT_EQ(row.point.scc, expected->scc);
        EXPECT_EQ(row.point.zone, expected->zone);
        // The contribution is the road's share alone, before any background is added.
        EXPECT_EQ(row.day.contribution, expected->day);
        EXPECT_EQ(row.night.contribution, expected->night);
      }
    }
  }
  // Floors rise, so the path height does: 3 m of embankment, source 0.5 m,
  // the first floor at 1.2 m gives (3.5 + 1.2) / 2 = 2.35.
  EXPECT_EQ(rows[0].point.hm, "2.35");
  // rows[2] is the tower's second floor under the first scenario, because each floor takes two
  // rows.
  EXPECT_EQ(rows[2].point.hm, "3.85");  // (3.5 + 4.2) / 2
  // rows[6] is the screened receptor under the first scenario, after 3 floors × 2 scenarios.
  EXPECT_EQ(rows[6].point.barrier, 1);
  EXPECT_EQ(rows[6].point.sbc, "0.68");
}

// 66.4 dB from the road and a background of 60 dB:
// 10·lg(10^6.64 + 10^6) = 10·lg(4365158.3 + 1000000) = 67.2955… → 67.3;
// against a limit of 70: −2.7; the increase over the background 7.3.
TEST(PredictReceptorsTest, ThePredictedLevelAddsTheBackgroundByEnergy) {
  // The point is built by hand, so PredictPeriod is tested apart from any run.
  PointResult point;
  point.status = RunStatus::Completed;
  point.dayPredicted = point.nightPredicted = true;
  point.day = 66.4f;
  point.night = 58.1f;
  const PeriodPrediction day = PredictPeriod(point, Period::Day, 60.0, 70.0);
  EXPECT_EQ(day.outcome, PeriodOutcome::Level);
  // The contribution keeps the float 66.4f unrounded, hence the comparison with a float literal.
  EXPECT_DOUBLE_EQ(day.contribution, 66.4f);
  EXPECT_DOUBLE_EQ(day.predicted, 67.3);
  EXPECT_DOUBLE_EQ(*day.exceedance, -2.7);
  EXPECT_DOUBLE_EQ(*day.increase, 7.3);
  // The day limit is met because the predicted 67.3 lies below the limit of 70.
  EXPECT_TRUE(day.Met());
  // Without a background the contribution is the prediction: 58.1 − 55 = 3.1.
  const PeriodPrediction night = PredictPeriod(point, Period::Night, std::nullopt, 55.0);
  // With no background the predicted level is the float contribution itself.
  EXPECT_DOUBLE_EQ(night.predicted, 58.1f);
  EXPECT_DOUBLE_EQ(*night.exceedance, 3.1);
  // The increase is only given over a background.
  EXPECT_FALSE(night.increase.has_value());
  EXPECT_FALSE(night.Met());
}

// 780 pcu/d over a 1 h day at 1 : 1 carry exactly 300 veh/h by day: no
// level, so nothing derived from one either.
TEST(PredictReceptorsTest, APeriodWithoutAPredictionHasNoNumbers) {
  // Night hours are written out so that the day and night still cover 24 hours.
  Scenario busy = Defaults("busy");
  busy.fields[kDailyTraffic] = "780";
  busy.fields[kDayHours] = "1";
  busy.fields[kNightHours] = "23";
  busy.fields[kDayRatio] = "1";
  busy.fields[kNightRatio] = "1";
  ReceptorDefaults defaults = Options();
  // Limits and background are both given, so any missing day number can only come from the missing
  // level.
  defaults.limits = LevelPair{70, 55};
  defaults.background = LevelPair{50, 40};
  const auto receptors = Read("name,distance\na,30\n", defaults);
  ASSERT_TRUE(receptors.ok());
  const std::vector<Scenario> scenarios = {busy};
  const auto rows = PredictReceptors(scenarios, *receptors);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].day.outcome, PeriodOutcome::NoPrediction);
  EXPECT_FALSE(rows[0].day.exceedance.has_value());
  EXPECT_FALSE(rows[0].day.increase.has_value());
  // With no level, Met is false rather than true.
  EXPECT_FALSE(rows[0].day.Met());
  EXPECT_EQ(rows[0].night.outcome, PeriodOutcome::Level);
  // The night of the same run still has its level and its exceedance.
  EXPECT_TRUE(rows[0].night.exceedance.has_value());
}

}  // namespace
}  // namespace talbrix::assessment
