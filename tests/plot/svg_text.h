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

// Every <text> element of `svg` as Qt writes it: a run of one script, at
// its x and baseline, in document order.
std::vector<SvgLine> SvgRuns(const std::string& svg);

// The lines of text of `svg`, top to bottom (rotated text by its own
// baseline too).
std::vector<SvgLine> SvgLines(const std::string& svg);

// Whether some line of `svg` holds `part`.
bool SvgHasText(const std::string& svg, const std::string& part);

}  // namespace talbrix::testing
