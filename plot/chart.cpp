#include "talbrix/plot/chart.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "axes.h"
#include "canvas.h"
#include "chart_legend.h"
#include "series_style.h"
#include "talbrix/model/model_state.h"

namespace talbrix::plot {
namespace {

constexpr double kMargin = 8;        // points around the page's content
constexpr int kTitleFont = 11;

const QString kTitle = QStringLiteral("公路交通噪声预测值随距离的变化");

void DrawCurve(QPainter& p, const Frame& frame, const std::vector<double>& xs,
               const std::vector<std::optional<double>>& ys, const QPen& pen, int marker) {
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  bool open = false;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (!ys[i]) {
      open = false;  // a point without a level breaks the curve
      continue;
    }
    const QPointF point = frame.At(xs[i], *ys[i]);
    if (open) {
      path.lineTo(point);
    } else {
      path.moveTo(point);
      open = true;
    }
  }
  p.drawPath(path);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (ys[i]) DrawMarker(p, frame.At(xs[i], *ys[i]), marker, pen.color());
  }
}

// Each limit line's level and period, above its left end: the curves
// begin beyond the road, so that end is seldom crowded.
void DrawLimitLabels(QPainter& p, const Frame& frame, const std::vector<Limit>& limits) {
  p.save();
  p.setFont(PageFont(7));
  const QFontMetricsF metrics(p.font());
  for (std::size_t i = 0; i < limits.size(); ++i) {
    for (const Period period : {Period::Day, Period::Night}) {
      const double level = period == Period::Day ? limits[i].day : limits[i].night;
      const QString text = (period == Period::Day ? QStringLiteral("昼间 ") : QStringLiteral("夜间 ")) +
                           QString::number(level) + QStringLiteral(" dB");
      const double width = metrics.horizontalAdvance(text);
      const QPointF end = frame.At(frame.X().low, level);
      const QRectF box(end.x() + 2, end.y() - metrics.height() - 0.5, width + 2,
                       metrics.height());
      p.fillRect(box, QColor(255, 255, 255, 200));
      p.setPen(LimitPen(i, period).color());
      p.drawText(box, Qt::AlignCenter, text);
    }
  }
  p.restore();
}

struct Scales {
  Range x, y;
  double xStep = 1, yStep = 1;
};

// The axes' ranges: from 0 to the farthest distance, and the levels and
// limits with a margin, widened to whole ticks.
Scales ScalesOf(const Chart& chart) {
  double xHigh = 1, yLow = 1e300, yHigh = -1e300;
  for (const Curve& curve : chart.curves) {
    for (std::size_t i = 0; i < curve.distances.size(); ++i) {
      xHigh = std::max(xHigh, curve.distances[i]);
      for (const auto& level : {curve.day[i], curve.night[i]}) {
        if (level) {
          yLow = std::min(yLow, *level);
          yHigh = std::max(yHigh, *level);
        }
      }
    }
  }
  for (const Limit& limit : chart.limits) {
    yLow = std::min({yLow, limit.day, limit.night});
    yHigh = std::max({yHigh, limit.day, limit.night});
  }
  if (yLow > yHigh) yLow = 40, yHigh = 80;  // nothing to show: an empty frame
  if (yHigh - yLow < 10) yLow -= 5, yHigh += 5;
  yLow -= 1;  // keep curves and limit lines off the frame
  yHigh += 1;
  Scales scales;
  scales.xStep = NiceStep(xHigh, 10);
  scales.yStep = NiceStep(yHigh - yLow, 8);
  scales.x = Padded({0, xHigh}, scales.xStep);
  scales.y = Padded({yLow, yHigh}, scales.yStep);
  return scales;
}

void Draw(QPainter& p, const Chart& chart, const Page& page, ChartFrame* drawn) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, page.width, page.height), Qt::white);

  p.setFont(PageFont(kTitleFont, true));
  const double titleHeight = QFontMetricsF(p.font()).height();
  p.setPen(Qt::black);
  p.drawText(QRectF(0, kMargin, page.width, titleHeight), Qt::AlignCenter, kTitle);

  const double top = kMargin + titleHeight + 8;
  const double available = page.height - top - kMargin;
  const Legend legend = PlanLegend(chart, page, available);

  const Scales scales = ScalesOf(chart);
  const double left = kMargin + RoomLeft(scales.y, scales.yStep);
  const double right =
      legend.below ? page.width - kMargin - 6
                   : page.width - kMargin - legend.columns * legend.columnWidth - 6;
  const double legendTop = std::min(page.height - kMargin - legend.height,
                                    top + available * 0.6);
  const double bottom = (legend.below ? legendTop - 6 : page.height - kMargin) - RoomBelow();
  const Frame frame(QRectF(left, top, right - left, bottom - top), scales.x, scales.y);
  if (drawn != nullptr) {
    *drawn = {frame.Area().left(), frame.Area().top(), frame.Area().width(),
              frame.Area().height(), scales.x.low, scales.x.high, scales.y.low, scales.y.high};
  }
  frame.DrawGrid(p, scales.xStep, scales.yStep);

  p.save();
  p.setClipRect(frame.Area());
  for (std::size_t i = 0; i < chart.limits.size(); ++i) {
    for (const Period period : {Period::Day, Period::Night}) {
      const double level = period == Period::Day ? chart.limits[i].day : chart.limits[i].night;
      p.setPen(LimitPen(i, period));
      p.drawLine(frame.At(scales.x.low, level), frame.At(scales.x.high, level));
    }
  }
  DrawLimitLabels(p, frame, chart.limits);
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    const Curve& curve = chart.curves[i];
    const SeriesStyle style = StyleOf(i);
    DrawCurve(p, frame, curve.distances, curve.day, style.DayPen(), style.marker);
    DrawCurve(p, frame, curve.distances, curve.night, style.NightPen(), style.marker);
  }
  p.restore();

  frame.DrawAxes(p, scales.xStep, scales.yStep, QStringLiteral("距道路中心线距离（m）"),
                 QStringLiteral("等效连续 A 声级 Leq（dB）"));
  DrawLegend(p, legend, legend.below ? QPointF(left, legendTop) : QPointF(right + 10, top));
}

}  // namespace

Result<std::string> RenderChart(const Chart& chart, const PictureFormat& format) {
  return DrawPicture(format, kDefaultChartSize, kTitle,
                     [&chart](QPainter& p, const Page& page) { Draw(p, chart, page, nullptr); });
}

Result<std::string> RenderChart(const Chart& chart, const PictureFormat& format,
                                ChartFrame& frame) {
  return DrawPicture(format, kDefaultChartSize, kTitle, [&chart, &frame](QPainter& p, const Page& page) {
    Draw(p, chart, page, &frame);
  });
}

}  // namespace talbrix::plot
