#include "talbrix/assessment/noise_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "talbrix/assessment/work_pool.h"
#include "site_run.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// The finest step a map takes: it keeps the multiples k · step of any
// coordinate a site may have within whole numbers a long holds exactly.
constexpr double kMinStep = 0.01;

Error GridError(std::string_view quantity, std::string what) {
  return Error{std::string(quantity), 0, 0, {}, std::move(what)};
}

// `value` as FormatDouble writes it, read back: the coordinate a reader of
// the map's grid file gets.
double Placed(double value) {
  const std::string text = FormatDouble(value);
  double placed = value;
  DecimalFromChars(text.data(), text.data() + text.size(), placed);
  return placed;
}

// The placed multiples k · step of `step` from `low` (beyond it when
// `beyond`, else from it on) up to `high`, ascending.
std::vector<double> Multiples(double low, bool beyond, double high, double step) {
  const auto after = [&](double x) { return beyond ? x > low : x >= low; };
  auto k = static_cast<long>(std::floor(low / step));
  while (!after(Placed(static_cast<double>(k) * step))) ++k;
  while (after(Placed(static_cast<double>(k - 1) * step))) --k;
  std::vector<double> values;
  for (;; ++k) {
    const double x = Placed(static_cast<double>(k) * step);
    if (x > high) break;
    values.push_back(x);
  }
  return values;
}

// About how many multiples of `step` lie in [low, high]; an overestimate
// by at most two, computed before any is placed.
double CountIn(double low, double high, double step) {
  return high < low ? 0 : std::floor((high - low) / step) + 2;
}

// About `points` points at a step of `step` metres: refused beyond
// kMaxMapPoints.
Status CheckPointCount(double points, double step) {
  if (points <= static_cast<double>(kMaxMapPoints)) return {};
  return GridError("step", Tr("map", "a step of %1 gives about %2 points; a map may have at "
                                     "most %3 points")
                               .Arg(MetresText(step))
                               .Arg(FormatDouble(points))
                               .Arg(std::to_string(kMaxMapPoints)));
}

Status CheckSectionGrid(const Site& site, const MapGrid& grid) {
  const double inner = site.barrier ? site.barrier->distance : site.road.nearLane;
  if (!(grid.extent > inner)) {
    return GridError("extent",
                     (site.barrier ? Tr("map", "the map's extent must reach beyond the barrier (%1 "
                                               "from the road centre line); got %2")
                                   : Tr("map", "the map's extent must reach beyond the near lane's "
                                               "centre line (%1 from the road centre line); got %2"))
                         .Arg(MetresText(inner))
                         .Arg(FormatDouble(grid.extent)));
  }
  if (Status s = CheckSiteLength("top", Tr("map", "the map's top").Str(), grid.top, 0, false);
      !s) {
    return s;
  }
  const double points = CountIn(site.road.nearLane, grid.extent, grid.step) *
                        CountIn(0, grid.top, grid.step);
  return CheckPointCount(points, grid.step);
}

