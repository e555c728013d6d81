#include "canvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSvgGenerator>
#include <QTextLayout>
#include <cmath>

#include "cpu_state.h"
#include "png_file.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::plot {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;

// The length in inches of `value` in `unit`; pixels go by `dpi`.
double Inches(double value, LengthUnit unit, int dpi) {
  switch (unit) {
    case LengthUnit::Millimetre:
      return value / kMmPerInch;
    case LengthUnit::Centimetre:
      return value * 10 / kMmPerInch;
    case LengthUnit::Inch:
      return value;
    case LengthUnit::Pixel:
      break;
  }
  return value / dpi;
}

// The number of pixels `value` in `unit` covers at `dpi`.
double Pixels(double value, LengthUnit unit, int dpi) {
  return unit == LengthUnit::Pixel ? value : std::round(Inches(value, unit, dpi) * dpi);
}

// Millimetres as a message gives them: two decimals, or in powers of ten
// beyond any page (rather than 300 digits).
std::string PageLength(double mm) { return mm < 1e9 ? FormatFixed2(mm) : FormatDouble(mm); }

// `wide`: the width, else the height.
Status CheckSide(double value, LengthUnit unit, int dpi, bool wide) {
  if (!std::isfinite(value) || value <= 0) {
    return Error{{}, 0, 0, {},
                 wide ? Tr("plot", "the picture's width must be a positive number")
                      : Tr("plot", "the picture's height must be a positive number")};
  }
  const double mm = Inches(value, unit, dpi) * kMmPerInch;
  const double pixels = Pixels(value, unit, dpi);
  // "118.53 mm wide at 96 dpi": the size, with the resolution it came from.
  const std::string size =
      (unit == LengthUnit::Pixel
           ? (wide ? Tr("plot", "%1 mm wide at %2 dpi") : Tr("plot", "%1 mm high at %2 dpi"))
           : (wide ? Tr("plot", "%1 mm wide") : Tr("plot", "%1 mm high")))
          .Arg(PageLength(mm))
          .Arg(std::to_string(dpi));
  if (mm > kMaxPageMm) {
    return Error{{}, 0, 0, {},
                 Tr("plot", "the picture would be %1; at most %2 mm are drawn")
                     .Arg(size)
                     .Arg(FormatDouble(kMaxPageMm))};
  }
  if (pixels > kMaxPixels) {
    return Error{{}, 0, 0, {},
                 (wide ? Tr("plot", "at %1 dpi the picture would be %2 pixels wide; at most %3 "
                                    "are drawn (lower --dpi or the size)")
                       : Tr("plot", "at %1 dpi the picture would be %2 pixels high; at most %3 "
                                    "are drawn (lower --dpi or the size)"))
                     .Arg(std::to_string(dpi))
                     .Arg(FormatDouble(pixels))
                     .Arg(std::to_string(kMaxPixels))};
  }
  return {};
}

// The memory a picture takes: refused up front, with the size it would
// have had, rather than found missing halfway through drawing it.
Status CheckPixelCount(const PictureSize& size, int dpi) {
  const double width = Pixels(size.width, size.unit, dpi);
  const double height = Pixels(size.height, size.unit, dpi);
  const double pixels = width * height;
  if (pixels <= kMaxPicturePixels) return {};
  constexpr double kBytesPerPixel = 4;  // the image drawn, before its encoding
  return Error{{}, 0, 0, {},
               Tr("plot", "at %1 dpi the picture would be %2 × %3 pixels (%4 megapixels, an "
                          "image of %5 MiB); at most %6 megapixels are drawn (lower --dpi or the "
                          "size)")
                   .Arg(std::to_string(dpi))
                   .Arg(FormatDouble(width))
                   .Arg(FormatDouble(height))
                   .Arg(FormatFixed1(pixels / 1e6))
                   .Arg(FormatDouble(std::round(pixels * kBytesPerPixel / (1 << 20))))
                   .Arg(FormatFixed1(kMaxPicturePixels / 1e6))};
}

// The faces a page's text is set in, in order of preference: the Song face
// of Chinese reports on Windows (宋体, SimSun) and macOS, then the Song
// faces of Linux, and a generic family last. The PNG takes the first one
// this system has; an SVG names them all, for whatever system shows it.
const QStringList& PageFontFamilies() {
  static const QStringList families = {
      QStringLiteral("宋体"),         QStringLiteral("SimSun"),
      QStringLiteral("Songti SC"),    QStringLiteral("Noto Serif CJK SC"),
      QStringLiteral("Source Han Serif SC"), QStringLiteral("AR PL UMing CN")};
  return families;
}

// The SVG's font-family value: every face of PageFontFamilies, quoted where
// the name has a blank, then the generic family.
std::string SvgFontFamilies() {
  std::string list;
  for (const QString& family : PageFontFamilies()) {
    const std::string name = family.toStdString();
    list += (list.empty() ? "" : ", ") +
            (family.contains(QChar(' ')) ? "'" + name + "'" : name);
  }
  return list + ", serif";
}

// A length for the SVG's width or height: the size asked for in its own
// unit (a size in pixels in millimetres at `dpi`), to 1/1000 of the unit.
std::string SvgLength(double value, LengthUnit unit, int dpi) {
  const auto text = [](double x) { return FormatDouble(std::round(x * 1000) / 1000); };
  switch (unit) {
    case LengthUnit::Millimetre:
      return text(value) + "mm";
    case LengthUnit::Centimetre:
      return text(value) + "cm";
    case LengthUnit::Inch:
      return text(value) + "in";
    case LengthUnit::Pixel:
      break;
  }
  return text(value / dpi * kMmPerInch) + "mm";
}

