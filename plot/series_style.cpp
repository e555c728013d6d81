/*
 * Turns a scenario's index into a SeriesStyle through tables::CurveLookOf and supplies its pens
 * and markers. Both pens use the shared curve width with flat caps, and the night pen adds the
 * dash pattern tables::NightDashes gives for nightDashes. DrawMarker draws one of five filled
 * shapes with a darker outline, and MarkerBox gives the square every one of those shapes stays
 * inside.
 */
#include "series_style.h"

#include <QPolygonF>
#include <iterator>

#include "talbrix/tables/chart_look.h"

namespace talbrix::plot {
namespace {

using tables::kMarkerSize;
constexpr double kLineWidth = tables::kCurveWidth;

}  // namespace

QPen SeriesStyle::DayPen() const {
  QPen pen(colour, kLineWidth);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QPen SeriesStyle::NightPen() const {
  QPen pen(colour, kLineWidth);
  pen.setCapStyle(Qt::FlatCap);
  const std::vector<double> dashes = tables::NightDashes(nightDashes);
  pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
  return pen;
}

SeriesStyle StyleOf(std::size_t index) {
  const tables::CurveLook look = tables::CurveLookOf(index);
  return {QColor(look.colour.red, look.colour.green, look.colour.blue), look.marker,
          look.nightDashes};
}

QRectF MarkerBox(QPointF at) {
  // The diamond of case 3 reaches furthest, 1.3 × kMarkerSize from the centre; the 0.2 above that
  // allows for the 0.4-wide outline pen.
  const double reach = kMarkerSize * 1.3 + 0.2;  // the diamond's tip and the outline
  return {at.x() - reach, at.y() - reach, 2 * reach, 2 * reach};
}

void DrawMarker(QPainter& p, QPointF at, int marker, const QColor& colour) {
  // save and restore leave the caller's pen and brush as they were.
  p.save();
  p.setPen(QPen(colour.darker(130), 0.4));
  p.setBrush(colour);
  const double s = kMarkerSize;
  switch (marker) {
    case 1:
      p.drawRect(QRectF(at.x() - s * 0.9, at.y() - s * 0.9, s * 1.8, s * 1.8));
      break;
    case 2:
      p.drawPolygon(QPolygonF({at + QPointF(0, -s * 1.2), at + QPointF(s * 1.1, s * 0.8),
                               at + QPointF(-s * 1.1, s * 0.8)}));
      break;
    case 3:
      p.drawPolygon(QPolygonF({at + QPointF(0, -s * 1.3), at + QPointF(s * 1.1, 0),
                               at + QPointF(0, s * 1.3), at + QPointF(-s * 1.1, 0)}));
      break;
    case 4:
      p.drawPolygon(QPolygonF({at + QPointF(0, s * 1.2), at + QPointF(s * 1.1, -s * 0.8),
                               at + QPointF(-s * 1.1, -s * 0.8)}));
      break;
    // Every marker number outside 1 to 4, including 0, draws a circle of radius kMarkerSize.
    default:
      p.drawEllipse(at, s, s);
      break;
  }
  p.restore();
}

}  // namespace talbrix::plot
