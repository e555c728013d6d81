#include "chart_legend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "series_style.h"

namespace talbrix::plot {
namespace {

constexpr double kSampleWidth = 20;  // a line sample, points
constexpr double kMargin = 8;

// The limit lines keep to greys so that no scenario's colour is mistaken
// for a limit.
const QColor kLimitColours[] = {QColor(0, 0, 0), QColor(90, 90, 90), QColor(150, 150, 150)};

double TextWidth(double columnWidth) { return columnWidth - 2 * kSampleWidth - 14; }

std::vector<LegendEntry> BuildEntries(const Chart& chart, int points, double columnWidth) {
  const QFont font = PageFont(points);
  const double width = TextWidth(columnWidth);
  const auto anyLevel = [](const std::vector<std::optional<double>>& levels) {
    return std::any_of(levels.begin(), levels.end(), [](const auto& l) { return l.has_value(); });
  };
  std::vector<LegendEntry> entries;
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    const Curve& curve = chart.curves[i];
    const SeriesStyle style = StyleOf(i);
    LegendEntry entry;
    entry.lines = WrapText(QString::fromStdString(curve.scenario), font, width);
    entry.day = style.DayPen();
    entry.night = style.NightPen();
    entry.marker = style.marker;
    entry.hasDay = anyLevel(curve.day);
    entry.hasNight = anyLevel(curve.night);
    for (const auto& [period, note] : {std::pair{"昼间：", &curve.dayNote},
                                       std::pair{"夜间：", &curve.nightNote}}) {
      if (!note->empty()) {
        entry.notes += WrapText(QString::fromUtf8(period) + QString::fromStdString(*note), font, width);
      }
    }
    entries.push_back(std::move(entry));
  }
  for (std::size_t i = 0; i < chart.limits.size(); ++i) {
    LegendEntry entry;
    entry.lines = WrapText(
        QStringLiteral("限值 %1/%2 dB").arg(chart.limits[i].day).arg(chart.limits[i].night), font,
        width);
    entry.day = LimitPen(i, Period::Day);
    entry.night = LimitPen(i, Period::Night);
    entries.push_back(std::move(entry));
  }
  return entries;
}

double EntryHeight(const LegendEntry& entry, double lineHeight) {
  return static_cast<double>(entry.lines.size() + entry.notes.size()) * lineHeight + 3;
}

double LineHeight(int points) { return QFontMetricsF(PageFont(points)).height(); }

// The height of the key above the columns: the title and the samples of
// day and night.
double KeyHeight(int points) { return 2 * LineHeight(points) + 2; }

// How many columns the entries fill when each holds `height` points.
int ColumnsFor(const std::vector<LegendEntry>& entries, double lineHeight, double height) {
  int columns = 1;
  double column = 0;
  for (const LegendEntry& entry : entries) {
    const double h = EntryHeight(entry, lineHeight);
    if (column + h > height && column > 0) {
      ++columns;
      column = 0;
    }
    column += h;
  }
  return columns;
}

// The least column height that pours the entries into `columns` columns.
double BalancedHeight(const std::vector<LegendEntry>& entries, double lineHeight, int columns) {
  double total = 0, tallest = 0;
  for (const LegendEntry& entry : entries) {
    total += EntryHeight(entry, lineHeight);
    tallest = std::max(tallest, EntryHeight(entry, lineHeight));
  }
  double height = std::max(tallest, total / columns);
  while (ColumnsFor(entries, lineHeight, height) > columns) height += 1;
  return height;
}

void DrawSample(QPainter& p, QPointF at, const QPen& pen, int marker) {
  p.setPen(pen);
  p.drawLine(at, at + QPointF(kSampleWidth, 0));
  if (marker >= 0) DrawMarker(p, at + QPointF(kSampleWidth / 2, 0), marker, pen.color());
}

// Text whose middle stands at `at.y()`.
void DrawMiddled(QPainter& p, QPointF at, const QString& text) {
  const QFontMetricsF metrics(p.font());
  p.drawText(QPointF(at.x(), at.y() + (metrics.ascent() - metrics.descent()) / 2), text);
}

}  // namespace

