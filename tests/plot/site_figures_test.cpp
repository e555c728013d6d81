// The figures assembled from the assessment library's results: a noise
// map's shapes and area worked out by hand for a section and a plan, a
// panel's contours and its note where a period has no level, and a
// profile chart's gaps and the legend's notes on them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "talbrix/model/run_prediction.h"
#include "talbrix/plot/profile_chart.h"
#include "talbrix/plot/site_map.h"

namespace talbrix::plot {
namespace {

using Points = std::vector<std::pair<double, double>>;

Points PointsOf(const Polyline& line) {
  Points points;
  for (const GridPoint& p : line) points.emplace_back(p.x, p.y);
  return points;
}

std::vector<ShapeKind> KindsOf(const NoiseMap& map) {
  std::vector<ShapeKind> kinds;
  for (const MapShape& shape : map.shapes) kinds.push_back(shape.kind);
  return kinds;
}

TEST(SiteMapTest, ASectionShowsTheRoadOnItsEmbankmentAndTheBarrier) {
  const assessment::Site site{{5.25, 7.5, 2, 0.5}, assessment::Barrier{12, 3.5}};
  assessment::MapGrid grid;
  grid.extent = 100;
  grid.top = 4;
  const NoiseMap map = SiteMap(assessment::MapKind::Section, site, grid, "远期 2041");
  EXPECT_EQ(map.kind, MapKind::Section);
  EXPECT_EQ(map.scenario, "远期 2041");
  EXPECT_EQ(map.model, assessment::kMapModel);
  EXPECT_TRUE(map.panels.empty());
  // Left of the far lane by 3 % of (100 + 7.5) = 3.225 m (more than 1 m);
  // up to the barrier's top, 2 + 3.5 = 5.5 m, above the grid's 4 m.
  EXPECT_DOUBLE_EQ(map.low.x, -7.5 - 3.225);
  EXPECT_EQ(map.low.y, 0);
  EXPECT_EQ(map.high.x, 100);
  EXPECT_EQ(map.high.y, 5.5);
  EXPECT_EQ(KindsOf(map), (std::vector{ShapeKind::Ground, ShapeKind::Embankment,
                                       ShapeKind::RoadSurface, ShapeKind::Source,
                                       ShapeKind::Barrier}));
  EXPECT_EQ(PointsOf(map.shapes[3].points), (Points{{-7.5, 2.5}, {5.25, 2.5}}));  // the sources
  EXPECT_EQ(PointsOf(map.shapes[4].points), (Points{{12, 0}, {12, 5.5}}));
}

TEST(SiteMapTest, APlanShowsTheRoadSectionItsLanesAndTheBarriersLine) {
  const assessment::Site site{{5.25, 7.5, 0, 0.5, 1000}, assessment::Barrier{12, 3.5}};
  assessment::MapGrid grid;
  grid.extent = 200;
  grid.margin = 50;
  const NoiseMap map = SiteMap(assessment::MapKind::Plan, site, grid, "近期 2027");
  EXPECT_EQ(map.kind, MapKind::Plan);
  EXPECT_EQ(PointsOf({map.low, map.high}), (Points{{-50, -200}, {1050, 200}}));
  EXPECT_EQ(KindsOf(map), (std::vector{ShapeKind::RoadArea, ShapeKind::LaneLine,
                                       ShapeKind::LaneLine, ShapeKind::Barrier}));
  EXPECT_EQ(PointsOf(map.shapes[0].points),
            (Points{{0, -7.5}, {1000, -7.5}, {1000, 5.25}, {0, 5.25}}));
  EXPECT_EQ(PointsOf(map.shapes[3].points), (Points{{0, 12}, {1000, 12}}));
}

// Two points, the day busy at both: the day panel is blank and says why;
// the night panel has its levels and no note.
TEST(SiteMapTest, APanelWithoutALevelSaysWhy) {
  assessment::LevelMap levels;
  levels.xs = {10, 20};
  levels.ys = {1.2};
  assessment::MapPoint point;
  point.receiver = true;
  point.day = assessment::PeriodOutcome::NoPrediction;
  point.night = assessment::PeriodOutcome::Level;
  point.nightLevel = 55;
  levels.points = {point, point};
  const std::vector<assessment::LevelPair> limits = {{70, 55}, {60, 50}};

  const MapPanel day = PeriodPanel(levels, Period::Day, limits);
  EXPECT_EQ(day.period, "昼间");
  EXPECT_EQ(day.contours, (std::vector<double>{70, 60}));
  EXPECT_EQ(day.grid.levels, (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(day.note, "昼间无预测值：昼间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。");

  const MapPanel night = PeriodPanel(levels, Period::Night, limits);
  EXPECT_EQ(night.contours, (std::vector<double>{55, 50}));
  EXPECT_EQ(night.grid.levels, (std::vector<std::optional<double>>{55, 55}));
  EXPECT_EQ(night.note, "");
}

// The run stops at 40 m, and at 20 m the night has no prediction: each
// curve's note names the distances concerned and why, in order of reason.
TEST(ProfileChartTest, TheLegendSaysWhereAndWhyACurveHasNoLevel) {
  tables::ProfileLevels profile;
  profile.distances = {20, 40};
  for (const double d : profile.distances) {
    assessment::PointResult point;
    point.distance = d;
    point.status = d == 40 ? RunStatus::Stopped : RunStatus::Completed;
    point.dayPredicted = true;
    point.day = 62;
    profile.points.resize(1);
    profile.points[0].push_back(point);
  }
  const std::vector<std::string> names = {"近期 2027"};
  const std::vector<assessment::LevelPair> limits = {{70, 55}};
  const Chart chart = ProfileChart(names, profile, limits);
  ASSERT_EQ(chart.curves.size(), 1u);
  const Curve& curve = chart.curves[0];
  EXPECT_EQ(curve.scenario, "近期 2027");
  EXPECT_EQ(curve.day, (std::vector<std::optional<double>>{62, std::nullopt}));
  EXPECT_EQ(curve.dayNote, "40 m 处计算中止");
  EXPECT_EQ(curve.nightNote, "20 m 处无预测值；40 m 处计算中止");
  ASSERT_EQ(chart.limits.size(), 1u);
  EXPECT_EQ(chart.limits[0].night, 55);
}

}  // namespace
}  // namespace talbrix::plot
