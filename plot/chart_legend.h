#pragma once
// The legend of a chart of levels against distance: one entry per scenario
// (its day and night samples, its name wrapped, and why a period has no
// level) and one per limit pair, laid out right of the curves while they
// fit there, else across the page under them.

#include <QPainter>
#include <QPen>
#include <QStringList>
#include <vector>

#include "canvas.h"
#include "talbrix/model/model_state.h"
#include "talbrix/plot/chart.h"

namespace talbrix::plot {

// The pen of limit pair `index`'s line for `period`.
QPen LimitPen(std::size_t index, Period period);

struct LegendEntry {
  QStringList lines;  // the name, wrapped
  QStringList notes;  // greyed lines under it
  QPen day, night;
  int marker = -1;    // the scenario's marker; -1 for none
  bool hasDay = true, hasNight = true;
};

struct Legend {
  std::vector<LegendEntry> entries;
  int font = 8;
  double columnWidth = 0;
  int columns = 1;
  double height = 0;   // the key and the tallest column, points
  bool below = false;  // under the curves across the page, not right of them
};

// The legend of `chart` on `page`, for a space of `available` points from
// the top of the curves to the foot of the page: one column on the right
// when it fits (in 8 or 7 pt), else columns under the curves that leave
// them at least 40 % of that height (in 8, 7 or 6 pt), else 6 pt columns
// under a frame of that 40 %.
Legend PlanLegend(const Chart& chart, const Page& page, double available);

// Draws `legend` with its top left corner at `origin`.
void DrawLegend(QPainter& p, const Legend& legend, QPointF origin);

}  // namespace talbrix::plot
