#pragma once
// The frame of a chart or a map: two axes in metres or decibels, the
// transformation from their values to the page, and their ticks.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

namespace talbrix::plot {

struct Range {
  double low = 0;
  double high = 1;
};

// A "nice" step of 1, 2 or 5 × 10^k that gives about `ticks` intervals
// over `span` (> 0).
double NiceStep(double span, int ticks);

// `range` widened to whole multiples of `step`.
Range Padded(Range range, double step);

// The multiples of `step` within `range` (ends included), counted rather
// than summed so that no rounding error creeps in.
std::vector<double> Ticks(Range range, double step);

// A tick's label: the value with no more decimals than the step needs.
QString TickLabel(double value, double step);

// The room the y axis's tick labels and title take left of a frame, and
// the x axis's below it, in points.
double RoomLeft(Range y, double yStep);
double RoomBelow();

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

  // Light grid lines at the ticks, under what the frame shows.
  void DrawGrid(QPainter& p, double xStep, double yStep) const;
  // The frame's border, its ticks (outward) with their labels, and the
  // axis titles below and (turned) to the left of the labels.
  void DrawAxes(QPainter& p, double xStep, double yStep, const QString& xTitle,
                const QString& yTitle) const;

 private:
  QRectF area_;
  Range x_, y_;
};

}  // namespace talbrix::plot
