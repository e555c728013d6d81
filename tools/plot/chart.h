#pragma once
// A chart of day and night levels against distance from the road centre
// line, for an assessment report: one curve per scenario and period, the
// limit lines, Chinese axis titles and legend. Drawn headless with Qt's
// painter, as SVG or PNG by the file's extension.

#include <optional>
#include <string>
#include <vector>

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

// Writes `chart` to `path` (".svg" or ".png", case-insensitive). Needs a
// QGuiApplication (offscreen will do) for the fonts. Returns an empty string
// on success, else a message that names the file and the reason.
std::string WriteChart(const Chart& chart, const std::string& path);

}  // namespace talbrix::plot
