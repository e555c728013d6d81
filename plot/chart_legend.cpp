/*
 * Builds and draws a chart's legend. BuildLegend turns each curve, then each limit pair, into a
 * LegendEntry holding wrapped text and pens. It sizes the columns from the widest line and finds
 * the least column height that fits the entries into the columns asked for. DrawLegend pours the
 * entries with the same rule as ColumnsFor, and EntryHeight is shared by measuring and drawing, so
 * the columns drawn match the ones computed. ColumnsWithin tells a caller how many columns of that
 * width a space holds.
 */
#include "chart_legend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "canvas.h"
#include "series_style.h"
#include "sheet.h"
#include "talbrix/tables/chart_look.h"

namespace talbrix::plot {
namespace {

constexpr double kSampleWidth = 20;  // a line sample, points
constexpr double kSampleGap = 4;     // between the day and the night sample
constexpr double kTextGap = 6;       // between the samples and the name
constexpr double kColumnGap = 10;    // between columns

// The limit lines keep to greys so that no scenario's colour is mistaken
// for a limit.

double SamplesWidth() { return 2 * kSampleWidth + kSampleGap + kTextGap; }

double LineHeight(int points) { return QFontMetricsF(PageFont(points)).height(); }

double EntryHeight(const LegendEntry& entry, double lineHeight) {
  // Each name or note line takes one line height, plus 3 points below the entry: two name lines
  // and one note at a 10-point line height give 3 × 10 + 3 = 33.
  return static_cast<double>(entry.lines.size() + entry.notes.size()) * lineHeight + 3;
}

// The height of the key above the columns: the title and the samples of
// day and night.
double KeyHeight(int points) { return 2 * LineHeight(points) + 2; }

// The key's samples and words: "——— 昼间   - - - 夜间".
double KeyWidth(int points) {
  const QFontMetricsF metrics(PageFont(points));
  // These are the advances DrawLegend makes across the key: a sample and 3 points before each
  // word, and 10 points after the first word.
  return 2 * (kSampleWidth + 3) + metrics.horizontalAdvance(QStringLiteral("昼间")) + 10 +
         metrics.horizontalAdvance(QStringLiteral("夜间"));
}

// Scenario entries come first, in curve order, each styled by its index. Limit entries follow.
// DrawLegend pours the entries in this order.
std::vector<LegendEntry> BuildEntries(const Chart& chart, int points, double width) {
  const QFont font = PageFont(points);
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
    // A period's sample is drawn only when the curve has at least one level in it. Limit entries
    // keep both samples.
    entry.hasDay = anyLevel(curve.day);
    entry.hasNight = anyLevel(curve.night);
    for (const auto& [period, note] : {std::pair{"昼间：", &curve.dayNote},
                                       std::pair{"夜间：", &curve.nightNote}}) {
      // An empty note adds nothing. The day note comes before the night note, each prefixed by its
      // period's word.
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

// How many columns the entries fill when each holds `height` points.
int ColumnsFor(const std::vector<LegendEntry>& entries, double lineHeight, double height) {
  int columns = 1;
  double column = 0;
  for (const LegendEntry& entry : entries) {
    const double h = EntryHeight(entry, lineHeight);
    // A new column starts when the entry would overflow, but never from an empty column, so an
    // entry taller than `height` gets a column to itself. With heights 33, 33 and 20 and a height
    // of 50, this gives 3 columns.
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
  // Entries never split, so the average may still need extra columns. The height is raised a point
  // at a time until it fits. For 30, 30 and 30 in two columns, 45 needs 3 columns; at 60 the pour
  // fits in 2.
  double height = std::max(tallest, total / columns);
  while (ColumnsFor(entries, lineHeight, height) > columns) height += 1;
  return height;
}

void DrawSample(Sheet& sheet, QPointF at, const QPen& pen, int marker) {
  sheet.Line(QPolygonF({at, at + QPointF(kSampleWidth, 0)}), pen);
  // A negative marker draws the line alone, as the key's samples do.
  if (marker < 0) return;
  const QPointF middle = at + QPointF(kSampleWidth / 2, 0);
  // The marker is centred on the sample in the pen's colour.
  sheet.Mark(MarkerBox(middle),
             [&](QPainter& p) { DrawMarker(p, middle, marker, pen.color()); });
}

// A line of text whose middle stands at `middle.y()`, from `middle.x()`.
void TextLine(Sheet& sheet, QPointF middle, const QString& text, int points,
              const QColor& colour = Qt::black) {
  const double height = LineHeight(points);
  sheet.Text(QRectF(middle.x(), middle.y() - height / 2, 1000, height),
             Qt::AlignLeft | Qt::AlignVCenter, text, PageFont(points), colour);
}

}  // namespace

QPen LimitPen(std::size_t index, Period period) {
  const tables::Rgb colour = tables::LimitColour(index);
  // Colour comes from the limit's index and dashes from the period.
  QPen pen(QColor(colour.red, colour.green, colour.blue), tables::kLimitLineWidth);
  const std::vector<double> dashes = tables::LimitDashes(period);
  pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
  return pen;
}

double Legend::Width() const {
  // n columns with n − 1 gaps between them: two 120-point columns give 250.
  return columns * columnWidth + (columns - 1) * kColumnGap;
}

double Legend::Height() const { return KeyHeight(font) + columnHeight; }

Legend BuildLegend(const Chart& chart, int points, double textWidth, int columns) {
  Legend legend;
  legend.font = points;
  legend.entries = BuildEntries(chart, points, textWidth);
  const QFontMetricsF metrics(PageFont(points));
  double widest = 0;
  for (const LegendEntry& entry : legend.entries) {
    for (const QStringList* lines : {&entry.lines, &entry.notes}) {
      for (const QString& line : *lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    }
  }
  // A column is never narrower than the key that stands above it.
  legend.columnWidth = std::max(SamplesWidth() + widest, KeyWidth(points));
  legend.columns = std::max(1, columns);
  legend.columnHeight = BalancedHeight(legend.entries, LineHeight(points), legend.columns);
  // Balancing may use fewer columns than asked, such as one entry with three asked. Keeping the
  // count ColumnsFor finds keeps Width() to what is drawn.
  legend.columns = std::min(legend.columns,
                            ColumnsFor(legend.entries, LineHeight(points), legend.columnHeight));
  return legend;
}

int ColumnsWithin(const Legend& legend, double width) {
  // n columns fit when n·w + (n − 1)·gap ≤ width, so n ≤ (width + gap)/(w + gap). A width of 250
  // with w = 120 gives 260/130 = 2.
  return std::max(1, static_cast<int>(std::floor((width + kColumnGap) /
                                                 (legend.columnWidth + kColumnGap))));
}

void DrawLegend(Sheet& sheet, const Legend& legend, QPointF origin) {
  const int points = legend.font;
  const double lineHeight = LineHeight(points);
  TextLine(sheet, QPointF(origin.x(), origin.y() + lineHeight / 2), QStringLiteral("图例"), points);
  // The key of the samples: solid by day, dashed by night.
  const double keyY = origin.y() + lineHeight * 1.5;
  // The key takes the night dash pattern but in black, so it shows no scenario's colour.
  QPen dashed = StyleOf(0).NightPen();
  dashed.setColor(Qt::black);
  const QFontMetricsF metrics(PageFont(points));
  double x = origin.x();
  for (const auto& [pen, text] : {std::pair{QPen(Qt::black, 1.2), QStringLiteral("昼间")},
                                  std::pair{dashed, QStringLiteral("夜间")}}) {
    DrawSample(sheet, QPointF(x, keyY), pen, -1);
    TextLine(sheet, QPointF(x + kSampleWidth + 3, keyY), text, points);
    x += kSampleWidth + 3 + metrics.horizontalAdvance(text) + 10;
  }

  const double top = origin.y() + KeyHeight(points);
  x = origin.x();
  double y = top;
  for (const LegendEntry& entry : legend.entries) {
    const double height = EntryHeight(entry, lineHeight);
    // This is ColumnsFor's rule at columnHeight, so entries break where the column count was
    // computed.
    if (y + height > top + legend.columnHeight && y > top) {
      x += legend.columnWidth + kColumnGap;
      y = top;
    }
    // Samples stand on the middle of the entry's first line.
    const QPointF sample(x, y + lineHeight / 2);
    if (entry.hasDay) DrawSample(sheet, sample, entry.day, entry.marker);
    if (entry.hasNight) {
      // The night sample keeps its slot even without a day sample, so night samples line up down
      // the column.
      DrawSample(sheet, sample + QPointF(kSampleWidth + kSampleGap, 0), entry.night, entry.marker);
    }
    const double textX = x + SamplesWidth();
    double line = y + lineHeight / 2;
    for (const QString& text : entry.lines) {
      TextLine(sheet, QPointF(textX, line), text, points);
      line += lineHeight;
    }
    for (const QString& text : entry.notes) {
      TextLine(sheet, QPointF(textX, line), text, points, QColor(110, 110, 110));
      line += lineHeight;
    }
    y += height;
  }
}

}  // namespace talbrix::plot
