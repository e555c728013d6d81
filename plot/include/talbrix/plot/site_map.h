#pragma once
// The noise map of a site (tables/site_map.h), which the plot library draws.

#include "talbrix/plot/noise_map.h"
#include "talbrix/tables/site_map.h"

namespace talbrix::plot {

using tables::PeriodPanel;
using tables::PeriodPanelBeforeRun;
using tables::SiteMap;

}  // namespace talbrix::plot
