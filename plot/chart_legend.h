#pragma once
// The legend of a chart of levels against distance: one entry per scenario
// (its day and night samples, its name wrapped, and why a period has no
// level) and one per limit pair, in one column right of the curves or in
// columns under them.

#include <QPen>
#include <QStringList>
#include <vector>

#include "talbrix/model/model_state.h"
#include "talbrix/plot/chart.h"

namespace talbrix::plot {

class Sheet;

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
  double columnWidth = 0;  // a column's samples and its widest line
  int columns = 1;
  double columnHeight = 0;  // the tallest column
  [[nodiscard]] double Width() const;
  [[nodiscard]] double Height() const;  // the key and the columns
};

// The legend of `chart` set in `points` pt, its names wrapped at
// `textWidth` points, poured into at most `columns` columns of about equal
// height.
Legend BuildLegend(const Chart& chart, int points, double textWidth, int columns);

// The most columns of `legend`'s width that `width` points hold (at least
// one).
int ColumnsWithin(const Legend& legend, double width);

// Draws `legend` with its top left corner at `origin`.
void DrawLegend(Sheet& sheet, const Legend& legend, QPointF origin);

}  // namespace talbrix::plot
