#pragma once
// What a chart or a map puts on its page, as far as its legibility goes:
// the box of every text, and the lines and marks that no text may cover.
// The layout is recorded while the picture is laid out, by the very calls
// that draw it, so that the rule below checks what the picture shows.
//
// The rule: every text lies inside the page, is at least kMinTextPoints
// high, and stands clear of every other text, of every line (curves, limit
// lines, contour lines, the road's shapes, frames, legend samples; a label
// may stand on the line it labels) and of every mark (markers, sources);
// and every frame of a plot is at least kMinFrameWidth × kMinFrameHeight.
// A page too small for that is refused, naming the smallest that works.

#include <string>
#include <vector>

namespace talbrix::plot {

// A point and a rectangle of a page, in points (1/72 inch) from its top
// left corner.
struct PagePoint {
  double x = 0, y = 0;
};

struct PageRect {
  double left = 0, top = 0, width = 0, height = 0;
  [[nodiscard]] double Right() const { return left + width; }
  [[nodiscard]] double Bottom() const { return top + height; }
};

// The smallest text a picture sets, points: a 6 pt character is the
// smallest that print keeps legible.
inline constexpr double kMinTextPoints = 6;

// The smallest frame of a plot, points: an inch across and half an inch up.
inline constexpr double kMinFrameWidth = 72;
inline constexpr double kMinFrameHeight = 36;

struct PlacedText {
  std::string text;
  PageRect box;      // what it covers: its lines, or the box drawn behind it
  double points = 0;  // its size
  int owner = -1;    // the line it labels (an index into lines), or -1
};

struct PageLayout {
  double width = 0, height = 0;  // the page, points
  std::vector<PlacedText> texts;
  std::vector<std::vector<PagePoint>> lines;  // polylines
  std::vector<PageRect> marks;
  std::vector<PageRect> frames;  // the plots' frames
};

// Whatever breaks the rule in `layout`, one sentence each, naming the texts
// concerned; empty when nothing does.
std::vector<std::string> LayoutProblems(const PageLayout& layout);

}  // namespace talbrix::plot
