#pragma once
// The page every chart and map is drawn on: a painter whose unit is one
// point (1/72 inch), on a page of the size the picture asks for, turned
// into the bytes of an SVG or PNG file.

#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "talbrix/model/result.h"
#include "talbrix/plot/picture.h"

namespace talbrix::plot {

// A page's size in points, and whether it is drawn in pixels (PNG) rather
// than as vectors (SVG).
struct Page {
  double width = 0;
  double height = 0;
  bool raster = false;
};

// The page a picture of `format` covers: its own size, or `defaultSize`.
Page PageOf(const PictureFormat& format, const PictureSize& defaultSize);

// Draws a picture: `draw` paints the page in points, and the result is the
// file's bytes — an SVG whose text stays text and whose size is given in
// millimetres, or a PNG of the page's size at `format.dpi` that records its
// resolution. `title` becomes the SVG's title. Needs a QGuiApplication for
// the fonts.
Result<std::string> DrawPicture(const PictureFormat& format, const PictureSize& defaultSize,
                                const QString& title,
                                const std::function<void(QPainter&, const Page&)>& draw);

// The font of every text on a page, `points` high. A whole number of points
// is the painter's own unit, so the text prints at that size.
QFont PageFont(int points, bool bold = false);

// `text` broken into lines no wider than `width` points in `font`: at word
// boundaries where it can, and inside a word too long for a line.
QStringList WrapText(const QString& text, const QFont& font, double width);

}  // namespace talbrix::plot
