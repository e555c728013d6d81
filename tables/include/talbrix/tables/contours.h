#pragma once
// Lines and regions of equal level on a regular grid of levels. Every cell
// of four points is cut into two triangles by its diagonal from the lower
// left to the upper right point, and the level is interpolated linearly
// over each triangle: the lines where it crosses a level and the regions
// where it lies at or above one come from that one surface, so a map's
// bands and its contour lines meet exactly. Nothing is assumed of the
// levels' shape: they may rise and fall in any direction.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace talbrix::tables {

// Levels at the points of a regular grid: levels[row * xs.size() + column]
// holds the level at (xs[column], ys[row]), or nothing where the point has
// none (inside the road, or a period without a prediction).
struct LevelGrid {
  std::vector<double> xs;  // ascending
  std::vector<double> ys;  // ascending
  std::vector<std::optional<double>> levels;

  [[nodiscard]] const std::optional<double>& At(std::size_t column, std::size_t row) const {
    return levels[row * xs.size() + column];
  }
};

struct GridPoint {
  double x = 0;
  double y = 0;
};

using Polyline = std::vector<GridPoint>;

// Which points a line of `level` puts on its upper side: those at or above
// it, as a band's lower bound takes a level on it into the band; or only
// those above it, as a limit is met by a level equal to it.
enum class Bound { AtOrAbove, Above };

// The lines where the interpolated level reaches `level`. A crossing lies
// on the edge between a point on the upper side (by `bound`) and one that
// is not, where the linear interpolation along that edge reaches `level`:
// with Bound::Above a line passes through the points that equal it on the
// lower side's edge of such a stretch, with Bound::AtOrAbove on the upper
// side's. Segments that share an edge are joined: a line that closes on
// itself ends with its first point again. A cell with a point without a
// level has no line. Requires levels.size() == xs.size() · ys.size().
std::vector<Polyline> ContourLines(const LevelGrid& grid, double level,
                                   Bound bound = Bound::AtOrAbove);

// The region where the interpolated level is at or above `level`, as
// polygons that tile it without overlapping (each listed once, without
// repeating its first point, counter-clockwise with y up): runs of whole
// cells of a row as rectangles, the rest as the parts of triangles. A cell
// with a point without a level is not part of it.
std::vector<Polyline> RegionAtOrAbove(const LevelGrid& grid, double level);

// RegionAtOrAbove for each of `levels` at once, in one pass over the grid:
// element k is the region at or above levels[k].
std::vector<std::vector<Polyline>> RegionsAtOrAbove(const LevelGrid& grid,
                                                    std::span<const double> levels);

}  // namespace talbrix::tables
