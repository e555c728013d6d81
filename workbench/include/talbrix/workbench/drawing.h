#pragma once
// A chart or map as the window shows it: the SVG the plot library drew, and
// the same picture in pixels, drawn on the worker thread so that the
// window's thread only copies pixels to the screen.

#include <QImage>
#include <string>

namespace talbrix::workbench {

struct Drawing {
  std::string svg;  // empty: nothing to show
  QImage pixels;    // the SVG at its own size, on white
};

// `svg` with its pixels. Safe on any thread (QImage painting).
Drawing DrawSvg(std::string svg);

}  // namespace talbrix::workbench
