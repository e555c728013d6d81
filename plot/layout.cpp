/*
 * Checks a laid-out page against the legibility rule and returns each breach as a sentence that
 * quotes the text involved. LayoutProblems works out each line's bounds once. It then tests every
 * placed text for running off the page, being too small, overlapping a later text, lying on a line
 * it does not own, and covering a marker. Last, it checks each frame's size. All overlap tests
 * allow kTolerance, so touching boxes and lines that run along an edge pass. LineEnters rejects
 * far lines by their bounds before it clips each segment.
 */
#include "talbrix/plot/layout.h"

#include <algorithm>
#include <cmath>

#include "layout_rule.h"

namespace talbrix::plot {
namespace {

// Boxes that touch do not overlap; nor does a line that runs along a box's
// edge cross it. Far below what print shows.
constexpr double kTolerance = 0.05;

}  // namespace

bool BoxesOverlap(const PageRect& a, const PageRect& b) {
  // Overlap needs more than kTolerance on both axes. For example, boxes at left 0 and left 10,
  // each 10 wide, give across = 10 − 10 = 0, so they do not overlap.
  const double across = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
  const double up = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
  return across > kTolerance && up > kTolerance;
}

namespace {

// Moves each edge inwards by kTolerance, so a segment lying exactly on the box's edge falls
// outside the shrunk box.
PageRect Shrunk(const PageRect& r) {
  return {r.left + kTolerance, r.top + kTolerance, r.width - 2 * kTolerance,
          r.height - 2 * kTolerance};
}

// The comparisons are strict, so a point on an edge is not inside.
bool Inside(const PagePoint& p, const PageRect& r) {
  return p.x > r.left && p.x < r.Right() && p.y > r.top && p.y < r.Bottom();
}

// Whether the segment from a to b meets the rectangle: the part of the
// segment within the rectangle's x range, clipped to its y range
// (Liang–Barsky).
bool SegmentMeets(const PagePoint& a, const PagePoint& b, const PageRect& r) {
  // A zero-length segment has dx = dy = 0, and every clip then takes the p == 0 branch.
  if (Inside(a, r) || Inside(b, r)) return true;
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Here p is the direction towards an edge and q is the room to it. With p < 0 the segment
  // enters, which raises t0; with p > 0 it leaves, which lowers t1. With p == 0 it runs parallel
  // and misses when it lies outside. For example, a = (−5,5), b = (5,5) and r = (0,0,10,10) give
  // t0 = 0.5 and t1 = 1, so it meets.
  const auto clip = [&t0, &t1](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  return clip(-dx, a.x - r.left) && clip(dx, r.Right() - a.x) && clip(-dy, a.y - r.top) &&
         clip(dy, r.Bottom() - a.y) && t0 <= t1;
}

}  // namespace

// An empty line gives a default rectangle.
PageRect LineBounds(const std::vector<PagePoint>& line) {
  if (line.empty()) return {};
  double left = line.front().x, right = left, top = line.front().y, bottom = top;
  for (const PagePoint& p : line) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

bool LineEnters(const std::vector<PagePoint>& line, const PageRect& bounds,
                const PageRect& outer) {
  if (line.empty()) return false;
  const PageRect box = Shrunk(outer);
  // The bounds grow by one point each way. A straight horizontal or vertical line has zero height
  // or width and would otherwise never pass BoxesOverlap.
  const PageRect grown{bounds.left - 1, bounds.top - 1, bounds.width + 2, bounds.height + 2};
  if (!BoxesOverlap(grown, box)) return false;
  // A line of one point has no segments, so only that point is tested.
  if (line.size() == 1) return Inside(line.front(), box);
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (SegmentMeets(line[i - 1], line[i], box)) return true;
  }
  return false;
}

namespace {

std::string Quoted(const PlacedText& text) { return "\"" + text.text + "\""; }

}  // namespace

std::vector<std::string> LayoutProblems(const PageLayout& layout) {
  std::vector<std::string> problems;
  const PageRect page{0, 0, layout.width, layout.height};
  std::vector<PageRect> bounds;
  bounds.reserve(layout.lines.size());
  for (const auto& line : layout.lines) {
    bounds.push_back(LineBounds(line));
  }
  for (std::size_t i = 0; i < layout.texts.size(); ++i) {
    const PlacedText& text = layout.texts[i];
    const PageRect& box = text.box;
    // The page edge is allowed kTolerance, like the overlap tests.
    if (box.left < -kTolerance || box.top < -kTolerance ||
        box.Right() > page.width + kTolerance || box.Bottom() > page.height + kTolerance) {
      problems.push_back(Quoted(text) + " runs off the page");
    }
    if (text.points < kMinTextPoints) {
      problems.push_back(Quoted(text) + " is smaller than the smallest legible text");
    }
    // Starting at i + 1 reports each pair of texts once.
    for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
      if (BoxesOverlap(box, layout.texts[j].box)) {
        problems.push_back(Quoted(text) + " overlaps " + Quoted(layout.texts[j]));
      }
    }
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
      // A text may sit on the line it labels. An owner of −1 matches no line.
      if (static_cast<int>(l) == text.owner) continue;
      if (LineEnters(layout.lines[l], bounds[l], box)) {
        problems.push_back(Quoted(text) + " lies on a line");
        // Each text is reported at most once for lines and once for markers.
        break;
      }
    }
    for (const PageRect& mark : layout.marks) {
      if (BoxesOverlap(box, mark)) {
        problems.push_back(Quoted(text) + " covers a marker");
        break;
      }
    }
  }
  for (const PageRect& frame : layout.frames) {
    if (frame.width < kMinFrameWidth - kTolerance || frame.height < kMinFrameHeight - kTolerance) {
      problems.push_back("a plot's frame is smaller than the smallest legible one");
    }
  }
  return problems;
}

}  // namespace talbrix::plot
