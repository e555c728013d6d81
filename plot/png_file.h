#pragma once
// PNG files from drawn pages, written for speed: a page of a report at
// 300 dpi has millions of pixels. Qt's own writer tries every row filter
// at the default compression, several times as long for a file hardly
// smaller, and neither it nor libpng can deflate on more than one core.
// Here the rows are split among the cores, each share deflated by zlib on
// its own and the shares joined into one zlib stream, as parallel
// compressors do; the file's chunks are PNG's own (signature, IHDR, pHYs,
// IDAT, IEND, each with zlib's CRC-32).

#include <QImage>
#include <string>

#include "talbrix/model/result.h"

namespace talbrix::plot {

// The bytes of a PNG file of `image` (Format_RGB32: opaque), 8-bit RGB,
// recording `dpi` dots per inch; each row filtered by its left neighbour
// ("Sub") and deflated at a fast level. The same bytes however many cores
// the machine has, but for how the rows are shared.
Result<std::string> EncodePng(const QImage& image, int dpi);

}  // namespace talbrix::plot
