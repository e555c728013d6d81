#pragma once
// What the window's pictures tell the pointer and show beside the plot
// library's drawing: the levels of a noise map's grid point nearest the
// pointer, the chart's values at the nearest distance, and the receptors
// placed on either map.

#include <QPointF>
#include <QString>
#include <cstddef>
#include <vector>

#include "talbrix/plot/chart.h"
#include "talbrix/plot/noise_map.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

struct PictureMark;

// The sentence on the map's grid point nearest `at` (the grid's metres):
// where it lies and its day and night levels, as the map's panels hold
// them; empty beyond the grid.
QString MapPointText(const plot::NoiseMap& map, QPointF at);

// The sentence on the chart's distance nearest `distance`: every
// scenario's day and night levels there; empty for a chart without
// distances.
QString ChartPointText(const plot::Chart& chart, double distance);

// The receptors of `inputs` as marks on `map`: on a section each floor at
// its distance and height, the name beside the lowest one; on a plan each
// receptor at its position along the road and its distance from the road
// centre line.
std::vector<PictureMark> ReceptorMarks(const ProjectInputs& inputs, const plot::NoiseMap& map);

}  // namespace talbrix::workbench
