#pragma once
// The levels of a profile as what a chart shows: one pair of curves per
// scenario, the limit lines, and the legend's notes on the periods without
// a level. The command line draws it with --plot, the workbench shows it
// and the browser page's core hands it to the page to draw.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "talbrix/assessment/compliance.h"
#include "talbrix/tables/report_tables.h"

namespace talbrix::tables {

struct Curve {
  std::string scenario;                    // the scenario's id
  std::vector<double> distances;           // metres, ascending
  std::vector<std::optional<double>> day;  // dB; empty where the period has no level
  std::vector<std::optional<double>> night;
  // Why a period has no level where it has none, in Chinese (such as
  // "无预测值"); the legend says it under the scenario's name. Empty when
  // every point of the period has a level.
  std::string dayNote;
  std::string nightNote;
};

struct Limit {
  double day = 0;
  double night = 0;
};

struct Chart {
  std::vector<Curve> curves;
  std::vector<Limit> limits;
};

// The chart of `profile`: a curve per scenario (named names[s], indexed
// like profile.points) over its distances, a blank where a period has no
// level and a note in the legend saying where and why ("无预测值",
// "计算中止", "无法计算"), and a line for every pair of `limits`.
Chart ProfileChart(std::span<const std::string> names, const ProfileLevels& profile,
                   std::span<const assessment::LevelPair> limits);

}  // namespace talbrix::tables
