#include "talbrix/tables/contours.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>
#include <unordered_map>

namespace talbrix::tables {
namespace {

struct Vertex {
  std::size_t index = 0;  // row · columns + column
  double x = 0, y = 0, level = 0;
};

using Triangle = std::array<Vertex, 3>;

class Surface {
 public:
  explicit Surface(const LevelGrid& grid) : grid_(grid) {}

  [[nodiscard]] std::size_t Columns() const { return grid_.xs.size(); }
  [[nodiscard]] std::size_t Rows() const { return grid_.ys.size(); }

  // Whether all four points of the cell right of and above (c, r) have a level.
  [[nodiscard]] bool Complete(std::size_t c, std::size_t r) const {
    return grid_.At(c, r) && grid_.At(c + 1, r) && grid_.At(c, r + 1) && grid_.At(c + 1, r + 1);
  }

  [[nodiscard]] Vertex At(std::size_t c, std::size_t r) const {
    return {r * Columns() + c, grid_.xs[c], grid_.ys[r], *grid_.At(c, r)};
  }

  // The cell's two triangles, each counter-clockwise with y up: below and
  // above its diagonal from (c, r) to (c + 1, r + 1).
  [[nodiscard]] std::array<Triangle, 2> Triangles(std::size_t c, std::size_t r) const {
    const Vertex p00 = At(c, r), p10 = At(c + 1, r), p01 = At(c, r + 1), p11 = At(c + 1, r + 1);
    return {Triangle{p00, p10, p11}, Triangle{p00, p11, p01}};
  }

 private:
  const LevelGrid& grid_;
};

// The point on edge ab where the level reaches `level`; a lies above it and
// b below, or the other way round. Worked from the point of lower index so
// that both triangles sharing the edge find the very same point.
GridPoint Crossing(const Vertex& a, const Vertex& b, double level) {
  const Vertex& p = a.index < b.index ? a : b;
  const Vertex& q = a.index < b.index ? b : a;
  const double t = (level - p.level) / (q.level - p.level);
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

std::uint64_t EdgeKey(const Vertex& a, const Vertex& b, std::uint64_t points) {
  const std::uint64_t low = std::min(a.index, b.index);
  const std::uint64_t high = std::max(a.index, b.index);
  return low * points + high;
}

struct Segment {
  std::uint64_t startKey = 0, endKey = 0;
  GridPoint start, end;
};

// The triangle's piece of line, directed so that the region above `level`
// lies on its left: from the crossing where the triangle's boundary
// (counter-clockwise) leaves that region to the one where it comes back.
std::optional<Segment> SegmentIn(const Triangle& t, double level, Bound bound,
                                 std::uint64_t points) {
  const auto above = [&](const Vertex& v) {
    return bound == Bound::Above ? v.level > level : v.level >= level;
  };
  bool leaves = false, returns = false;
  Segment s;
  for (std::size_t i = 0; i < 3; ++i) {
    const Vertex& p = t[i];
    const Vertex& q = t[(i + 1) % 3];
    const bool pAbove = above(p);
    const bool qAbove = above(q);
    if (pAbove && !qAbove) {
      s.startKey = EdgeKey(p, q, points);
      s.start = Crossing(p, q, level);
      leaves = true;
    } else if (!pAbove && qAbove) {
      s.endKey = EdgeKey(p, q, points);
      s.end = Crossing(p, q, level);
      returns = true;
    }
  }
  if (leaves && returns) return s;
  return std::nullopt;
}

// Joins the segments into lines: each follows the one that starts where it
// ends. Open lines first (from segments nothing leads to), then closed ones.
std::vector<Polyline> Join(const std::vector<Segment>& segments) {
  std::unordered_map<std::uint64_t, std::size_t> startingAt;
  std::unordered_map<std::uint64_t, std::size_t> endingAt;
  startingAt.reserve(segments.size());
  endingAt.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    startingAt.emplace(segments[i].startKey, i);
    endingAt.emplace(segments[i].endKey, i);
  }
  std::vector<bool> used(segments.size(), false);
  std::vector<Polyline> lines;
  const auto follow = [&](std::size_t first) {
    Polyline line{segments[first].start};
    for (std::size_t i = first; !used[i];) {
      used[i] = true;
      line.push_back(segments[i].end);
      const auto next = startingAt.find(segments[i].endKey);
      if (next == startingAt.end()) break;
      i = next->second;
    }
    lines.push_back(std::move(line));
  };
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!used[i] && !endingAt.contains(segments[i].startKey)) follow(i);
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!used[i]) follow(i);  // a closed line: it ends where it began
  }
  return lines;
}

