/*
 * Turns a chart or noise map into a Drawing. The requested page in points becomes a millimetre SVG
 * format, and the library renders it, retrying once at its own default page if that fails. The SVG
 * is then rasterised onto white at the requested pixel density, and the frame rectangles with
 * their data corners are recorded. A render failure leaves svg empty and sets problem. Each
 * renderer holds its input through a shared const pointer, so copies of the std::function share
 * one unchanging chart or map.
 */
#include "talbrix/workbench/drawing.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace talbrix::workbench {
namespace {

// 25.4 mm per inch over 72 points per inch, about 0.3528 mm per point.
constexpr double kMillimetresPerPoint = 25.4 / 72;

// The format of a page of `size`: SVG, in millimetres, at most as large as
// the plot library draws; none for the library's own page.
plot::PictureFormat FormatOf(const PictureSize& size) {
  plot::PictureFormat format{plot::ImageFormat::Svg, std::nullopt};
  if (size.page.isEmpty()) return format;
  // Each side is clamped to 1–600 mm. For example, an 800 × 2000 pt page gives 282.2 × 705.6 mm,
  // and the height is clamped to 600.
  format.size = plot::PictureSize{
      std::clamp(size.page.width() * kMillimetresPerPoint, 1.0, 600.0),
      std::clamp(size.page.height() * kMillimetresPerPoint, 1.0, 600.0),
      plot::LengthUnit::Millimetre};
  return format;
}

// A picture on the panel's page when its texts stand clear there, else on
// the smallest page that holds it, which the view shows scaled down.
template <typename Render>
auto RenderFitted(const Render& render, plot::PictureFormat& format) {
  auto drawn = render(format);
  if (!drawn && format.size) {
    // The reset stays in `format`, so callers that use it afterwards see the default page that was
    // actually drawn.
    format.size.reset();
    drawn = render(format);
  }
  return drawn;
}

// `svg` in pixels: its page (its own size, in points) at `pixelsPerPoint`.
void DrawPixels(Drawing& drawing, double pixelsPerPoint) {
  QSvgRenderer renderer(QByteArray::fromStdString(drawing.svg));
  if (!renderer.isValid()) return;
  const QRectF box = renderer.viewBoxF();
  // The viewBox gives the page in points; without one, the renderer's default size is used.
  drawing.page = box.isEmpty() ? QSizeF(renderer.defaultSize()) : box.size();
  drawing.pixelsPerPoint = pixelsPerPoint;
  // Rounds up so a partial pixel is kept: a 300.2 pt side at 2 pixels per point gives 601 pixels.
  const QSize pixels(static_cast<int>(std::ceil(drawing.page.width() * pixelsPerPoint)),
                     static_cast<int>(std::ceil(drawing.page.height() * pixelsPerPoint)));
  // A zero page or a zero pixelsPerPoint yields no image.
  if (pixels.isEmpty()) return;
  drawing.pixels = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage is uninitialised; filling it means transparent parts of the SVG show white.
  drawing.pixels.fill(Qt::white);
  QPainter painter(&drawing.pixels);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
}

}  // namespace

// Converts FormatOf's clamped millimetres back to points, so a request beyond 600 mm returns the
// clamped size. The result is empty when no page was asked for.
QSizeF PageDrawnFor(const PictureSize& size) {
  const plot::PictureFormat format = FormatOf(size);
  if (!format.size) return {};
  return {format.size->width / kMillimetresPerPoint, format.size->height / kMillimetresPerPoint};
}

PictureRenderer ChartRenderer(plot::Chart chart) {
  return [chart = std::make_shared<const plot::Chart>(std::move(chart))](const PictureSize& size) {
    Drawing drawing;
    // Set before rendering, so it stays the requested page even when the fallback draws the
    // default one.
    drawing.asked = PageDrawnFor(size);
    plot::ChartFrame frame;
    plot::PictureFormat format = FormatOf(size);
    auto svg = RenderFitted(
        [&](const plot::PictureFormat& f) { return plot::RenderChart(*chart, f, frame); },
        format);
    if (!svg) {
      drawing.problem = "无法绘制图表：" + svg.error().what;
      return drawing;
    }
    drawing.svg = std::move(*svg);
    DrawPixels(drawing, size.pixelsPerPoint);
    // A chart contributes exactly one frame, built from `frame` as RenderChart left it.
    drawing.frames.push_back({QRectF(frame.left, frame.top, frame.width, frame.height),
                              QPointF(frame.xLow, frame.yLow), QPointF(frame.xHigh, frame.yHigh)});
    return drawing;
  };
}

PictureRenderer MapRenderer(plot::NoiseMap map) {
  return [map = std::make_shared<const plot::NoiseMap>(std::move(map))](const PictureSize& size) {
    Drawing drawing;
    drawing.asked = PageDrawnFor(size);
    plot::PictureFormat format = FormatOf(size);
    auto svg = RenderFitted(
        [&](const plot::PictureFormat& f) { return plot::RenderNoiseMap(*map, f); }, format);
    if (!svg) {
      drawing.problem = "无法绘制：" + svg.error().what;
      return drawing;
    }
    drawing.svg = std::move(*svg);
    DrawPixels(drawing, size.pixelsPerPoint);
    // Uses `format` after RenderFitted, so the frames match the page actually drawn. Every frame
    // shares the map's low and high corners.
    for (const plot::PageRect& r : plot::MapFrames(*map, format)) {
      drawing.frames.push_back({QRectF(r.left, r.top, r.width, r.height),
                                QPointF(map->low.x, map->low.y), QPointF(map->high.x, map->high.y)});
    }
    return drawing;
  };
}

}  // namespace talbrix::workbench
