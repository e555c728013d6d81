/*
 * Turns a site and a grid into the shapes and panels of a noise map. SiteMap draws the road,
 * lanes, embankment, sources and barrier either as a cross-section or as a plan, and sets the area
 * shown. PeriodPanel fills one period's panel from a run's level grid, with a contour per limit;
 * PeriodPanelBeforeRun gives the same panel with only its period name and contours. The title,
 * axis and subtitle functions give the map's text, and GeometryOf turns a filled panel into the
 * banded regions and contour lines to draw.
 */
#include "talbrix/tables/site_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "talbrix/model/run_prediction.h"
#include "talbrix/tables/noise_bands.h"

namespace talbrix::tables {
namespace {

// The road, its embankment, sources and barrier in the section's metres,
// and the area shown: the whole road and the receivers.
void SectionShapes(NoiseMap& out, const assessment::Site& site, const assessment::MapGrid& grid) {
  const assessment::RoadCrossSection& road = site.road;
  const double surface = road.roadHeight;
  const double source = road.roadHeight + road.sourceHeight;
  // Sets the margin left of the far lane to 3% of the span, at least 1 m; for example, an extent
  // of 200 m and a far lane at 5.25 m give 6.16 m.
  const double pad = std::max(1.0, 0.03 * (grid.extent + road.farLane));
  // The top must clear the grid, the source line and the barrier's top above ground.
  double top = std::max(grid.top, source);
  if (site.barrier) top = std::max(top, surface + site.barrier->height);
  out.low = {-road.farLane - pad, 0};
  // A zero or negative top would leave no height, so 1 m is used instead.
  out.high = {grid.extent, top > 0 ? top : 1};
  out.shapes.push_back({ShapeKind::Ground, {{out.low.x, 0}, {out.high.x, 0}}});
  // An embankment is drawn only when the road is raised above the ground.
  if (surface > 0) {
    out.shapes.push_back({ShapeKind::Embankment,
                          {{-road.farLane, 0}, {road.nearLane, 0}, {road.nearLane, surface},
                           {-road.farLane, surface}}});
  }
  out.shapes.push_back(
      {ShapeKind::RoadSurface, {{-road.farLane, surface}, {road.nearLane, surface}}});
  out.shapes.push_back({ShapeKind::Source, {{-road.farLane, source}, {road.nearLane, source}}});
  if (const auto& barrier = site.barrier) {
    out.shapes.push_back(
        {ShapeKind::Barrier,
         {{barrier->distance, 0}, {barrier->distance, surface + barrier->height}}});
  }
}

// The road section, its lanes and the barrier in the plan's metres, and the
// area shown: the grid's.
void PlanShapes(NoiseMap& out, const assessment::Site& site, const assessment::MapGrid& grid) {
  const assessment::RoadCrossSection& road = site.road;
  const double length = road.length.value_or(0);  // a plan's road always has one
  // The plan spans the road's length plus the grid margin along x, and the grid's extent on both
  // sides of the centre line along y, with the near lane at positive y.
  out.low = {-grid.margin, -grid.extent};
  out.high = {length + grid.margin, grid.extent};
  out.shapes.push_back({ShapeKind::RoadArea,
                        {{0, -road.farLane}, {length, -road.farLane}, {length, road.nearLane},
                         {0, road.nearLane}}});
  for (const double lane : {road.nearLane, -road.farLane}) {
    out.shapes.push_back({ShapeKind::LaneLine, {{0, lane}, {length, lane}}});
  }
  if (const auto& barrier = site.barrier) {
    out.shapes.push_back(
        {ShapeKind::Barrier, {{0, barrier->distance}, {length, barrier->distance}}});
  }
}

}  // namespace

NoiseMap SiteMap(assessment::MapKind kind, const assessment::Site& site,
                 const assessment::MapGrid& grid, std::string scenario) {
  NoiseMap out;
  const bool section = kind == assessment::MapKind::Section;
  out.kind = kind;
  out.scenario = std::move(scenario);
  out.model = std::string(assessment::kMapModel);
  if (section) {
    SectionShapes(out, site, grid);
  } else {
    PlanShapes(out, site, grid);
  }
  return out;
}

MapPanel PeriodPanelBeforeRun(Period period, std::span<const assessment::LevelPair> limits) {
  MapPanel panel;
  panel.period = period == Period::Day ? "昼间" : "夜间";
  for (const assessment::LevelPair& limit : limits) {
    panel.contours.push_back(period == Period::Day ? limit.day : limit.night);
  }
  return panel;
}

MapPanel PeriodPanel(const assessment::LevelMap& levels, Period period,
                     std::span<const assessment::LevelPair> limits) {
  MapPanel panel = PeriodPanelBeforeRun(period, limits);
  panel.grid.xs = levels.xs;
  panel.grid.ys = levels.ys;
  panel.grid.levels.reserve(levels.points.size());
  for (const assessment::MapPoint& point : levels.points) {
    panel.grid.levels.push_back(point.Level(period));
  }
  // A panel with any level is returned as it is; only an empty grid gets a note explaining why.
  const bool any = std::any_of(panel.grid.levels.begin(), panel.grid.levels.end(),
                               [](const auto& level) { return level.has_value(); });
  if (any) return panel;
  // A point without a prediction takes precedence over a failure as the reason.
  const bool busy = std::any_of(levels.points.begin(), levels.points.end(), [&](const auto& point) {
    return point.Outcome(period) == assessment::PeriodOutcome::NoPrediction;
  });
  // With no recorded failure the reason is empty, so the note is only the refused words.
  const std::string reason = levels.failure ? levels.failure->reason : std::string();
  if (busy) {
    panel.note = panel.period + "无预测值：" + assessment::NoPredictionStatement(period, true);
  } else if (levels.failure && levels.failure->status == RunStatus::Stopped) {
    panel.note = "计算中止：" + reason;
  } else {
    panel.note = "无法计算：" + reason;
  }
  return panel;
}

std::string MapTitle(const NoiseMap& map) {
  std::string periods;
  for (const MapPanel& panel : map.panels) periods += (periods.empty() ? "" : "、") + panel.period;
  return map.scenario + " " + periods +
         (map.kind == assessment::MapKind::Section ? " 公路交通噪声垂直断面等声级图"
                                                   : " 公路交通噪声平面等声级图");
}

std::string MapXTitle(assessment::MapKind kind) {
  return kind == assessment::MapKind::Section ? "距道路中心线距离（m）"
                                              : "沿道路距离（m，自路段起点）";
}

std::string MapYTitle(assessment::MapKind kind) {
  return kind == assessment::MapKind::Section ? "距地面高度（m）" : "距道路中心线（m）";
}

std::string MapSubtitle(const NoiseMap& map, double exaggeration) {
  std::string text = "预测模式：" + map.model;
  if (map.kind == assessment::MapKind::Plan) {
    text += "；上方为近侧车道一侧，下方为远侧车道一侧";
  } else if (std::abs(exaggeration - 1) > 0.05) {
    std::array<char, 32> times{};
    std::snprintf(times.data(), times.size(), "%.1f", exaggeration);
    text += "；竖向比例为水平比例的 " + std::string(times.data()) + " 倍";
  }
  return text;
}

PanelGeometry GeometryOf(const MapPanel& panel) {
  PanelGeometry geometry;
  // Takes one lower bound per noise band, in the bands' order, so each region covers levels at or
  // above that bound.
  std::array<double, kNoiseBands.size()> bounds{};
  for (std::size_t i = 0; i < bounds.size(); ++i) bounds[i] = kNoiseBands[i].low;
  geometry.regions = RegionsAtOrAbove(panel.grid, bounds);
  // Nothing reaches the bands above the last one with a region.
  while (!geometry.regions.empty() && geometry.regions.back().empty()) geometry.regions.pop_back();
  // Draws one set of contour lines per limit in the panel.
  for (const double level : panel.contours) {
    geometry.contours.push_back(ContourLines(panel.grid, level, Bound::Above));
  }
  return geometry;
}

}  // namespace talbrix::tables
