#include "axes.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "canvas.h"

namespace talbrix::plot {

namespace {
constexpr double kTickLength = 3;  // points
constexpr int kTickFont = 8;
constexpr int kTitleFont = 9;
}  // namespace

double NiceStep(double span, int ticks) {
  const double raw = span / ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (raw <= factor * magnitude) return factor * magnitude;
  }
  return 10 * magnitude;
}

Range Padded(Range range, double step) {
  return {std::floor(range.low / step) * step, std::ceil(range.high / step) * step};
}

std::vector<double> Ticks(Range range, double step) {
  // A tick a millionth of a step outside the range still counts: the range's
  // ends are often sums that miss a multiple by a rounding error.
  const auto first = static_cast<long>(std::ceil(range.low / step - 1e-6));
  const auto last = static_cast<long>(std::floor(range.high / step + 1e-6));
  std::vector<double> ticks;
  for (long k = first; k <= last; ++k) ticks.push_back(static_cast<double>(k) * step);
  return ticks;
}

QString TickLabel(double value, double step) {
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  if (std::abs(value) < step * 1e-9) value = 0;  // no "-0"
  return QString::number(value, 'f', decimals);
}

double RoomLeft(Range y, double yStep) {
  const QFontMetricsF metrics(PageFont(kTickFont));
  double widest = 0;
  for (const double tick : Ticks(y, yStep)) {
    widest = std::max(widest, metrics.horizontalAdvance(TickLabel(tick, yStep)));
  }
  return kTickLength + 5 + widest + QFontMetricsF(PageFont(kTitleFont)).height() + 2;
}

double RoomBelow() {
  return kTickLength + 3 + QFontMetricsF(PageFont(kTickFont)).height() +
         QFontMetricsF(PageFont(kTitleFont)).height() + 2;
}

void Frame::DrawGrid(QPainter& p, double xStep, double yStep) const {
  p.save();
  p.setPen(QPen(QColor(225, 225, 225), 0.5));
  for (const double x : Ticks(x_, xStep)) p.drawLine(At(x, y_.low), At(x, y_.high));
  for (const double y : Ticks(y_, yStep)) p.drawLine(At(x_.low, y), At(x_.high, y));
  p.restore();
}

void Frame::DrawAxes(QPainter& p, double xStep, double yStep, const QString& xTitle,
                     const QString& yTitle) const {
  p.save();
  p.setPen(QPen(Qt::black, 0.75));
  p.setBrush(Qt::NoBrush);
  p.drawRect(area_);
  p.setFont(PageFont(kTickFont));
  const QFontMetricsF metrics(p.font());
  double widest = 0;
  for (const double x : Ticks(x_, xStep)) {
    const QPointF at = At(x, y_.low);
    p.drawLine(at, at + QPointF(0, kTickLength));
    const QString text = TickLabel(x, xStep);
    p.drawText(QPointF(at.x() - metrics.horizontalAdvance(text) / 2,
                       at.y() + kTickLength + 1 + metrics.ascent()),
               text);
  }
  for (const double y : Ticks(y_, yStep)) {
    const QPointF at = At(x_.low, y);
    p.drawLine(at, at - QPointF(kTickLength, 0));
    const QString text = TickLabel(y, yStep);
    const double width = metrics.horizontalAdvance(text);
    widest = std::max(widest, width);
    p.drawText(QPointF(at.x() - kTickLength - 2 - width, at.y() + metrics.ascent() * 0.4), text);
  }
  p.setFont(PageFont(kTitleFont));
  const QFontMetricsF titleMetrics(p.font());
  const double below = area_.bottom() + kTickLength + 3 + metrics.height();
  p.drawText(QRectF(area_.left(), below, area_.width(), titleMetrics.height()), Qt::AlignCenter,
             xTitle);
  p.translate(area_.left() - kTickLength - 5 - widest - titleMetrics.height() / 2,
              area_.center().y());
  p.rotate(-90);
  // A title longer than a low frame takes a smaller font rather than run
  // past the frame's ends.
  for (int points = kTitleFont - 1;
       points >= 6 && QFontMetricsF(p.font()).horizontalAdvance(yTitle) > area_.height() + 20;
       --points) {
    p.setFont(PageFont(points));
  }
  p.drawText(QRectF(-area_.height() / 2 - 40, -titleMetrics.height() / 2, area_.height() + 80,
                    titleMetrics.height()),
             Qt::AlignCenter, yTitle);
  p.restore();
}

}  // namespace talbrix::plot
