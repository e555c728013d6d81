// Contour lines and band regions on grids whose contours can be worked by
// hand: levels that fall linearly with distance, a ridge that rises and
// falls again, a bowl with a closed line, and grids with blank points.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "param_name.h"
#include "talbrix/plot/contours.h"
#include "talbrix/plot/noise_map.h"

namespace talbrix::plot {
namespace {

// A grid of `level(x, y)` at xs = x0, x0 + dx, … and ys likewise.
LevelGrid GridOf(double x0, double x1, double dx, double y0, double y1, double dy,
                 const std::function<std::optional<double>(double, double)>& level) {
  LevelGrid grid;
  for (int i = 0; x0 + i * dx <= x1 + 1e-9; ++i) grid.xs.push_back(x0 + i * dx);
  for (int j = 0; y0 + j * dy <= y1 + 1e-9; ++j) grid.ys.push_back(y0 + j * dy);
  for (const double y : grid.ys) {
    for (const double x : grid.xs) grid.levels.push_back(level(x, y));
  }
  return grid;
}

// Twice the signed area of a polygon (shoelace), positive counter-clockwise.
double SignedArea(const Polyline& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const GridPoint& a = polygon[i];
    const GridPoint& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

double RegionArea(const LevelGrid& grid, double level) {
  double area = 0;
  for (const Polyline& polygon : RegionAtOrAbove(grid, level)) {
    const double a = SignedArea(polygon);
    EXPECT_GT(a, 0) << "every piece counter-clockwise";
    area += a;
  }
  return area;
}

// L = 80 − 0.5·x on x = 0, 3, …, 99 and y = 0, 2, …, 10. The 60 dB line
// lies at x = 40: between x = 39 (60.5 dB) and x = 42 (59 dB) the edge is
// crossed at t = (60 − 60.5) / (59 − 60.5) = 1/3 of its 3 m, 39 + 1 = 40;
// the diagonals from (39, y) to (42, y + 2) are crossed at the same third.
LevelGrid Falling() {
  return GridOf(0, 99, 3, 0, 10, 2, [](double x, double) { return 80 - 0.5 * x; });
}

TEST(ContourLinesTest, ALevelFallingWithDistanceCrossesWhereWorkedOut) {
  const std::vector<Polyline> lines = ContourLines(Falling(), 60);
  ASSERT_EQ(lines.size(), 1u);
  const Polyline& line = lines.front();
  for (const GridPoint& point : line) EXPECT_NEAR(point.x, 40, 1e-12);
  // From one edge of the grid to the other: 5 cells of 2 triangles, one
  // segment each, joined into 11 points.
  EXPECT_EQ(line.size(), 11u);
  EXPECT_DOUBLE_EQ(std::min(line.front().y, line.back().y), 0);
  EXPECT_DOUBLE_EQ(std::max(line.front().y, line.back().y), 10);
}

// L = 70.5 − |x − 50.5| rises to a ridge and falls again: 60 dB is reached
// twice, at |x − 50.5| = 10.5, x = 40 and x = 61. On x = 0, 3, …: between
// 39 (59 dB) and 42 (62 dB), 39 + 3·(1/3) = 40; between 60 (61 dB) and 63
// (58 dB), 60 + 3·(1/3) = 61.
TEST(ContourLinesTest, ALevelThatRisesAndFallsHasALineOnEachSide) {
  const LevelGrid ridge =
      GridOf(0, 99, 3, 0, 10, 2, [](double x, double) { return 70.5 - std::abs(x - 50.5); });
  const std::vector<Polyline> lines = ContourLines(ridge, 60);
  ASSERT_EQ(lines.size(), 2u);
  std::vector<double> at;
  for (const Polyline& line : lines) {
    for (const GridPoint& point : line) EXPECT_NEAR(point.x, line.front().x, 1e-12);
    at.push_back(line.front().x);
  }
  std::sort(at.begin(), at.end());
  EXPECT_NEAR(at[0], 40, 1e-12);
  EXPECT_NEAR(at[1], 61, 1e-12);
  // The region at or above 60 dB is the strip between them: 21 m × 10 m.
  EXPECT_NEAR(RegionArea(ridge, 60), 210, 1e-9);
}

// L = 70 − (x² + y²) / 10: the 65 dB line is the circle r = sqrt(50). On a
// 1 m grid the linear interpolation along an edge of length h misses the
// quadratic by at most h²/8 · 0.2 dB (0.05 dB on a diagonal), which moves a
// crossing by that over the gradient 2r/10 ≈ 1.41 dB/m: under 0.04 m.
TEST(ContourLinesTest, ABowlHasOneClosedLineOnItsCircle) {
  const LevelGrid bowl = GridOf(-10, 10, 1, -10, 10, 1,
                                [](double x, double y) { return 70 - (x * x + y * y) / 10; });
  const std::vector<Polyline> lines = ContourLines(bowl, 65);
  ASSERT_EQ(lines.size(), 1u);
  const Polyline& circle = lines.front();
  EXPECT_DOUBLE_EQ(circle.front().x, circle.back().x) << "closed";
  EXPECT_DOUBLE_EQ(circle.front().y, circle.back().y) << "closed";
  const double radius = std::sqrt(50.0);
  for (const GridPoint& point : circle) EXPECT_NEAR(std::hypot(point.x, point.y), radius, 0.04);
  // The region inside is the polygon the line encloses: its area by the
  // shoelace of the line itself, and close to π r² = 157.08.
  const double inside = RegionArea(bowl, 65);
  EXPECT_NEAR(inside, std::abs(SignedArea(circle)), 1e-9);
  EXPECT_NEAR(inside, std::numbers::pi * 50, 157.08 * 0.01);
}

// A point without a level takes its cells out of both the lines and the
// regions. With the points at x = 39 blank from y = 6 up, the cells of the
// rows from y = 4 on that touch x = 39 have no line: the line stops at y = 4.
TEST(ContourLinesTest, CellsWithABlankPointHaveNoLineAndNoRegion) {
  LevelGrid grid = GridOf(0, 99, 3, 0, 10, 2, [](double x, double y) -> std::optional<double> {
    if (x == 39 && y >= 6) return std::nullopt;
    return 80 - 0.5 * x;
  });
  const std::vector<Polyline> lines = ContourLines(grid, 60);
  ASSERT_EQ(lines.size(), 1u);
  for (const GridPoint& point : lines.front()) {
    EXPECT_NEAR(point.x, 40, 1e-12);
    EXPECT_LE(point.y, 4);
  }
  // The full strip x ≤ 40 would be 400 m²; the cells from x = 36 to 42 in
  // the three rows from y = 4 (2 × 3 m × 6 m = 36 m²) are out, and of the
  // cells from 36 to 39 (≥ 60 dB) 18 m² were inside, of those from 39 to 42
  // only the 1 m to x = 40: 6 m². 400 − 18 − 6 = 376.
  EXPECT_NEAR(RegionArea(grid, 60), 376, 1e-9);
}

// Levels rounded to 0.1 dB stay on one value for a while: 61, 60, 60, 60,
// 59 dB at x = 0 … 4. A band's bound takes the points equal to it into the
// band above, so its line runs past them to x = 3, where the level leaves
// 60 (t = (60 − 60)/(59 − 60) = 0). A limit is met by them, so its line
// comes before them, at x = 1, where the level reaches 60 (t = (60 − 61) /
// (60 − 61) = 1 of the step from x = 0).
TEST(ContourLinesTest, PointsOnTheLevelLieAboveABandsBoundButMeetALimit) {
  const LevelGrid terrace = GridOf(0, 4, 1, 0, 2, 1, [](double x, double) {
    const double levels[] = {61, 60, 60, 60, 59};
    return levels[static_cast<int>(x)];
  });
  for (const auto& [bound, at] : {std::pair{Bound::AtOrAbove, 3.0}, std::pair{Bound::Above, 1.0}}) {
    const std::vector<Polyline> lines = ContourLines(terrace, 60, bound);
    ASSERT_EQ(lines.size(), 1u);
    for (const GridPoint& point : lines.front()) EXPECT_DOUBLE_EQ(point.x, at);
  }
}

// The regions tile: the band from 55 to 60 dB is what lies at or above 55
// and not at or above 60, 10 m × 10 m between x = 40 and x = 50.
TEST(RegionAtOrAboveTest, BandsAreTheDifferenceOfTheirBounds) {
  const LevelGrid grid = Falling();
  EXPECT_NEAR(RegionArea(grid, 60), 400, 1e-9);
  EXPECT_NEAR(RegionArea(grid, 55), 500, 1e-9);
  EXPECT_NEAR(RegionArea(grid, -1e300), 990, 1e-9) << "every cell: 99 m × 10 m";
  EXPECT_NEAR(RegionArea(grid, 81), 0, 1e-12);
}

// All the bands' regions in one pass are the regions one by one.
TEST(RegionAtOrAboveTest, AllLevelsAtOnceAreEachLevelAlone) {
  const LevelGrid bowl = GridOf(-10, 10, 1, -10, 10, 1, [](double x, double y) -> std::optional<double> {
    if (x == 3 && y == -2) return std::nullopt;
    return 70 - (x * x + y * y) / 10;
  });
  const double levels[] = {35, 52.5, 60, 65, 68, 75};
  const std::vector<std::vector<Polyline>> all = RegionsAtOrAbove(bowl, levels);
  ASSERT_EQ(all.size(), std::size(levels));
  for (std::size_t k = 0; k < all.size(); ++k) {
    double area = 0;
    for (const Polyline& polygon : all[k]) area += SignedArea(polygon);
    EXPECT_NEAR(area, RegionArea(bowl, levels[k]), 1e-9) << levels[k];
  }
  EXPECT_TRUE(all.back().empty()) << "nothing reaches 75 dB";
}

struct BandCase {
  const char* name;
  double level;
  std::size_t band;
};

class NoiseBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(NoiseBandTest, ALevelOnABoundBelongsToTheBandAbove) {
  EXPECT_EQ(NoiseBandOf(GetParam().level), GetParam().band);
  const NoiseBand& band = kNoiseBands[GetParam().band];
  EXPECT_LE(band.low, GetParam().level);
  EXPECT_LT(GetParam().level, band.high);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoiseBandTest,
                         ::testing::Values(BandCase{"Quiet", 12.3, 0},
                                           BandCase{"JustBelow35", 34.9, 0},
                                           BandCase{"On35", 35, 1}, BandCase{"On60", 60, 6},
                                           BandCase{"Mid", 67.2, 7},
                                           BandCase{"JustBelow80", 79.9, 9},
                                           BandCase{"On80", 80, 10}, BandCase{"Loud", 104, 10}),
                         testing::ParamName());

}  // namespace
}  // namespace talbrix::plot
