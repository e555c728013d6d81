/*
 * Counts bands upward while the level reaches each next lower bound; band 0 is never tested.
 */
#include "talbrix/tables/noise_bands.h"

namespace talbrix::tables {

std::size_t NoiseBandOf(double level) {
  std::size_t band = 0;
  while (band + 1 < kNoiseBands.size() && level >= kNoiseBands[band + 1].low) ++band;
  return band;
}

}  // namespace talbrix::tables
