/*
 * Chooses the look of chart curves and limit lines and works out the axes. ChartRangesOf finds the
 * data's extent, AxisChoices offers candidate steps from NiceStep, Ticks lists the multiples of a
 * step inside a range, and TickLabel prints each tick with as many decimals as its step needs. No
 * function keeps state.
 */
#include "talbrix/tables/chart_look.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace talbrix::tables {

CurveLook CurveLookOf(std::size_t index) {
  const std::size_t colours = kCurveColours.size();
  // Colours cycle first; each full round of colours moves on to the next marker group, which wraps
  // after kMarkerCount groups. With three colours, index 7 takes colour 1 and, when kMarkerCount
  // exceeds 2, group 2.
  const auto group = static_cast<int>((index / colours) % kMarkerCount);
  return {kCurveColours[index % colours], group, group};
}

std::vector<double> NightDashes(int pattern) {
  switch (pattern) {
    case 1: return {1, 2};
    case 2: return {6, 2, 1, 2};
    case 3: return {9, 3};
    case 4: return {5, 2, 1, 2, 1, 2};
    default: return {4, 2.5};
  }
}

Rgb LimitColour(std::size_t index) {
  return kLimitColours[std::min(index, kLimitColours.size() - 1)];
}

std::vector<double> LimitDashes(Period period) {
  return period == Period::Day ? std::vector<double>{7, 2, 1.5, 2} : std::vector<double>{1.5, 2};
}

std::string LimitLabel(Period period, double level) {
  // Six significant digits, as the chart has always written them.
  std::array<char, 32> number{};
  std::snprintf(number.data(), number.size(), "%g", level);
  return std::string(period == Period::Day ? "昼间 " : "夜间 ") + number.data() + " dB";
}

ChartRanges ChartRangesOf(const Chart& chart) {
  // xHigh starts at 1, so the x axis always spans at least 0 to 1; the y extremes start inverted,
  // so the first level replaces both.
  double xHigh = 1, yLow = 1e300, yHigh = -1e300;
  for (const Curve& curve : chart.curves) {
    for (std::size_t i = 0; i < curve.distances.size(); ++i) {
      xHigh = std::max(xHigh, curve.distances[i]);
      for (const auto& level : {curve.day[i], curve.night[i]}) {
        if (level) {
          yLow = std::min(yLow, *level);
          yHigh = std::max(yHigh, *level);
        }
      }
    }
  }
  for (const Limit& limit : chart.limits) {
    yLow = std::min({yLow, limit.day, limit.night});
    yHigh = std::max({yHigh, limit.day, limit.night});
  }
  if (yLow > yHigh) yLow = 40, yHigh = 80;  // nothing to show: an empty frame
  // A span under 10 is widened by 5 on each side: levels 60 to 62 become 55 to 67, and then 54 to
  // 68 after the margin.
  if (yHigh - yLow < 10) yLow -= 5, yHigh += 5;
  // Keep curves and limit lines off the frame.
  return {0, xHigh, yLow - 1, yHigh + 1};
}

double NiceStep(double span, int ticks) {
  const double raw = span / ticks;
  // For a span of 37 over 4 intervals, raw is 9.25 and magnitude is 1; 9.25 exceeds 5, so the step
  // is 10.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (raw <= factor * magnitude) return factor * magnitude;
  }
  return 10 * magnitude;
}

std::vector<double> Ticks(double low, double high, double step) {
  // A tick a millionth of a step outside the range still counts: the range's
  // ends are often sums that miss a multiple by a rounding error.
  const auto first = static_cast<long>(std::ceil(low / step - 1e-6));
  const auto last = static_cast<long>(std::floor(high / step + 1e-6));
  std::vector<double> ticks;
  for (long k = first; k <= last; ++k) ticks.push_back(static_cast<double>(k) * step);
  return ticks;
}

std::string TickLabel(double value, double step) {
  // Decimals follow the step's magnitude: step 0.5 gives ceil(0.30) = 1 decimal and step 5 gives
  // 0. The 1e-9 keeps exact powers of ten, such as 0.1, from gaining an extra decimal.
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  if (std::abs(value) < step * 1e-9) value = 0;  // no "-0"
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return text.data();
}

std::vector<AxisChoice> AxisChoices(double low, double high, int most, bool pad) {
  const double span = std::max(high - low, 1e-9);
  std::vector<AxisChoice> choices;
  for (int intervals = most; intervals >= 1; --intervals) {
    const double step = NiceStep(span, intervals);
    // With pad, the ends move outward to multiples of the step; without it, the range is kept, and
    // the ticks need not land on its ends.
    choices.push_back(pad ? AxisChoice{std::floor(low / step) * step, std::ceil(high / step) * step,
                                       step}
                          : AxisChoice{low, high, step});
  }
  return choices;
}

}  // namespace talbrix::tables
