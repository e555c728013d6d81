/*
 * Builds the noise map for one scenario: first the site map from the setup's kind, site and grid,
 * then one period panel for each entry of kPeriods, in that order.
 */
#include "talbrix/project/map_picture.h"

#include "talbrix/tables/site_map.h"

namespace talbrix::workbench {

tables::NoiseMap NoiseMapOf(const MapSetup& setup, const assessment::LevelMap& levels,
                          const std::string& scenario,
                          std::span<const assessment::LevelPair> limits) {
  tables::NoiseMap out = tables::SiteMap(setup.kind, setup.site, setup.grid, scenario);
  for (const Period period : kPeriods) {
    out.panels.push_back(tables::PeriodPanel(levels, period, limits));
  }
  return out;
}

}  // namespace talbrix::workbench