Status CheckPlanGrid(const Site& site, const MapGrid& grid) {
  const double lanes = std::max(site.road.nearLane, site.road.farLane);
  const double inner = site.barrier ? std::max(lanes, site.barrier->distance) : lanes;
  if (!(grid.extent > inner)) {
    return GridError("extent",
                     (site.barrier ? Tr("map", "the map's extent must reach beyond both lanes' "
                                               "centre lines and the barrier (%1 from the road "
                                               "centre line); got %2")
                                   : Tr("map", "the map's extent must reach beyond both lanes' "
                                               "centre lines (%1 from the road centre line); got "
                                               "%2"))
                         .Arg(MetresText(inner))
                         .Arg(FormatDouble(grid.extent)));
  }
  if (Status s =
          CheckSiteLength("margin", Tr("map", "the map's margin").Str(), grid.margin, 0, false);
      !s) {
    return s;
  }
  if (Status s = CheckSiteLength("height", Tr("map", "the receivers' height").Str(),
                                 grid.height, 0, false);
      !s) {
    return s;
  }
  const std::string_view roadLength =
      kSiteQuantityFacts[static_cast<std::size_t>(SiteQuantity::RoadLength)].column;
  if (!site.road.length) {
    return GridError(roadLength, Tr("map", "a plan needs the road section's length"));
  }
  // Its receivers stand from the margin before the start to the margin
  // after the end: positions along the road, which have their bounds. The
  // length and the margin put them there, not a position of their own.
  if (*site.road.length + grid.margin > kMaxSiteLength) {
    return GridError(roadLength,
                     Tr("map", "a plan of a road %1 long with a margin of %2 reaches %3 along "
                               "the road; positions along it go up to %4")
                         .Arg(MetresText(*site.road.length))
                         .Arg(MetresText(grid.margin))
                         .Arg(MetresText(*site.road.length + grid.margin))
                         .Arg(MetresText(kMaxSiteLength)));
  }
  const double points = CountIn(-grid.margin, *site.road.length + grid.margin, grid.step) *
                        CountIn(-grid.extent, grid.extent, grid.step);
  return CheckPointCount(points, grid.step);
}

// What a completed, stopped or refused run gives a map's point: the
// outcomes as PointResult judges them.
MapPoint PointOf(const RunResult& run) {
  PointResult judged;
  judged.status = run.status;
  judged.dayPredicted = run.dayPredicted;
  judged.nightPredicted = run.nightPredicted;
  MapPoint point;
  point.receiver = true;
  point.day = judged.Outcome(Period::Day);
  point.night = judged.Outcome(Period::Night);
  point.dayLevel = run.state.zlaeq;
  point.nightLevel = run.state.ylaeq;
  return point;
}

using Placement = std::function<std::optional<PlacedReceiver>(double x, double y)>;

// Runs the receivers of row `r`, noting the first that failed.
void RunRow(detail::ScenarioRunner& runner, LevelMap& map, std::size_t r, const Placement& place,
            std::optional<MapFailure>& failure) {
  const std::size_t columns = map.xs.size();
  for (std::size_t c = 0; c < columns; ++c) {
    const std::optional<PlacedReceiver> placed = place(map.xs[c], map.ys[r]);
    if (!placed) continue;  // inside the road
    // RunAtReceiver's run, without its check: CheckMap has checked the
    // receivers at the grid's extremes, and with them every one between.
    const RunResult run = runner.Run(detail::DeriveCheckedInputs(placed->site, placed->receiver));
    map.points[r * columns + c] = PointOf(run);
    if (run.status != RunStatus::Completed && !failure) {
      failure = MapFailure{map.xs[c], map.ys[r], run.status, detail::RunReason(run)};
    }
  }
}

// Runs the receiver `place` gives at every point of `map`'s grid.
void RunGrid(const Scenario& scenario, LevelMap& map, const Placement& place) {
  map.points.assign(map.xs.size() * map.ys.size(), MapPoint{});
  std::vector<std::optional<MapFailure>> failures(map.ys.size());
  // The rows are independent runs on fresh states: share them out among
  // the processor's cores.
  ShareOut(map.ys.size(), 2, [&](std::size_t begin, std::size_t end) {
    detail::ScenarioRunner runner(scenario);
    for (std::size_t r = begin; r < end; ++r) {
      RunRow(runner, map, r, place, failures[r]);
    }
  });
  for (auto& failure : failures) {
    if (failure) {
      map.failure = std::move(failure);
      break;
    }
  }
}

}  // namespace

std::optional<double> MapPoint::Level(Period period) const {
  if (Outcome(period) != PeriodOutcome::Level) return std::nullopt;
  return period == Period::Day ? dayLevel : nightLevel;
}

