#include "map_legend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>

#include "canvas.h"
#include "map_shapes.h"

namespace talbrix::plot {
namespace {

constexpr double kWidth = 96;
constexpr double kSwatchWidth = 16;
constexpr double kSwatchHeight = 9;
constexpr int kFont = 8;

// Draws `text` wrapped right of a sample at (x, y); returns the height used.
double Entry(QPainter& p, double x, double y, const QString& text) {
  const QFontMetricsF metrics(p.font());
  const double textX = x + kSwatchWidth + 5;
  const QStringList lines = WrapText(text, p.font(), kWidth - (textX - x));
  double line = y;
  p.setPen(Qt::black);
  for (const QString& part : lines) {
    p.drawText(QPointF(textX, line + kSwatchHeight / 2 + (metrics.ascent() - metrics.descent()) / 2),
               part);
    line += metrics.height();
  }
  return std::max(kSwatchHeight + 2, static_cast<double>(lines.size()) * metrics.height()) + 1;
}

}  // namespace

double MapLegendWidth() { return kWidth; }

double DrawMapLegend(QPainter& p, const NoiseMap& map, QPointF origin) {
  p.save();
  p.setFont(PageFont(kFont, true));
  const QFontMetricsF bold(p.font());
  p.setPen(Qt::black);
  p.drawText(QPointF(origin.x(), origin.y() + bold.ascent()), QStringLiteral("声级（dB）"));
  p.setFont(PageFont(kFont));
  double y = origin.y() + bold.height() + 3;
  // The loudest band on top, as the levels rise up a scale.
  for (auto band = kNoiseBands.rbegin(); band != kNoiseBands.rend(); ++band) {
    const QRectF swatch(origin.x(), y, kSwatchWidth, kSwatchHeight);
    p.setPen(QPen(QColor(60, 60, 60), 0.3));
    p.setBrush(QColor(band->red, band->green, band->blue));
    p.drawRect(swatch);
    y += Entry(p, origin.x(), y, QString::fromUtf8(band->label.data(),
                                                   static_cast<qsizetype>(band->label.size())));
  }
  y += 6;

  const bool contours = std::any_of(map.panels.begin(), map.panels.end(),
                                    [](const MapPanel& panel) { return !panel.contours.empty(); });
  if (contours) {
    const double middle = y + kSwatchHeight / 2;
    p.setPen(QPen(Qt::black, 0.9));
    p.drawLine(QPointF(origin.x(), middle), QPointF(origin.x() + kSwatchWidth, middle));
    y += Entry(p, origin.x(), y, QStringLiteral("限值等声级线（标注其声级；等于限值计为达标）"));
  }
  constexpr std::array kOrder = {ShapeKind::RoadArea,    ShapeKind::LaneLine, ShapeKind::Embankment,
                                 ShapeKind::RoadSurface, ShapeKind::Source,   ShapeKind::Ground,
                                 ShapeKind::Barrier};
  for (const ShapeKind kind : kOrder) {
    const bool shown = std::any_of(map.shapes.begin(), map.shapes.end(),
                                   [kind](const MapShape& shape) { return shape.kind == kind; });
    if (!shown) continue;
    DrawShapeSample(p, kind, QRectF(origin.x(), y, kSwatchWidth, kSwatchHeight));
    y += Entry(p, origin.x(), y, ShapeLabel(kind));
  }
  p.setPen(QPen(QColor(60, 60, 60), 0.3));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(origin.x(), y, kSwatchWidth, kSwatchHeight));
  y += Entry(p, origin.x(), y, QStringLiteral("空白：无预测点或无预测值"));
  p.restore();
  return y - origin.y();
}

}  // namespace talbrix::plot
