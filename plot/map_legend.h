#pragma once
// The legend of a noise map: the bands with their colours, the limit
// contours, the shapes the map shows and what a blank means.

#include <QPainter>

#include "talbrix/plot/noise_map.h"

namespace talbrix::plot {

// The width the legend takes on the right of the page, points.
double MapLegendWidth();

// Draws the legend of `map` with its top left corner at `origin`; returns
// its height.
double DrawMapLegend(QPainter& p, const NoiseMap& map, QPointF origin);

}  // namespace talbrix::plot
