#pragma once
// The noise map of a site as the plot library draws it: the road, its
// embankment, sources and barrier in the grid's metres, and a panel per
// period of the levels the assessment library computed, with the limit
// contours and a note where a period has no level. The command line's map
// and the workbench's both assemble their maps here.

#include <span>
#include <string>

#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/assessment/site.h"
#include "talbrix/plot/noise_map.h"

namespace talbrix::plot {

// The map of `site` over `grid` without its panels: its kind, the
// scenario's name, the model, the shapes and the area shown. A section:
// the ground, the embankment, the road's surface and its sources from the
// far lane's centre line to the near lane's, the barrier's face; the area
// the whole road and the receivers. A plan: the road's band and its lanes'
// centre lines over the road's length, the barrier's line; the area the
// grid's.
NoiseMap SiteMap(assessment::MapKind kind, const assessment::Site& site,
                 const assessment::MapGrid& grid, std::string scenario);

// The panel of one period of `levels`: its levels, a contour for that
// period's limit of every pair of `limits`, and, when no point has a level,
// the note that says why (the period's 300 veh/h notice, or what stopped or
// refused the runs).
MapPanel PeriodPanel(const assessment::LevelMap& levels, Period period,
                     std::span<const assessment::LevelPair> limits);

// The panel of `period` before its levels are computed: its name and
// contours, no grid and no note; for checking a page before the run.
MapPanel PeriodPanelBeforeRun(Period period, std::span<const assessment::LevelPair> limits);

}  // namespace talbrix::plot
