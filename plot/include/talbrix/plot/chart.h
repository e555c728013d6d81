#pragma once
// A chart of day and night levels against distance from the road centre
// line, for an assessment report: one pair of curves per scenario, the
// limit lines, Chinese axis titles and legend. Drawn headless with Qt's
// painter, as SVG or PNG, at the size and resolution asked for.

#include <optional>
#include <string>
#include <vector>

#include "talbrix/model/result.h"
#include "talbrix/tables/profile_chart.h"
#include "talbrix/plot/layout.h"
#include "talbrix/plot/picture.h"

namespace talbrix::plot {

// What a chart shows, built by tables::ProfileChart.
using tables::Chart;
using tables::Curve;
using tables::Limit;

// The page of a chart when the format asks for no size: the width of an A4
// page's text.
inline constexpr PictureSize kDefaultChartSize{160, 100, LengthUnit::Millimetre};

// The bytes of `chart` as an SVG or PNG file, drawn in memory so that the
// caller writes the file and can say why that failed. Every scenario keeps
// its own colour and marker (50 of them before one repeats); day curves are
// solid, night curves dashed. The legend stands right of the curves while
// the page's width leaves them room, else under them in columns; long names
// wrap in it. Each limit line's level stands right of the frame, where no
// curve passes. The ticks are as dense as their labels allow. Fails, as
// CheckChartPage does, when the page asked for is too small; with no size
// asked, the default page grows to the smallest that holds the chart.
// Needs a QGuiApplication (offscreen will do) for the fonts. `format.size`
// must pass CheckPicture.
Result<std::string> RenderChart(const Chart& chart, const PictureFormat& format);

// Where a chart's frame lies on its page, in points from the page's top
// left corner, and the distances (x) and levels (y) at its edges.
struct ChartFrame {
  double left = 0, top = 0, width = 0, height = 0;
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
};

// RenderChart, telling `frame` where it drew the frame (for a window that
// reads values off the picture).
Result<std::string> RenderChart(const Chart& chart, const PictureFormat& format,
                                ChartFrame& frame);

// Whether the page of `format` holds `chart` legibly (layout.h): every text
// on the page and clear of the others, of the curves, lines and markers.
// The error names the smallest page that does, in the unit asked: the
// asked width with the least height, or when no height will do the least
// width and the least height with it. Holds whenever no size is asked.
Status CheckChartPage(const Chart& chart, const PictureFormat& format);

// What RenderChart draws for `format`: every text's box, the lines and
// markers, the frame.
PageLayout ChartLayout(const Chart& chart, const PictureFormat& format);

}  // namespace talbrix::plot
