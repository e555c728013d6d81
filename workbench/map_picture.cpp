/*
 * Builds the drawable noise map: plot::SiteMap's frame for the setup and scenario, then one
 * PeriodPanel for each entry of kPeriods, in order, all from the same levels and limits.
 */
#include "talbrix/workbench/map_picture.h"

#include "talbrix/plot/site_map.h"

namespace talbrix::workbench {

plot::NoiseMap NoiseMapOf(const MapSetup& setup, const assessment::LevelMap& levels,
                          const std::string& scenario,
                          std::span<const assessment::LevelPair> limits) {
  plot::NoiseMap out = plot::SiteMap(setup.kind, setup.site, setup.grid, scenario);
  for (const Period period : kPeriods) {
    out.panels.push_back(plot::PeriodPanel(levels, period, limits));
  }
  return out;
}

}  // namespace talbrix::workbench
