#pragma once
// A chart or map as the window shows it: the SVG the plot library drew on a
// page of the size the view asks for, the same picture in pixels at the
// screen's resolution, and where its frames lie, so that the view can read
// values off the picture and mark places on it. Drawn on a worker thread,
// so that the window's thread only copies pixels to the screen.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <string>
#include <vector>

#include "talbrix/plot/chart.h"
#include "talbrix/plot/noise_map.h"

namespace talbrix::workbench {

// A frame of a picture: its rectangle on the page, in points from the
// page's top left corner, and the data (metres, or metres and decibels) at
// its bottom left and top right corners.
struct PictureFrame {
  QRectF page;
  QPointF low, high;
};

struct Drawing {
  std::string svg;  // empty: nothing to show
  QSizeF page;      // the page, points
  QSizeF asked;     // the page asked for (PageDrawnFor), which a picture
                    // too small to be legible on it replaces by its own
  double pixelsPerPoint = 1;
  QImage pixels;    // the page at pixelsPerPoint, on white
  std::vector<PictureFrame> frames;
  std::string problem;  // why it could not be drawn, when svg is empty
};

// How large a view would have its picture: the page in points, drawn at so
// many pixels per point (the screen's points times its pixel ratio).
struct PictureSize {
  QSizeF page;
  double pixelsPerPoint = 1;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The page a drawing asked for at `size` has, in points: the size within
// the bounds of a page the plot library draws.
QSizeF PageDrawnFor(const PictureSize& size);

// Draws a picture at a size. Safe on any thread (QImage painting).
using PictureRenderer = std::function<Drawing(const PictureSize& size)>;

// The chart and the map as renderers; an empty page size draws the plot
// library's own default page.
PictureRenderer ChartRenderer(plot::Chart chart);
PictureRenderer MapRenderer(plot::NoiseMap map);

}  // namespace talbrix::workbench
