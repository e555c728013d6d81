#include "png_file.h"

#include <png.h>

#include <cmath>

namespace talbrix::plot {
namespace {

constexpr int kDeflateLevel = 2;

void Append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), size);
}

void NoFlush(png_structp) {}

// Writes the file into `out`; false when libpng failed. No object with a
// destructor lives in this frame: libpng reports failures by longjmp.
bool Write(const QImage& image, png_uint_32 dotsPerMetre, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, dotsPerMetre, dotsPerMetre, PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, kDeflateLevel);
  png_write_info(png, info);
  // RGB32 rows hold B, G, R and an unused byte per pixel in memory on a
  // little-endian machine, 0xffRRGGBB as a 32-bit word on any: libpng
  // takes them as they are and drops the unused byte.
  if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < image.height(); ++y) {
    png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Result<std::string> EncodePng(const QImage& image, int dpi) {
  std::string out;
  const auto dotsPerMetre = static_cast<png_uint_32>(std::lround(dpi * 1000 / 25.4));
  if (image.format() != QImage::Format_RGB32 || !Write(image, dotsPerMetre, &out)) {
    return Error{{}, 0, 0, {}, "the picture could not be written as PNG"};
  }
  return out;
}

}  // namespace talbrix::plot
