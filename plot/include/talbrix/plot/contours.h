#pragma once
// Lines and regions of equal level on a regular grid of levels
// (tables/contours.h), which the maps draw.

#include "talbrix/tables/contours.h"

namespace talbrix::plot {

using tables::Bound;
using tables::ContourLines;
using tables::GridPoint;
using tables::LevelGrid;
using tables::Polyline;
using tables::RegionAtOrAbove;
using tables::RegionsAtOrAbove;

}  // namespace talbrix::plot
