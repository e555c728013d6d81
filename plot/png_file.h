#pragma once
// PNG files from drawn pages, written with libpng for speed: a page of a
// report at 300 dpi has millions of pixels, and Qt's own writer tries
// every row filter at the default compression, which takes several times
// as long for a file hardly smaller.

#include <QImage>
#include <string>

#include "talbrix/model/result.h"

namespace talbrix::plot {

// The bytes of a PNG file of `image` (Format_RGB32: opaque), 8-bit RGB,
// recording `dpi` dots per inch; each row filtered by its left neighbour
// and deflated at a fast level.
Result<std::string> EncodePng(const QImage& image, int dpi);

}  // namespace talbrix::plot
