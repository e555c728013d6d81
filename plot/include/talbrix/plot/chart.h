#pragma once
// A chart of day and night levels against distance from the road centre
// line, for an assessment report: one curve per scenario and period, the
// limit lines, Chinese axis titles and legend. Drawn headless with Qt's
// painter, as SVG or PNG.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/model/result.h"

namespace talbrix::plot {

struct Curve {
  std::string scenario;                    // the scenario's id
  std::vector<double> distances;           // metres, ascending
  std::vector<std::optional<double>> day;  // dB; empty where the run failed
  std::vector<std::optional<double>> night;
};

struct Limit {
  double day = 0;
  double night = 0;
};

struct Chart {
  std::vector<Curve> curves;
  std::vector<Limit> limits;
};

enum class ImageFormat { Svg, Png };

// The picture format a file name asks for by its extension (".svg" or
// ".png", case-insensitive); nothing for any other name.
std::optional<ImageFormat> ImageFormatOf(std::string_view path);

// The bytes of `chart` as an SVG or PNG file, drawn in memory so that the
// caller writes the file and can say why that failed. Needs a
// QGuiApplication (offscreen will do) for the fonts.
Result<std::string> RenderChart(const Chart& chart, ImageFormat format);

}  // namespace talbrix::plot