// Twice the polygon's signed area (the shoelace formula).
double TwiceArea(const Polyline& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const GridPoint& a = polygon[i];
    const GridPoint& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice;
}

}  // namespace

std::vector<Polyline> ContourLines(const LevelGrid& grid, double level, Bound bound) {
  const Surface surface(grid);
  if (surface.Columns() < 2 || surface.Rows() < 2) return {};
  const std::uint64_t points = surface.Columns() * surface.Rows();
  std::vector<Segment> segments;
  const auto above = [&](double v) { return bound == Bound::Above ? v > level : v >= level; };
  for (std::size_t r = 0; r + 1 < surface.Rows(); ++r) {
    for (std::size_t c = 0; c + 1 < surface.Columns(); ++c) {
      if (!surface.Complete(c, r)) continue;
      // A cell wholly on one side has no line.
      const int corners = above(*grid.At(c, r)) + above(*grid.At(c + 1, r)) +
                          above(*grid.At(c, r + 1)) + above(*grid.At(c + 1, r + 1));
      if (corners == 0 || corners == 4) continue;
      for (const Triangle& t : surface.Triangles(c, r)) {
        if (auto segment = SegmentIn(t, level, bound, points)) segments.push_back(*segment);
      }
    }
  }
  return Join(segments);
}

std::vector<std::vector<Polyline>> RegionsAtOrAbove(const LevelGrid& grid,
                                                    std::span<const double> levels) {
  const Surface surface(grid);
  std::vector<std::vector<Polyline>> regions(levels.size());
  if (surface.Columns() < 2 || surface.Rows() < 2) return regions;
  constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
  std::vector<std::size_t> runStart(levels.size(), kNoRun);
  for (std::size_t r = 0; r + 1 < surface.Rows(); ++r) {
    const double bottom = grid.ys[r], top = grid.ys[r + 1];
    // A run of whole cells of the row, from `start` to column `end`.
    const auto closeRun = [&](std::size_t k, std::size_t end) {
      if (runStart[k] == kNoRun) return;
      regions[k].push_back({{grid.xs[runStart[k]], bottom}, {grid.xs[end], bottom},
                            {grid.xs[end], top}, {grid.xs[runStart[k]], top}});
      runStart[k] = kNoRun;
    };
    for (std::size_t c = 0; c + 1 < surface.Columns(); ++c) {
      const bool complete = surface.Complete(c, r);
      double low = 0, high = 0;
      if (complete) {
        const double corners[] = {*grid.At(c, r), *grid.At(c + 1, r), *grid.At(c, r + 1),
                                  *grid.At(c + 1, r + 1)};
        low = *std::min_element(std::begin(corners), std::end(corners));
        high = *std::max_element(std::begin(corners), std::end(corners));
      }
      for (std::size_t k = 0; k < levels.size(); ++k) {
        const double level = levels[k];
        if (complete && low >= level) {
          if (runStart[k] == kNoRun) runStart[k] = c;
          continue;
        }
        closeRun(k, c);
        if (!complete || high < level) continue;
        for (const Triangle& t : surface.Triangles(c, r)) {
          Polyline piece;
          for (std::size_t i = 0; i < 3; ++i) {
            const Vertex& p = t[i];
            const Vertex& q = t[(i + 1) % 3];
            if (p.level >= level) piece.push_back({p.x, p.y});
            if ((p.level >= level) != (q.level >= level)) piece.push_back(Crossing(p, q, level));
          }
          // A triangle that only touches the level at a corner leaves a
          // piece without area.
          if (piece.size() >= 3 && TwiceArea(piece) > 0) regions[k].push_back(std::move(piece));
        }
      }
    }
    for (std::size_t k = 0; k < levels.size(); ++k) closeRun(k, surface.Columns() - 1);
  }
  return regions;
}

std::vector<Polyline> RegionAtOrAbove(const LevelGrid& grid, double level) {
  return std::move(RegionsAtOrAbove(grid, std::span<const double>(&level, 1)).front());
}

}  // namespace talbrix::tables
