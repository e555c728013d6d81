#pragma once
// The legend of a noise map: the bands with their colours, the limit
// contours, the shapes the map shows and what a blank means; in one column
// beside the panels, or in columns of a given height under them.

#include <QPointF>
#include <QSizeF>
#include <limits>

#include "talbrix/plot/noise_map.h"

namespace talbrix::plot {

class Sheet;

// No limit on a column's height: the legend in one column.
inline constexpr double kOneColumn = std::numeric_limits<double>::infinity();

// The room the legend of `map` takes in `points` pt, its columns at most
// `columnHeight` points high (below its heading).
QSizeF MapLegendSize(const NoiseMap& map, int points, double columnHeight = kOneColumn);

// Draws the legend of `map` in `points` pt with its top left corner at
// `origin`, its entries in columns at most `columnHeight` points high.
void DrawMapLegend(Sheet& sheet, const NoiseMap& map, QPointF origin, int points,
                   double columnHeight = kOneColumn);

}  // namespace talbrix::plot
