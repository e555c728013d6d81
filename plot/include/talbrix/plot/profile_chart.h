#pragma once
// The levels of a profile as a chart (tables::ProfileChart): the command
// line draws it with --plot and the workbench shows it.

#include "talbrix/plot/chart.h"
#include "talbrix/tables/profile_chart.h"

namespace talbrix::plot {

using tables::ProfileChart;

}  // namespace talbrix::plot