QPen LimitPen(std::size_t index, Period period) {
  const QColor colour = kLimitColours[std::min(index, std::size(kLimitColours) - 1)];
  QPen pen(colour, 1);
  pen.setDashPattern(period == Period::Day ? QList<qreal>{7, 2, 1.5, 2} : QList<qreal>{1.5, 2});
  return pen;
}

Legend PlanLegend(const Chart& chart, const Page& page, double available) {
  Legend legend;
  legend.columnWidth = std::clamp(page.width * 0.27, 100.0, 170.0);
  for (const int points : {8, 7}) {
    legend.entries = BuildEntries(chart, points, legend.columnWidth);
    const double room = available - KeyHeight(points);
    if (ColumnsFor(legend.entries, LineHeight(points), room) == 1) {
      legend.font = points;
      legend.height = available;
      return legend;
    }
  }
  legend.below = true;
  legend.columns = std::max(1, static_cast<int>((page.width - 2 * kMargin) / legend.columnWidth));
  for (const int points : {8, 7, 6}) {
    legend.font = points;
    legend.entries = BuildEntries(chart, points, legend.columnWidth);
    legend.height = KeyHeight(points) +
                    BalancedHeight(legend.entries, LineHeight(points), legend.columns);
    if (legend.height <= available * 0.6) break;
  }
  return legend;
}

void DrawLegend(QPainter& p, const Legend& legend, QPointF origin) {
  p.save();
  p.setFont(PageFont(legend.font));
  const double lineHeight = LineHeight(legend.font);
  p.setPen(Qt::black);
  DrawMiddled(p, QPointF(origin.x(), origin.y() + lineHeight / 2), QStringLiteral("图例"));
  // The key of the samples: solid by day, dashed by night.
  const double keyY = origin.y() + lineHeight * 1.5;
  QPen dashed = StyleOf(0).NightPen();
  dashed.setColor(Qt::black);
  double x = origin.x();
  for (const auto& [pen, text] : {std::pair{QPen(Qt::black, 1.2), QStringLiteral("昼间")},
                                  std::pair{dashed, QStringLiteral("夜间")}}) {
    DrawSample(p, QPointF(x, keyY), pen, -1);
    p.setPen(Qt::black);
    DrawMiddled(p, QPointF(x + kSampleWidth + 3, keyY), text);
    x += kSampleWidth + 3 + QFontMetricsF(p.font()).horizontalAdvance(text) + 10;
  }

  const double top = origin.y() + KeyHeight(legend.font);
  const double columnHeight = origin.y() + legend.height - top;
  x = origin.x();
  double y = top;
  for (const LegendEntry& entry : legend.entries) {
    const double height = EntryHeight(entry, lineHeight);
    if (y + height > top + columnHeight && y > top) {
      x += legend.columnWidth;
      y = top;
    }
    const QPointF sample(x, y + lineHeight / 2);
    if (entry.hasDay) DrawSample(p, sample, entry.day, entry.marker);
    if (entry.hasNight) {
      DrawSample(p, sample + QPointF(kSampleWidth + 4, 0), entry.night, entry.marker);
    }
    const double textX = x + 2 * kSampleWidth + 10;
    double line = y + lineHeight / 2;
    p.setPen(Qt::black);
    for (const QString& text : entry.lines) {
      DrawMiddled(p, QPointF(textX, line), text);
      line += lineHeight;
    }
    p.setPen(QColor(110, 110, 110));
    for (const QString& text : entry.notes) {
      DrawMiddled(p, QPointF(textX, line), text);
      line += lineHeight;
    }
    y += height;
  }
  p.restore();
}

}  // namespace talbrix::plot
