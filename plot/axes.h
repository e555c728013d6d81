#pragma once
// The frame of a chart or a map: two axes in metres or decibels, the
// transformation from their values to the page, their ticks and titles.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

namespace talbrix::plot {

class Sheet;

struct Range {
  double low = 0;
  double high = 1;
};

// A "nice" step of 1, 2 or 5 × 10^k that gives about `ticks` intervals
// over `span` (> 0) (tables::NiceStep).
double NiceStep(double span, int ticks);

// The multiples of `step` within `range` (ends included), counted rather
// than summed so that no rounding error creeps in.
std::vector<double> Ticks(Range range, double step);

// A tick's label: the value with no more decimals than the step needs.
QString TickLabel(double value, double step);

// An axis: the range it shows and the step of its ticks.
struct Axis {
  Range range;
  double step = 1;
};

// The axis over `data` along a frame side `length` points long: the finest
// nice step, of at most `most` intervals, whose tick labels stand clear of
// each other (side by side for an axis `across`, one above another
// otherwise); `pad` widens the range to whole steps. The coarsest step
// when no step is clear.
Axis FitAxis(Range data, double length, bool across, int most, bool pad);

// An axis title broken into lines (joined by '\n') no longer than
// `length` points.
QString AxisTitle(const QString& text, double length);

// The room the y axis's tick labels and its (turned) title take left of a
// frame, and the x axis's below it, in points.
double RoomLeft(const Axis& y, const QString& yTitle);
double RoomBelow(const QString& xTitle);
// How far the y axis's labels at its ends reach above and below the frame.
double LabelOverhang();

// A rectangle of the page showing `x` across and `y` up.
class Frame {
 public:
  Frame(QRectF area, Range x, Range y) : area_(area), x_(x), y_(y) {}

  // The point of the page that shows (x, y).
  [[nodiscard]] QPointF At(double x, double y) const {
    return {area_.left() + (x - x_.low) / (x_.high - x_.low) * area_.width(),
            area_.bottom() - (y - y_.low) / (y_.high - y_.low) * area_.height()};
  }
  [[nodiscard]] const QRectF& Area() const { return area_; }
  [[nodiscard]] Range X() const { return x_; }
  [[nodiscard]] Range Y() const { return y_; }

  // Light grid lines at the ticks, under what the frame shows (painted
  // only: no text comes inside a frame but its labels).
  void DrawGrid(Sheet& sheet, double xStep, double yStep) const;
  // The frame's border, its ticks (outward) with their labels, and the
  // axis titles below (centred, kept on the page) and, turned, left of the
  // labels.
  void DrawAxes(Sheet& sheet, double xStep, double yStep, const QString& xTitle,
                const QString& yTitle) const;

 private:
  QRectF area_;
  Range x_, y_;
};

}  // namespace talbrix::plot