// Replaces the value of attribute `name` in the first element of `svg`
// that starts at `from`.
void SetAttribute(std::string& svg, std::size_t from, std::string_view name,
                  const std::string& value) {
  const std::size_t end = svg.find('>', from);
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = svg.find(key, from);
  if (at == std::string::npos || at > end) return;
  const std::size_t start = at + key.size();
  const std::size_t close = svg.find('"', start);
  svg.replace(start, close - start, value);
}

// The SVG as Qt's generator writes it, with the page's size exactly as asked
// (the generator rounds it to whole pixels at the resolution) and every
// text's font named with its fallbacks (the generator names the first).
void FinishSvg(std::string& svg, const PictureSize& size, int dpi) {
  const std::size_t root = svg.find("<svg");
  if (root != std::string::npos) {
    SetAttribute(svg, root, "width", SvgLength(size.width, size.unit, dpi));
    SetAttribute(svg, root, "height", SvgLength(size.height, size.unit, dpi));
  }
  const std::string named = "font-family=\"" + PageFontFamilies().front().toStdString() + "\"";
  const std::string listed = "font-family=\"" + SvgFontFamilies() + "\"";
  for (std::size_t at = svg.find(named); at != std::string::npos;
       at = svg.find(named, at + listed.size())) {
    svg.replace(at, named.size(), listed);
  }
}

struct Raster {
  int width = 0;
  int height = 0;
};

Raster RasterOf(const PictureSize& size, int dpi) {
  return {std::max(1, static_cast<int>(Pixels(size.width, size.unit, dpi))),
          std::max(1, static_cast<int>(Pixels(size.height, size.unit, dpi)))};
}

}  // namespace

std::optional<ImageFormat> ImageFormatOf(std::string_view path) {
  const QString suffix =
      QFileInfo(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())))
          .suffix()
          .toLower();
  if (suffix == QLatin1String("svg")) return ImageFormat::Svg;
  if (suffix == QLatin1String("png")) return ImageFormat::Png;
  return std::nullopt;
}

Status CheckPicture(const PictureSize& size, int dpi) {
  if (dpi < kMinDpi || dpi > kMaxDpi) {
    return Error{{}, 0, 0, {},
                 Tr("plot", "the resolution must be from %1 to %2 dpi; got %3")
                     .Arg(std::to_string(kMinDpi))
                     .Arg(std::to_string(kMaxDpi))
                     .Arg(std::to_string(dpi))};
  }
  if (Status wide = CheckSide(size.width, size.unit, dpi, true); !wide) return wide;
  if (Status high = CheckSide(size.height, size.unit, dpi, false); !high) return high;
  return CheckPixelCount(size, dpi);
}

Page PageOf(const PictureFormat& format, const PictureSize& defaultSize) {
  const PictureSize& size = format.size ? *format.size : defaultSize;
  return {Inches(size.width, size.unit, format.dpi) * kPointsPerInch,
          Inches(size.height, size.unit, format.dpi) * kPointsPerInch};
}

Result<std::string> DrawPicture(const PictureFormat& format, const PictureSize& defaultSize,
                                const QString& title,
                                const std::function<void(QPainter&, const Page&)>& draw) {
  const PictureSize& size = format.size ? *format.size : defaultSize;
  const Page page = PageOf(format, defaultSize);
  const Raster raster = RasterOf(size, format.dpi);
  if (format.format == ImageFormat::Svg) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The SVG's width and height come from its pixel size and resolution
    // (in millimetres); its coordinates are the page's points.
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(raster.width, raster.height));
    svg.setResolution(format.dpi);
    svg.setViewBox(QRectF(0, 0, page.width, page.height));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
      return Error{{}, 0, 0, {}, Tr("plot", "the picture could not be drawn as SVG")};
    }
    draw(painter, page);
    painter.end();
    std::string bytes = buffer.data().toStdString();
    FinishSvg(bytes, size, format.dpi);
    return bytes;
  }
  QImage image(raster.width, raster.height, QImage::Format_RGB32);
  if (image.isNull()) {
    return Error{{}, 0, 0, {}, Tr("plot", "there is not enough memory for the picture")};
  }
  QPainter painter(&image);
  painter.scale(raster.width / page.width, raster.height / page.height);
  draw(painter, Page{page.width, page.height, true});
  painter.end();
  // Painting leaves the registers in use (cpu_state.h): clear them for the
  // encoding, and for whatever the caller computes next.
  ClearUpperRegisters();
  auto png = EncodePng(image, format.dpi);
  ClearUpperRegisters();
  return png;
}

QFont PageFont(int points, bool bold) {
  QFont font;
  font.setFamilies(PageFontFamilies());
  font.setPixelSize(points);
  font.setBold(bold);
  // Glyphs drawn at their outlines' true size: hinting at the painter's
  // unit of one point would snap them to a coarse grid before scaling.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QStringList WrapText(const QString& text, const QFont& font, double width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  if (lines.isEmpty()) lines.push_back(QString());
  return lines;
}

}  // namespace talbrix::plot
