#pragma once
// How the curves of one scenario are drawn: its colour and marker, and the
// dash pattern of its night curve. Ten colours, and a new marker and night
// dash pattern for each further ten scenarios, keep 50 scenarios apart.

#include <QColor>
#include <QPainter>
#include <QPen>
#include <cstddef>

namespace talbrix::plot {

struct SeriesStyle {
  QColor colour;
  int marker = 0;       // 0 circle, 1 square, 2 triangle, 3 diamond, 4 triangle down
  int nightDashes = 0;  // which dash pattern the night curve takes

  [[nodiscard]] QPen DayPen() const;
  [[nodiscard]] QPen NightPen() const;
};

// The style of the scenario at `index` (from 0) of a chart.
SeriesStyle StyleOf(std::size_t index);

// Draws marker `marker` centred at `at`, filled with `colour`.
void DrawMarker(QPainter& p, QPointF at, int marker, const QColor& colour);

// The box any marker centred at `at` stays within.
QRectF MarkerBox(QPointF at);

}  // namespace talbrix::plot
