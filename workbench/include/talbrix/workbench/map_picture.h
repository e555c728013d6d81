#pragma once
// A noise map of the workbench as the plot library draws it: the levels of
// both periods as panels with the limit contours, and the road, its
// embankment, sources and barrier drawn to the grid's scale, assembled by
// the plot library as talbrix-cli map assembles its maps.

#include <span>
#include <string>

#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/plot/noise_map.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

// The map of `levels`, computed for `setup`, of the scenario named
// `scenario`, with a contour line for every limit of `limits`.
plot::NoiseMap NoiseMapOf(const MapSetup& setup, const assessment::LevelMap& levels,
                          const std::string& scenario,
                          std::span<const assessment::LevelPair> limits);

}  // namespace talbrix::workbench
