#include "series_style.h"

#include <QPolygonF>
#include <iterator>

namespace talbrix::plot {
namespace {

constexpr double kLineWidth = 1.2;   // points
constexpr double kMarkerSize = 2.0;  // half the marker's width, points

// Ten colours that stay apart from each other in print and on screen.
const QColor kColours[] = {QColor(31, 119, 180), QColor(214, 39, 40),  QColor(44, 160, 44),
                           QColor(148, 103, 189), QColor(255, 127, 14), QColor(23, 190, 207),
                           QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127),
                           QColor(188, 189, 34)};
constexpr int kMarkers = 5;

// Night dash patterns, in line widths: dashes, dots, dash-dot, long
// dashes, dash-dot-dot.
const QList<qreal> kNightDashes[] = {{4, 2.5}, {1, 2}, {6, 2, 1, 2}, {9, 3}, {5, 2, 1, 2, 1, 2}};

}  // namespace

QPen SeriesStyle::DayPen() const {
  QPen pen(colour, kLineWidth);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QPen SeriesStyle::NightPen() const {
  QPen pen(colour, kLineWidth);
  pen.setCapStyle(Qt::FlatCap);
  pen.setDashPattern(kNightDashes[nightDashes]);
  return pen;
}

SeriesStyle StyleOf(std::size_t index) {
  const std::size_t colours = std::size(kColours);
  const auto group = static_cast<int>((index / colours) % kMarkers);
  return {kColours[index % colours], group, group};
}

QRectF MarkerBox(QPointF at) {
  const double reach = kMarkerSize * 1.3 + 0.2;  // the diamond's tip and the outline
  return {at.x() - reach, at.y() - reach, 2 * reach, 2 * reach};
}

void DrawMarker(QPainter& p, QPointF at, int marker, const QColor& colour) {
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
    default:
      p.drawEllipse(at, s, s);
      break;
  }
  p.restore();
}

}  // namespace talbrix::plot
