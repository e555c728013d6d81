#include "canvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSvgGenerator>
#include <QTextLayout>
#include <cmath>

#include "cpu_state.h"
#include "png_file.h"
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

Status CheckSide(double value, LengthUnit unit, int dpi, const char* side, double minimumMm) {
  if (!std::isfinite(value) || value <= 0) {
    return Error{{}, 0, 0, {}, std::string("the picture's ") + side + " must be a positive number"};
  }
  const double mm = Inches(value, unit, dpi) * kMmPerInch;
  const double pixels = Pixels(value, unit, dpi);
  const std::string at = unit == LengthUnit::Pixel ? " at " + std::to_string(dpi) + " dpi" : "";
  if (mm < minimumMm) {
    return Error{{}, 0, 0, {},
                 "the picture would be " + FormatFixed2(mm) + " mm " + side + at +
                     "; titles, axes and legend need at least " + FormatDouble(minimumMm) + " mm"};
  }
  if (mm > kMaxPageMm) {
    return Error{{}, 0, 0, {},
                 "the picture would be " + FormatFixed2(mm) + " mm " + side + at +
                     "; at most " + FormatDouble(kMaxPageMm) + " mm are drawn"};
  }
  if (pixels > kMaxPixels) {
    return Error{{}, 0, 0, {},
                 "at " + std::to_string(dpi) + " dpi the picture would be " +
                     FormatDouble(pixels) + " pixels " + side + "; at most " +
                     std::to_string(kMaxPixels) + " are drawn (lower --dpi or the size)"};
  }
  return {};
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
                 "the resolution must be from " + std::to_string(kMinDpi) + " to " +
                     std::to_string(kMaxDpi) + " dpi; got " + std::to_string(dpi)};
  }
  if (Status wide = CheckSide(size.width, size.unit, dpi, "wide", kMinPageWidthMm); !wide) {
    return wide;
  }
  return CheckSide(size.height, size.unit, dpi, "high", kMinPageHeightMm);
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
    if (!painter.begin(&svg)) return Error{{}, 0, 0, {}, "the picture could not be drawn as SVG"};
    draw(painter, page);
    painter.end();
    return buffer.data().toStdString();
  }
  QImage image(raster.width, raster.height, QImage::Format_RGB32);
  if (image.isNull()) return Error{{}, 0, 0, {}, "there is not enough memory for the picture"};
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
  QFont font(QStringLiteral("宋体"));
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
