#pragma once
// How the shapes of a noise map are drawn — the ground, the embankment, the
// road, its lanes and sources, the barrier — on the map and in its legend.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

#include "axes.h"
#include "talbrix/plot/noise_map.h"

namespace talbrix::plot {

class Sheet;

// Draws `shapes` in `frame`, the areas first and the barrier last; their
// lines and outlines are lines, the sources marks, that no text may cover.
void DrawShapes(Sheet& sheet, const Frame& frame, const std::vector<MapShape>& shapes);

// The legend's words for a kind of shape.
QString ShapeLabel(ShapeKind kind);

// A sample of a kind of shape filling `box`, for the legend.
void DrawShapeSample(QPainter& p, ShapeKind kind, const QRectF& box);

}  // namespace talbrix::plot
