#pragma once
// How the profile chart looks, for every face that draws it (the command
// line's and the workbench's pictures, the browser page): its titles, each
// scenario's colour, marker and night dashes, the limit lines, the data
// its axes span and the nice steps of their ticks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/model/inputs.h"
#include "talbrix/tables/profile_chart.h"

namespace talbrix::tables {

inline constexpr std::string_view kChartTitle = "公路交通噪声预测值随距离的变化";
inline constexpr std::string_view kChartXTitle = "距道路中心线距离（m）";
inline constexpr std::string_view kChartYTitle = "等效连续 A 声级 Leq（dB）";

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// A scenario's curves: points wide, and their markers' half width.
inline constexpr double kCurveWidth = 1.2;
inline constexpr double kMarkerSize = 2.0;
// Ten colours that stay apart from each other in print and on screen; a
// new marker and night dash pattern for each further ten scenarios keep 50
// scenarios apart.
inline constexpr std::array<Rgb, 10> kCurveColours = {{{31, 119, 180},
                                                        {214, 39, 40},
                                                        {44, 160, 44},
                                                        {148, 103, 189},
                                                        {255, 127, 14},
                                                        {23, 190, 207},
                                                        {140, 86, 75},
                                                        {227, 119, 194},
                                                        {127, 127, 127},
                                                        {188, 189, 34}}};
inline constexpr int kMarkerCount = 5;  // 0 circle, 1 square, 2 triangle, 3 diamond, 4 triangle down

struct CurveLook {
  Rgb colour;
  int marker = 0;
  int nightDashes = 0;  // which of NightDashes the night curve takes
};

// The look of the scenario at `index` (from 0) of a chart.
CurveLook CurveLookOf(std::size_t index);

// A night curve's dash pattern `pattern` (0 … 4), in line widths: dashes,
// dots, dash-dot, long dashes, dash-dot-dot. Day curves are solid.
std::vector<double> NightDashes(int pattern);

// Limit lines: one point wide, a colour per pair (the last for the rest),
// day dash-dot, night dotted, in line widths.
inline constexpr double kLimitLineWidth = 1;
inline constexpr std::array<Rgb, 3> kLimitColours = {{{0, 0, 0}, {90, 90, 90}, {150, 150, 150}}};
Rgb LimitColour(std::size_t index);
std::vector<double> LimitDashes(Period period);

// A limit line's label right of the frame, "昼间 70 dB".
std::string LimitLabel(Period period, double level);

// What the axes span: from 0 to the farthest distance, and the levels and
// limits with a margin (40 to 80 dB when there is nothing to show).
struct ChartRanges {
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
};
ChartRanges ChartRangesOf(const Chart& chart);

// A "nice" step of 1, 2 or 5 × 10^k that gives about `ticks` intervals
// over `span` (> 0).
double NiceStep(double span, int ticks);

// The multiples of `step` from `low` to `high` (ends included), counted
// rather than summed so that no rounding error creeps in.
std::vector<double> Ticks(double low, double high, double step);

// A tick's label: the value with no more decimals than the step needs.
std::string TickLabel(double value, double step);

// The steps an axis over [low, high] may take, finest first: for `most`
// intervals down to one, each step and its range (widened to whole steps
// when `pad`). A face takes the first whose labels stand clear of each
// other at its size.
struct AxisChoice {
  double low = 0, high = 1, step = 1;
};
std::vector<AxisChoice> AxisChoices(double low, double high, int most, bool pad);

// The most intervals of the chart's axes.
inline constexpr int kMostDistanceIntervals = 10;
inline constexpr int kMostLevelIntervals = 8;

}  // namespace talbrix::tables
