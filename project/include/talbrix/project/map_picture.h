#pragma once
// A noise map of the workbench as its faces draw it: the levels of both
// periods as panels with the limit contours, and the road, its embankment,
// sources and barrier drawn to the grid's scale, assembled as talbrix-cli
// map assembles its maps (tables/site_map.h).

#include <span>
#include <string>

#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/tables/site_map.h"

namespace talbrix::workbench {

// The map of `levels`, computed for `setup`, of the scenario named
// `scenario`, with a contour line for every limit of `limits`.
tables::NoiseMap NoiseMapOf(const MapSetup& setup, const assessment::LevelMap& levels,
                            const std::string& scenario,
                            std::span<const assessment::LevelPair> limits);

}  // namespace talbrix::workbench
