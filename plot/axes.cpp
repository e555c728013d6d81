/*
 * Fits axes to a side of a frame, measures the room their labels and titles take, and draws them
 * onto a Sheet. FitAxis tries tables::AxisChoices in order until tick labels clear each other.
 * RoomLeft and RoomBelow use the same offsets DrawAxes draws at, so a frame placed by them leaves
 * its labels on the page. DrawGrid goes under the curves and DrawAxes over them, and all text goes
 * through Sheet::Text so that a pass without a painter still records where it would stand.
 */
#include "axes.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "talbrix/tables/chart_look.h"
#include "sheet.h"

namespace talbrix::plot {

namespace {
// Used both in measuring the room around a frame and in drawing, so the two agree.
constexpr double kTickLength = 3;  // points
constexpr int kTickFont = 8;
constexpr int kTitleFont = 9;
// The least room between neighbouring tick labels, points.
constexpr double kLabelGapAcross = 6;
// Vertical counterpart of kLabelGapAcross, for labels stacked one above another.
constexpr double kLabelGapUp = 2;

// The x axis's labels stand below the reach of the y axis's lowest one, so
// that the two never meet at the frame's corner.
double XLabelDrop() {
  // Half a label height below the frame clears a y label centred on the lowest tick; the tick plus
  // one point is the floor when the font is small.
  return std::max(kTickLength + 1, QFontMetricsF(PageFont(kTickFont)).height() / 2 + 0.5);
}

// Zero when the axis has no ticks.
double WidestLabel(const Axis& axis) {
  const QFontMetricsF metrics(PageFont(kTickFont));
  double widest = 0;
  for (const double tick : Ticks(axis.range, axis.step)) {
    widest = std::max(widest, metrics.horizontalAdvance(TickLabel(tick, axis.step)));
  }
  return widest;
}

// The width and height `text` takes in `font`, its lines one under another.
QSizeF TextSize(const QString& text, const QFont& font) {
  // The 10000-point box is large enough that the text is not wrapped further, so the size reflects
  // only its own line breaks.
  return Sheet::TextBox(QRectF(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text, font)
      .size();
}

}  // namespace

double NiceStep(double span, int ticks) { return tables::NiceStep(span, ticks); }

std::vector<double> Ticks(Range range, double step) {
  return tables::Ticks(range.low, range.high, step);
}

QString TickLabel(double value, double step) {
  return QString::fromStdString(tables::TickLabel(value, step));
}

// When no choice is clear, the last one tried is returned; with no choices at all it is the
// default Axis, range 0 to 1 with step 1.
Axis FitAxis(Range data, double length, bool across, int most, bool pad) {
  const double labelHeight = QFontMetricsF(PageFont(kTickFont)).height();
  Axis axis;
  for (const tables::AxisChoice& choice : tables::AxisChoices(data.low, data.high, most, pad)) {
    axis = {{choice.low, choice.high}, choice.step};
    // Points between neighbouring ticks, for example a side 200 points long showing 0 to 100 in
    // steps of 10 gives 20. An across label 12 points wide needs 12 + 6 = 18, so that step is
    // accepted.
    const double spacing = length * axis.step / (axis.range.high - axis.range.low);
    const double needed =
        across ? WidestLabel(axis) + kLabelGapAcross : labelHeight + kLabelGapUp;
    if (spacing >= needed) return axis;
  }
  return axis;
}

QString AxisTitle(const QString& text, double length) {
  // The floor of one point keeps the wrap width positive for a degenerate side.
  return WrapText(text, PageFont(kTitleFont), std::max(length, 1.0)).join(QChar('\n'));
}

double RoomLeft(const Axis& y, const QString& yTitle) {
  // The title's height is taken because it is drawn turned, and this sum mirrors the y title's
  // position in DrawAxes plus 2 points of margin.
  return kTickLength + 5 + WidestLabel(y) + TextSize(yTitle, PageFont(kTitleFont)).height() + 2;
}

double RoomBelow(const QString& xTitle) {
  // Mirrors DrawAxes: the x labels start at XLabelDrop, and the title at XLabelDrop + 2 + label
  // height.
  return XLabelDrop() + 2 + QFontMetricsF(PageFont(kTickFont)).height() +
         TextSize(xTitle, PageFont(kTitleFont)).height() + 2;
}

double LabelOverhang() { return QFontMetricsF(PageFont(kTickFont)).height() / 2; }

void Frame::DrawGrid(Sheet& sheet, double xStep, double yStep) const {
  QPainter* p = sheet.Painter();
  // A sheet built for layout only has no painter, and the grid has no text to record.
  if (p == nullptr) return;
  p->save();
  p->setPen(QPen(QColor(225, 225, 225), 0.5));
  for (const double x : Ticks(x_, xStep)) p->drawLine(At(x, y_.low), At(x, y_.high));
  for (const double y : Ticks(y_, yStep)) p->drawLine(At(x_.low, y), At(x_.high, y));
  p->restore();
}

void Frame::DrawAxes(Sheet& sheet, double xStep, double yStep, const QString& xTitle,
                     const QString& yTitle) const {
  // Ticks are painted only with a painter, but the labels below are always passed to the sheet so
  // their boxes count in the layout.
  sheet.Frame(area_);
  const QFont tickFont = PageFont(kTickFont);
  const double labelHeight = QFontMetricsF(tickFont).height();
  QPainter* p = sheet.Painter();
  if (p != nullptr) {
    p->save();
    p->setPen(QPen(Qt::black, 0.75));
    for (const double x : Ticks(x_, xStep)) {
      p->drawLine(At(x, y_.low), At(x, y_.low) + QPointF(0, kTickLength));
    }
    for (const double y : Ticks(y_, yStep)) {
      p->drawLine(At(x_.low, y), At(x_.low, y) - QPointF(kTickLength, 0));
    }
    p->restore();
  }
  for (const double x : Ticks(x_, xStep)) {
    const QPointF at = At(x, y_.low);
    // A 200-point box centred on the tick lets the label centre itself.
    sheet.Text(QRectF(at.x() - 100, at.y() + XLabelDrop(), 200, labelHeight),
               Qt::AlignHCenter | Qt::AlignTop, TickLabel(x, xStep), tickFont);
  }
  double widest = 0;
  for (const double y : Ticks(y_, yStep)) {
    const QPointF at = At(x_.low, y);
    // The box ends kTickLength + 2 left of the frame, and the widest returned box sets where the
    // turned y title goes.
    const QRectF box = sheet.Text(
        QRectF(at.x() - kTickLength - 2 - 200, at.y() - labelHeight / 2, 200, labelHeight),
        Qt::AlignRight | Qt::AlignVCenter, TickLabel(y, yStep), tickFont);
    widest = std::max(widest, box.width());
  }
  const QFont titleFont = PageFont(kTitleFont);
  // The x title centred under the frame, moved along to stay on the page.
  const QSizeF xSize = TextSize(xTitle, titleFont);
  const double margin = 2;
  const double centred = area_.center().x() - xSize.width() / 2;
  // The inner max keeps the upper bound at or above the margin when the title is wider than the
  // page. For example, on a 400-point page a 100-point title's left stays within 2 to 298.
  const double left = std::clamp(centred, margin,
                                 std::max(margin, sheet.PageSize().width - margin - xSize.width()));
  sheet.Text(QRectF(left, area_.bottom() + XLabelDrop() + 2 + labelHeight, xSize.width(),
                    xSize.height()),
             Qt::AlignHCenter | Qt::AlignTop, xTitle, titleFont);
  // Turned text runs up, so its height is its extent across the page.
  const double yTitleWidth = TextSize(yTitle, titleFont).height();
  sheet.TurnedText(QPointF(area_.left() - kTickLength - 5 - widest - yTitleWidth / 2,
                           area_.center().y()),
                   yTitle, titleFont);
}

}  // namespace talbrix::plot
