/*
 * Turns a position on a drawn map or chart into the text shown for it, and lists the receptor
 * marks drawn on a map. A point snaps to the nearest grid node or chart distance by binary search;
 * a map point then lists each panel's level at that node, and a chart point lists each curve's day
 * and night levels. Section maps place receptor floors by distance and height, while plan maps
 * place receptors by their position along the road and their distance.
 */
#include "talbrix/workbench/picture_reading.h"

#include <algorithm>
#include <cmath>

#include "talbrix/assessment/site.h"
#include "talbrix/model/numeric.h"
#include "talbrix/workbench/result_views.h"

namespace talbrix::workbench {
namespace {

QString Metres(double value) { return QString::fromStdString(assessment::MetresText(value)); }

// A missing level gives a fixed no-value text; a present one prints with one decimal and dB.
QString Level(const std::optional<double>& level) {
  return level ? QString::fromStdString(FormatFixed(*level, 1)) + QStringLiteral(" dB")
               : QStringLiteral("无预测值");
}

// The index of the value of `values` (ascending, not empty) nearest `x`.
std::size_t Nearest(const std::vector<double>& values, double x) {
  // lower_bound finds the first value not below x, and ties go to the lower neighbour: for
  // {0,10,20} and x = 15 the gaps are 5 and 5, so the result is index 1.
  const auto above = std::lower_bound(values.begin(), values.end(), x);
  if (above == values.begin()) return 0;
  if (above == values.end()) return values.size() - 1;
  const auto below = above - 1;
  return static_cast<std::size_t>((x - *below <= *above - x ? below : above) - values.begin());
}

}  // namespace

QString MapPointText(const plot::NoiseMap& map, QPointF at) {
  if (map.panels.empty()) return {};
  const plot::LevelGrid& grid = map.panels.front().grid;
  if (grid.xs.empty() || grid.ys.empty()) return {};
  // Half a step beyond the outermost points is still theirs.
  const double halfX = grid.xs.size() > 1 ? (grid.xs[1] - grid.xs[0]) / 2 : 0.5;
  const double halfY = grid.ys.size() > 1 ? (grid.ys[1] - grid.ys[0]) / 2 : 0.5;
  if (at.x() < grid.xs.front() - halfX || at.x() > grid.xs.back() + halfX ||
      at.y() < grid.ys.front() - halfY || at.y() > grid.ys.back() + halfY) {
    return {};
  }
  // The node is found in the first panel's grid and then looked up by the same column and row in
  // every panel.
  const std::size_t column = Nearest(grid.xs, at.x());
  const std::size_t row = Nearest(grid.ys, at.y());
  const double x = grid.xs[column], y = grid.ys[row];
  // On a plan map the sign of y chooses the side of the road: zero or more is the near-lane side,
  // and the distance shows without its sign.
  const QString where =
      map.kind == plot::MapKind::Section
          ? QStringLiteral("距道路中心线 %1、高出地面 %2").arg(Metres(x), Metres(y))
          : QStringLiteral("沿路 %1、距道路中心线 %2（%3）")
                .arg(Metres(x), Metres(std::fabs(y)),
                     y >= 0 ? QStringLiteral("近车道一侧") : QStringLiteral("远车道一侧"));
  QStringList levels;
  bool any = false;
  for (const plot::MapPanel& panel : map.panels) {
    const auto& level = panel.grid.At(column, row);
    any = any || level.has_value();
    levels.append(QString::fromStdString(panel.period) + QLatin1Char(' ') + Level(level));
  }
  // Inside the road no receiver stands: no level in any panel.
  if (!any && map.panels.front().note.empty()) return where + QStringLiteral("：道路范围内，无预测点");
  return where + QStringLiteral("：") + levels.join(QStringLiteral("，"));
}

QString ChartPointText(const plot::Chart& chart, double distance) {
  // Distances come from the first curve; the other curves are read at the same index.
  if (chart.curves.empty() || chart.curves.front().distances.empty()) return {};
  const std::vector<double>& distances = chart.curves.front().distances;
  const std::size_t i = Nearest(distances, distance);
  QStringList parts;
  for (const plot::Curve& curve : chart.curves) {
    // Curves with too few day values for this index are left out.
    if (i >= curve.day.size()) continue;
    parts.append(QString::fromStdString(curve.scenario) + QStringLiteral(" 昼间 ") +
                 Level(curve.day[i]) + QStringLiteral("、夜间 ") + Level(curve.night[i]));
  }
  return QStringLiteral("距道路中心线 %1：").arg(Metres(distances[i])) +
         parts.join(QStringLiteral("；"));
}

std::vector<PictureMark> ReceptorMarks(const ProjectInputs& inputs, const plot::NoiseMap& map) {
  std::vector<PictureMark> marks;
  // Without receptor inputs there are no marks.
  if (!inputs.receptors) return marks;
  for (const assessment::Receptor& r : inputs.receptors->receptors) {
    const QString name = QString::fromStdString(r.name);
    if (map.kind == plot::MapKind::Plan) {
      // A receptor without a position along the road is left off a plan map; the others sit at
      // (position, distance).
      if (!r.position) continue;
      marks.push_back({QPointF(*r.position, r.distance), name,
                       QStringLiteral("%1：沿路 %2，距道路中心线 %3")
                           .arg(name, Metres(*r.position), Metres(r.distance))});
      continue;
    }
    // On a section map each floor gets its own mark at (distance, floor height), with its floor
    // number only when one is given.
    for (std::size_t f = 0; f < r.floors.size(); ++f) {
      const assessment::ReceptorFloor& floor = r.floors[f];
      const QString which = floor.floor ? QStringLiteral(" 第 %1 层").arg(*floor.floor) : QString();
      // The name beside the lowest floor, which every section shows.
      marks.push_back({QPointF(r.distance, floor.height), f == 0 ? name : QString(),
                       QStringLiteral("%1%2：距道路中心线 %3，高出地面 %4")
                           .arg(name, which, Metres(r.distance), Metres(floor.height))});
    }
  }
  return marks;
}

}  // namespace talbrix::workbench
