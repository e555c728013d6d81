#include "talbrix/plot/chart.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

namespace talbrix::plot {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 600;
const QRectF kPlotArea(80, 60, 620, 470);  // the legend stands to the right

const QColor kLimitColours[] = {QColor(170, 0, 0), QColor(230, 120, 0), QColor(110, 110, 110)};

const QColor kPalette[] = {QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44),
                           QColor(148, 103, 189), QColor(255, 127, 14), QColor(23, 190, 207),
                           QColor(140, 86, 75), QColor(227, 119, 194)};

struct Range {
  double low = 0, high = 1;
};

// A "nice" step of 1, 2 or 5 × 10^k that gives about `ticks` intervals.
double NiceStep(double span, int ticks) {
  const double raw = span / ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (raw <= factor * magnitude) return factor * magnitude;
  }
  return 10 * magnitude;
}

Range Padded(double low, double high, double step) {
  return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

// The tick values of `range` every `step`, counted rather than summed so
// that no rounding error creeps in.
std::vector<double> Ticks(Range range, double step) {
  std::vector<double> ticks;
  const auto count = static_cast<int>(std::lround((range.high - range.low) / step));
  for (int i = 0; i <= count; ++i) ticks.push_back(range.low + i * step);
  return ticks;
}

class Painter {
 public:
  Painter(QPainter& p, Range x, Range y) : p_(p), x_(x), y_(y) {}

  QPointF At(double distance, double level) const {
    const double fx = (distance - x_.low) / (x_.high - x_.low);
    const double fy = (level - y_.low) / (y_.high - y_.low);
    return {kPlotArea.left() + fx * kPlotArea.width(), kPlotArea.bottom() - fy * kPlotArea.height()};
  }

  void Axes(double xStep, double yStep) {
    const std::vector<double> xTicks = Ticks(x_, xStep);
    const std::vector<double> yTicks = Ticks(y_, yStep);
    p_.setPen(QPen(QColor(220, 220, 220), 1));
    for (const double x : xTicks) p_.drawLine(At(x, y_.low), At(x, y_.high));
    for (const double y : yTicks) p_.drawLine(At(x_.low, y), At(x_.high, y));
    p_.setPen(QPen(Qt::black, 1.5));
    p_.drawRect(kPlotArea);
    const QFontMetricsF metrics(p_.font());
    for (const double x : xTicks) {
      const QString text = QString::number(x, 'g', 6);
      const QPointF at = At(x, y_.low);
      p_.drawText(QPointF(at.x() - metrics.horizontalAdvance(text) / 2, at.y() + 18), text);
    }
    for (const double y : yTicks) {
      const QString text = QString::number(y, 'g', 6);
      const QPointF at = At(x_.low, y);
      p_.drawText(QPointF(at.x() - metrics.horizontalAdvance(text) - 6, at.y() + 5), text);
    }
    p_.drawText(QRectF(kPlotArea.left(), kPlotArea.bottom() + 28, kPlotArea.width(), 24),
                Qt::AlignCenter, QStringLiteral("距道路中心线距离（m）"));
    p_.save();
    p_.translate(22, kPlotArea.center().y());
    p_.rotate(-90);
    p_.drawText(QRectF(-kPlotArea.height() / 2, -12, kPlotArea.height(), 24), Qt::AlignCenter,
                QStringLiteral("等效连续 A 声级 Leq（dB）"));
    p_.restore();
  }

  void Polyline(const std::vector<double>& xs, const std::vector<std::optional<double>>& ys,
                const QPen& pen) {
    p_.setPen(pen);
    QPainterPath path;
    bool open = false;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      if (!ys[i]) {
        open = false;  // a failed run breaks the curve
        continue;
      }
      const QPointF point = At(xs[i], *ys[i]);
      if (open) {
        path.lineTo(point);
      } else {
        path.moveTo(point);
        open = true;
      }
      p_.drawEllipse(point, 2.5, 2.5);
    }
    p_.drawPath(path);
  }

  void HorizontalLine(double level, const QPen& pen) {
    p_.setPen(pen);
    p_.drawLine(At(x_.low, level), At(x_.high, level));
  }

 private:
  QPainter& p_;
  Range x_, y_;
};

