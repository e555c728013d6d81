/*
 * Builds a noise map's legend and lays it out in columns. Entries pairs each item's text with a
 * callback that paints its sample. The items are the bands from the top one down, the contour line
 * when any panel has contours, each shape kind present in a fixed order, and the blank.
 * DrawMapLegend stacks the entries below a heading and starts a new column when the next entry
 * would pass columnHeight. Each swatch goes to the sheet as a mark and each text as text.
 * MapLegendSize measures by drawing into a painterless scratch sheet and reading back what that
 * sheet recorded.
 */
#include "map_legend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "canvas.h"
#include "map_shapes.h"
#include "sheet.h"

namespace talbrix::plot {
namespace {

constexpr double kSwatchWidth = 16;
constexpr double kTextGap = 5;
constexpr double kTextWidth = 80;   // where an entry's words wrap, points
constexpr double kColumnGap = 10;   // between columns
constexpr double kGroupGap = 6;     // between the bands and the rest

using Sample = std::function<void(QPainter&, const QRectF&)>;

struct Entry {
  QString text;  // wrapped
  Sample sample;
  // It starts a group: the first entry after the bands.
  bool groupStart = false;  // a gap above it, in its column
};

// The entries of the legend of `map`: the bands, the loudest on top as
// levels rise up a scale; the contours; the shapes shown; the blank.
std::vector<Entry> Entries(const NoiseMap& map, const QFont& font) {
  const QPen edge(QColor(60, 60, 60), 0.3);
  const auto wrapped = [&font](const QString& text) {
    return WrapText(text, font, kTextWidth).join(QChar('\n'));
  };
  std::vector<Entry> entries;
  // Band labels are not wrapped, and no band starts a group, so the bands stand together with no
  // gaps.
  for (auto band = kNoiseBands.rbegin(); band != kNoiseBands.rend(); ++band) {
    const QColor colour(band->red, band->green, band->blue);
    entries.push_back(
        {QString::fromUtf8(band->label.data(), static_cast<qsizetype>(band->label.size())),
         [edge, colour](QPainter& p, const QRectF& box) {
           p.setPen(edge);
           p.setBrush(colour);
           p.drawRect(box);
         }});
  }
  // Only the first entry added after the bands gets groupStart. That entry is the contour line if
  // there is one, otherwise the first shape or the blank.
  bool first = true;
  const auto add = [&](const QString& text, Sample sample) {
    entries.push_back({wrapped(text), std::move(sample), first});
    first = false;
  };
  // The contour entry is listed only when some panel has at least one contour level.
  const bool contours = std::any_of(map.panels.begin(), map.panels.end(),
                                    [](const MapPanel& panel) { return !panel.contours.empty(); });
  if (contours) {
    add(QStringLiteral("限值等声级线（标注其声级；等于限值计为达标）"),
        [](QPainter& p, const QRectF& box) {
          p.setPen(QPen(Qt::black, 0.9));
          p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        });
  }
  constexpr std::array kOrder = {ShapeKind::RoadArea,    ShapeKind::LaneLine, ShapeKind::Embankment,
                                 ShapeKind::RoadSurface, ShapeKind::Source,   ShapeKind::Ground,
                                 ShapeKind::Barrier};
  // Each kind is listed once, however many shapes of it the map has, and only if at least one is
  // present.
  for (const ShapeKind kind : kOrder) {
    const bool shown = std::any_of(map.shapes.begin(), map.shapes.end(),
                                   [kind](const MapShape& shape) { return shape.kind == kind; });
    if (shown) {
      add(ShapeLabel(kind), [kind](QPainter& p, const QRectF& box) { DrawShapeSample(p, kind, box); });
    }
  }
  // The blank entry is always added, even when no contour or shape precedes it. In that case it
  // starts the group.
  add(QStringLiteral("空白：无预测点或无预测值"), [edge](QPainter& p, const QRectF& box) {
    p.setPen(edge);
    p.setBrush(Qt::white);
    p.drawRect(box);
  });
  return entries;
}

double EntryHeight(const Entry& entry, const QFont& font) {
  const double line = QFontMetricsF(font).height();
  // The text is measured in a 1000-point box, so the height is not cut off.
  const QRectF box = Sheet::TextBox(QRectF(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop,
                                    entry.text, font);
  // The entry is at least one line high, so its swatch fits. One point is added as spacing below
  // it.
  return std::max(line, box.height()) + 1;
}

}  // namespace

QSizeF MapLegendSize(const NoiseMap& map, int points, double columnHeight) {
  // The scratch sheet has no painter, so nothing is painted; only the layout is recorded. The page
  // is large, so the legend never meets its edges.
  Sheet scratch(Page{100000, 100000, false}, nullptr);
  DrawMapLegend(scratch, map, QPointF(0, 0), points, columnHeight);
  double right = 0, bottom = 0;
  for (const PlacedText& text : scratch.Layout().texts) {
    right = std::max(right, text.box.Right());
    bottom = std::max(bottom, text.box.Bottom());
  }
  // The right edge comes from the texts alone, since each swatch stands left of its text.
  for (const PageRect& mark : scratch.Layout().marks) bottom = std::max(bottom, mark.Bottom());
  return {right, bottom};
}

void DrawMapLegend(Sheet& sheet, const NoiseMap& map, QPointF origin, int points,
                   double columnHeight) {
  const QFont font = PageFont(points);
  const QRectF heading = sheet.Text(QRectF(origin, QSizeF(1000, 1000)),
                                    Qt::AlignLeft | Qt::AlignTop, QStringLiteral("声级（dB）"),
                                    PageFont(points, true));
  const double top = heading.bottom() + 3;
  const double line = QFontMetricsF(font).height();
  double x = origin.x(), y = top, widest = 0;
  for (const Entry& entry : Entries(map, font)) {
    const double height = EntryHeight(entry, font);
    // A group's gap is dropped at the top of a column.
    const double gap = entry.groupStart && y > top ? kGroupGap : 0;
    // A new column starts only if the current one already holds something, so an entry taller than
    // columnHeight still takes a column of its own. For example, with top 20, columnHeight 40, y =
    // 50 and height 12, 62 > 60, so the entry moves to a new column.
    if (y + gap + height > top + columnHeight && y > top) {
      x += widest + kColumnGap;
      y = top;
      widest = 0;
    } else {
      y += gap;
    }
    // The swatch is one line high less a point, inset half a point, in line with the text's first
    // line.
    const QRectF swatch(x, y + 0.5, kSwatchWidth, line - 1);
    sheet.Mark(swatch, [&](QPainter& p) { entry.sample(p, swatch); });
    const QRectF text = sheet.Text(QRectF(x + kSwatchWidth + kTextGap, y, 1000, 1000),
                                   Qt::AlignLeft | Qt::AlignTop, entry.text, font);
    // Width is measured from the column's left edge, so the next column starts kColumnGap after
    // its widest text.
    widest = std::max(widest, text.right() - x);
    y += height;
  }
}

}  // namespace talbrix::plot
