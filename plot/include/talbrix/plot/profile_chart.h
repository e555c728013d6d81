#pragma once
// The levels of a profile as a chart: one pair of curves per scenario, the
// limit lines, and the legend's notes on the periods without a level. The
// command line draws it with --plot and the workbench shows it.

#include <span>
#include <string>

#include "talbrix/assessment/compliance.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/plot/chart.h"

namespace talbrix::plot {

// The chart of `profile`: a curve per scenario (named names[s], indexed
// like profile.points) over its distances, a blank where a period has no
// level and a note in the legend saying where and why ("无预测值",
// "计算中止", "无法计算"), and a line for every pair of `limits`.
Chart ProfileChart(std::span<const std::string> names, const tables::ProfileLevels& profile,
                   std::span<const assessment::LevelPair> limits);

}  // namespace talbrix::plot
