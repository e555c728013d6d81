#pragma once
// The text of an SVG file as a reader sees it: Qt writes a line of text as
// one <text> element per run of one script (Chinese, Latin, spaces), so
// the runs on one baseline are put back together, left to right.

#include <string>
#include <vector>

namespace talbrix::testing {

struct SvgLine {
  double x = 0;  // of its first run, in the SVG's user units
  double y = 0;  // its baseline
  std::string text;
};

// The lines of text of `svg`, top to bottom (rotated text by its own
// baseline too).
std::vector<SvgLine> SvgLines(const std::string& svg);

// Whether some line of `svg` holds `part`.
bool SvgHasText(const std::string& svg, const std::string& part);

}  // namespace talbrix::testing
