#pragma once
// The picture files the plot library draws: their format, their size on
// paper and their resolution. Charts and maps are laid out in points
// (1/72 inch) on a page of the size asked for, so that their text keeps its
// printed size whatever the page and the resolution.

#include <optional>
#include <string_view>

#include "talbrix/model/result.h"

namespace talbrix::plot {

enum class ImageFormat { Svg, Png };

// The picture format a file name asks for by its extension (".svg" or
// ".png", case-insensitive); nothing for any other name.
std::optional<ImageFormat> ImageFormatOf(std::string_view path);

enum class LengthUnit { Millimetre, Centimetre, Inch, Pixel };

// A picture's width and height on paper, or in pixels (which the
// resolution turns into a size on paper).
struct PictureSize {
  double width = 0;
  double height = 0;
  LengthUnit unit = LengthUnit::Millimetre;
};

// Dots per inch of a PNG file (and of the pixel sizes of an SVG) when none
// is asked for: print quality.
inline constexpr int kDefaultDpi = 300;

// The resolutions a picture may be drawn at, dots per inch.
inline constexpr int kMinDpi = 50;
inline constexpr int kMaxDpi = 2400;

// The bounds of a drawable page: a PNG image of a size that memory can
// hold. How small a page may be depends on what the picture holds: each
// picture's check (CheckChartPage, CheckMapPage) finds it (layout.h).
inline constexpr double kMaxPageMm = 2000;
inline constexpr int kMaxPixels = 16384;  // on either side of a PNG image
// The most pixels a picture may have in all: 8192 × 8192, an image of
// 256 MiB, about 700 MB of memory while it is drawn and encoded. Larger
// requests are refused before anything is computed.
inline constexpr double kMaxPicturePixels = 8192.0 * 8192.0;

struct PictureFormat {
  ImageFormat format = ImageFormat::Png;
  std::optional<PictureSize> size;  // none: the drawing's own default size
  int dpi = kDefaultDpi;
};

// Checks that a page of `size` at `dpi` dots per inch can be drawn: a
// positive finite size of at most kMaxPageMm on paper, a resolution from
// kMinDpi to kMaxDpi, and no side of more than kMaxPixels pixels and no more
// than kMaxPicturePixels in all. The error's text says which bound is
// crossed, in millimetres or pixels as the size was given, and the size the
// picture would have had; its input is left for the caller to name.
Status CheckPicture(const PictureSize& size, int dpi);

}  // namespace talbrix::plot