struct LegendEntry {
  QString text;
  QPen pen;
};

void DrawLegend(QPainter& p, const std::vector<LegendEntry>& entries) {
  double y = kPlotArea.top() + 10;
  const double x = kPlotArea.right() + 24;
  p.setPen(QPen(Qt::black));
  p.drawText(QPointF(x, y), QStringLiteral("图例"));
  for (const LegendEntry& entry : entries) {
    y += 22;
    p.setPen(entry.pen);
    p.drawLine(QPointF(x, y - 5), QPointF(x + 30, y - 5));
    p.setPen(QPen(Qt::black));
    p.drawText(QPointF(x + 38, y), entry.text);
  }
}

void Draw(QPainter& p, const Chart& chart) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(14);
  p.setFont(font);

  double xLow = 0, xHigh = 1, yLow = 1e300, yHigh = -1e300;
  bool anyDistance = false;
  for (const Curve& curve : chart.curves) {
    for (std::size_t i = 0; i < curve.distances.size(); ++i) {
      xHigh = anyDistance ? std::max(xHigh, curve.distances[i]) : curve.distances[i];
      anyDistance = true;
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
  const double xStep = NiceStep(xHigh - xLow, 10);
  const double yStep = NiceStep(yHigh - yLow, 8);
  Painter painter(p, Padded(xLow, xHigh, xStep), Padded(yLow, yHigh, yStep));

  p.setPen(QPen(Qt::black));
  QFont title = font;
  title.setPixelSize(18);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRectF(0, 12, kWidth, 30), Qt::AlignCenter,
             QStringLiteral("公路交通噪声预测值随距离的变化"));
  p.setFont(font);
  painter.Axes(xStep, yStep);

  std::vector<LegendEntry> legend;
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    const Curve& curve = chart.curves[i];
    const QColor color = kPalette[i % std::size(kPalette)];
    const QPen dayPen(color, 2, Qt::SolidLine);
    const QPen nightPen(color, 2, Qt::DashLine);
    painter.Polyline(curve.distances, curve.day, dayPen);
    painter.Polyline(curve.distances, curve.night, nightPen);
    const QString id = QString::fromStdString(curve.scenario);
    legend.push_back({id + QStringLiteral(" 昼间"), dayPen});
    legend.push_back({id + QStringLiteral(" 夜间"), nightPen});
  }
  for (std::size_t i = 0; i < chart.limits.size(); ++i) {
    const Limit& limit = chart.limits[i];
    const QColor color = kLimitColours[std::min(i, std::size(kLimitColours) - 1)];
    const QPen dayPen(color, 1.5, Qt::DashDotLine);
    const QPen nightPen(color, 1.5, Qt::DotLine);
    painter.HorizontalLine(limit.day, dayPen);
    painter.HorizontalLine(limit.night, nightPen);
    legend.push_back({QStringLiteral("昼间限值 %1 dB").arg(limit.day), dayPen});
    legend.push_back({QStringLiteral("夜间限值 %1 dB").arg(limit.night), nightPen});
  }
  DrawLegend(p, legend);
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

Result<std::string> RenderChart(const Chart& chart, ImageFormat format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (format == ImageFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kWidth, kHeight));
    svg.setViewBox(QRect(0, 0, kWidth, kHeight));
    svg.setTitle(QStringLiteral("公路交通噪声预测值随距离的变化"));
    QPainter painter;
    if (!painter.begin(&svg)) return Error{{}, 0, 0, {}, "the chart could not be drawn as SVG"};
    Draw(painter, chart);
    painter.end();
  } else {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Draw(painter, chart);
    painter.end();
    if (!image.save(&buffer, "PNG")) return Error{{}, 0, 0, {}, "the chart could not be drawn as PNG"};
  }
  return buffer.data().toStdString();
}

}  // namespace talbrix::plot
