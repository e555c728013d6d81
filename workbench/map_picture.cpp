#include "talbrix/workbench/map_picture.h"

#include <algorithm>

#include "talbrix/model/run_prediction.h"

namespace talbrix::workbench {
namespace {

using assessment::PeriodOutcome;

plot::MapPanel PanelOf(const assessment::LevelMap& map, Period period,
                       std::span<const assessment::LevelPair> limits) {
  plot::MapPanel panel;
  panel.period = period == Period::Day ? "昼间" : "夜间";
  panel.grid.xs = map.xs;
  panel.grid.ys = map.ys;
  panel.grid.levels.reserve(map.points.size());
  for (const assessment::MapPoint& point : map.points) panel.grid.levels.push_back(point.Level(period));
  for (const assessment::LevelPair& limit : limits) {
    panel.contours.push_back(period == Period::Day ? limit.day : limit.night);
  }
  const bool any = std::any_of(panel.grid.levels.begin(), panel.grid.levels.end(),
                               [](const auto& level) { return level.has_value(); });
  if (!any) {
    const bool busy = std::any_of(map.points.begin(), map.points.end(), [&](const auto& point) {
      return point.Outcome(period) == PeriodOutcome::NoPrediction;
    });
    // The model's own words, as the tables' notes give them.
    const std::string_view prompt = period == Period::Day ? kBusyHourDayPrompt : kBusyHourNightPrompt;
    const std::string reason = map.failure ? map.failure->reason : std::string();
    if (busy) {
      panel.note = panel.period + "无预测值：" + std::string(prompt);
    } else if (map.failure && map.failure->status == RunStatus::Stopped) {
      panel.note = "计算中止：" + reason;
    } else {
      panel.note = "无法计算：" + reason;
    }
  }
  return panel;
}

// The road, its embankment, sources and barrier in the section's metres,
// and the area shown: the whole road and the receivers.
void SectionShapes(plot::NoiseMap& out, const MapSetup& setup) {
  const assessment::RoadCrossSection& road = setup.site.road;
  const double surface = road.roadHeight;
  const double source = road.roadHeight + road.sourceHeight;
  const double pad = std::max(1.0, 0.03 * (setup.grid.extent + road.farLane));
  double top = std::max(setup.grid.top, source);
  if (setup.site.barrier) top = std::max(top, surface + setup.site.barrier->height);
  out.low = {-road.farLane - pad, 0};
  out.high = {setup.grid.extent, top > 0 ? top : 1};
  out.shapes.push_back({plot::ShapeKind::Ground, {{out.low.x, 0}, {out.high.x, 0}}});
  if (surface > 0) {
    out.shapes.push_back({plot::ShapeKind::Embankment,
                          {{-road.farLane, 0}, {road.nearLane, 0}, {road.nearLane, surface},
                           {-road.farLane, surface}}});
  }
  out.shapes.push_back(
      {plot::ShapeKind::RoadSurface, {{-road.farLane, surface}, {road.nearLane, surface}}});
  out.shapes.push_back({plot::ShapeKind::Source, {{-road.farLane, source}, {road.nearLane, source}}});
  if (const auto& barrier = setup.site.barrier) {
    out.shapes.push_back({plot::ShapeKind::Barrier,
                          {{barrier->distance, 0}, {barrier->distance, surface + barrier->height}}});
  }
}

// The road section, its lanes and the barrier in the plan's metres, and the
// area shown: the grid's.
void PlanShapes(plot::NoiseMap& out, const MapSetup& setup) {
  const assessment::RoadCrossSection& road = setup.site.road;
  const double length = road.length.value_or(0);
  out.low = {-setup.grid.margin, -setup.grid.extent};
  out.high = {length + setup.grid.margin, setup.grid.extent};
  out.shapes.push_back({plot::ShapeKind::RoadArea,
                        {{0, -road.farLane}, {length, -road.farLane}, {length, road.nearLane},
                         {0, road.nearLane}}});
  for (const double lane : {road.nearLane, -road.farLane}) {
    out.shapes.push_back({plot::ShapeKind::LaneLine, {{0, lane}, {length, lane}}});
  }
  if (const auto& barrier = setup.site.barrier) {
    out.shapes.push_back(
        {plot::ShapeKind::Barrier, {{0, barrier->distance}, {length, barrier->distance}}});
  }
}

}  // namespace

plot::NoiseMap NoiseMapOf(const MapSetup& setup, const assessment::LevelMap& levels,
                          const std::string& scenario,
                          std::span<const assessment::LevelPair> limits) {
  plot::NoiseMap out;
  const bool section = setup.kind == assessment::MapKind::Section;
  out.kind = section ? plot::MapKind::Section : plot::MapKind::Plan;
  out.scenario = scenario;
  out.model = std::string(assessment::kMapModel);
  if (section) {
    SectionShapes(out, setup);
  } else {
    PlanShapes(out, setup);
  }
  for (const Period period : kPeriods) out.panels.push_back(PanelOf(levels, period, limits));
  return out;
}

}  // namespace talbrix::workbench