PlacedReceiver SectionReceiver(const Site& site, std::optional<double> position, double distance,
                               double height) {
  PlacedReceiver placed{site, Receiver{distance, height, position}};
  if (site.barrier && !(distance > site.barrier->distance)) placed.site.barrier.reset();
  return placed;
}

std::optional<PlacedReceiver> PlanReceiver(const Site& site, double along, double across,
                                           double height) {
  const RoadCrossSection& road = site.road;
  if (across > road.nearLane) {
    return SectionReceiver(site, along, across, height);
  }
  if (-across > road.farLane) {
    Site swapped = site;
    std::swap(swapped.road.nearLane, swapped.road.farLane);
    swapped.barrier.reset();
    return PlacedReceiver{swapped, Receiver{-across, height, along}};
  }
  return std::nullopt;
}

Status CheckMap(MapKind kind, const Site& site, std::optional<double> position,
                const MapGrid& grid) {
  if (!std::isfinite(grid.step) || grid.step < kMinStep || grid.step > kMaxSiteLength) {
    return GridError("step", Tr("map", "the map's step must be from %1 to %2; got %3")
                                 .Arg(MetresText(kMinStep))
                                 .Arg(MetresText(kMaxSiteLength))
                                 .Arg(FormatDouble(grid.step)));
  }
  if (Status s =
          CheckSiteLength("extent", Tr("map", "the map's extent").Str(), grid.extent, 0, true);
      !s) {
    return s;
  }
  if (kind == MapKind::Plan) {
    if (Status s = CheckPlanGrid(site, grid); !s) return s;
    // The receivers farthest from the road at either end of the grid: the
    // far side's see the lanes swapped.
    Site swapped{site.road, std::nullopt};
    std::swap(swapped.road.nearLane, swapped.road.farLane);
    for (const double along : {-grid.margin, *site.road.length + grid.margin}) {
      if (Status s = CheckSite(site, Receiver{grid.extent, grid.height, along}); !s) return s;
      if (Status s = CheckSite(swapped, Receiver{grid.extent, grid.height, along}); !s) return s;
    }
    return {};
  }
  if (Status s = CheckSectionGrid(site, grid); !s) return s;
  return CheckSite(site, Receiver{grid.extent, grid.top, position});
}

Result<LevelMap> ComputeSection(const Scenario& scenario, const Site& site,
                                std::optional<double> position, const MapGrid& grid) {
  if (Status s = CheckMap(MapKind::Section, site, position, grid); !s) return s.error();
  LevelMap map;
  map.kind = MapKind::Section;
  map.xs = Multiples(site.road.nearLane, true, grid.extent, grid.step);
  map.ys = Multiples(0, false, grid.top, grid.step);
  if (map.xs.empty()) {
    return GridError("step", Tr("map", "no multiple of the step (%1) lies beyond the near lane's "
                                       "centre line and within the extent")
                                 .Arg(MetresText(grid.step)));
  }
  RunGrid(scenario, map, [&](double distance, double height) {
    return std::optional<PlacedReceiver>(SectionReceiver(site, position, distance, height));
  });
  return map;
}

Result<LevelMap> ComputePlan(const Scenario& scenario, const Site& site, const MapGrid& grid) {
  if (Status s = CheckMap(MapKind::Plan, site, std::nullopt, grid); !s) return s.error();
  LevelMap map;
  map.kind = MapKind::Plan;
  map.xs = Multiples(-grid.margin, false, *site.road.length + grid.margin, grid.step);
  map.ys = Multiples(-grid.extent, false, grid.extent, grid.step);
  RunGrid(scenario, map, [&](double along, double across) {
    return PlanReceiver(site, along, across, grid.height);
  });
  return map;
}

Result<LevelMap> ComputeMap(MapKind kind, const Scenario& scenario, const Site& site,
                            std::optional<double> position, const MapGrid& grid) {
  return kind == MapKind::Section ? ComputeSection(scenario, site, position, grid)
                                  : ComputePlan(scenario, site, grid);
}

}  // namespace talbrix::assessment
