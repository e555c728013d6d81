#pragma once
// Noise maps: a regular grid of receivers beside a road, every one run
// through RunAtReceiver exactly as a receptor table's row is. A vertical
// section stands across the road: distances from just beyond the near lane
// out to the extent, heights from the ground up. A plan lies over a road
// section of finite length at one receiver height: positions along the
// road from a margin before its start to a margin after its end, and on
// both sides of the road out to the extent (the far side's receivers see
// the lanes swapped).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

// The model every level of a map comes from, as a map's title names it.
inline constexpr std::string_view kMapModel = "JTG B03-2006 公路交通噪声预测模式";

inline constexpr double kDefaultMapExtent = 200;    // m from the road centre line
inline constexpr double kDefaultSectionTop = 30;    // m above the ground
inline constexpr double kDefaultSectionStep = 0.5;  // m
inline constexpr double kDefaultPlanStep = 5;       // m
inline constexpr double kDefaultPlanMargin = 100;   // m before and after the road
inline constexpr double kDefaultPlanHeight = 1.2;   // m above the ground
// The most points a map may have: about four seconds of runs per core.
inline constexpr std::size_t kMaxMapPoints = 4'000'000;

enum class MapKind { Section, Plan };

// The extent and spacing of a map's grid, metres. A section uses extent,
// top and step; a plan extent, margin, height and step.
struct MapGrid {
  double extent = kDefaultMapExtent;   // the farthest receiver from the road centre line
  double top = kDefaultSectionTop;     // section: the highest receiver above the ground
  double margin = kDefaultPlanMargin;  // plan: before the road's start and after its end
  double height = kDefaultPlanHeight;  // plan: the receivers' height above the ground
  double step = kDefaultSectionStep;   // between neighbouring receivers, both ways
};

// What a map holds at one of its points.
struct MapPoint {
  bool receiver = false;  // false inside the road: no receiver stands there
  PeriodOutcome day = PeriodOutcome::Refused;
  PeriodOutcome night = PeriodOutcome::Refused;
  float dayLevel = 0;  // a result only when `day` is Level
  float nightLevel = 0;

  [[nodiscard]] PeriodOutcome Outcome(Period period) const noexcept {
    return period == Period::Day ? day : night;
  }
  // The period's level, when it is a prediction.
  [[nodiscard]] std::optional<double> Level(Period period) const;
};

// The first point of a map, in grid order, whose run did not complete.
struct MapFailure {
  double x = 0, y = 0;
  RunStatus status = RunStatus::Refused;
  std::string reason;  // the stop's prompt or the refusal
};

struct LevelMap {
  MapKind kind = MapKind::Section;
  // Section: distances D from the road centre line and heights above the
  // ground. Plan: positions along the road from its start, and distances
  // across it from the centre line, positive on the near lanes' side.
  std::vector<double> xs, ys;  // ascending, each exactly the receivers' coordinate
  std::vector<MapPoint> points;  // points[row * xs.size() + column] at (xs[column], ys[row])
  std::optional<MapFailure> failure;

  [[nodiscard]] const MapPoint& At(std::size_t column, std::size_t row) const {
    return points[row * xs.size() + column];
  }
};

// Where a map's grid point puts its receiver.
struct PlacedReceiver {
  Site site;  // the map's site, or the site as that receiver sees it
  Receiver receiver;
};

// The receiver of a section's point: at `distance` and `height`, at
// `position` along a finite road when the site has a length. A receiver
// between the near lane and the barrier (D ≤ X) stands in front of it and
// sees the road without it.
PlacedReceiver SectionReceiver(const Site& site, std::optional<double> position, double distance,
                               double height);

// The receiver of a plan's point `along` the road from its start and
// `across` it from the centre line, at `height`. Nothing inside the road
// (−B ≤ across ≤ A). On the far side (across < −B) the receiver stands at
// −across and sees the lanes swapped, without the barrier, which stands on
// the near side; on the near side it sees the barrier only beyond it.
std::optional<PlacedReceiver> PlanReceiver(const Site& site, double along, double across,
                                           double height);

// Checks a map of `kind` over `site` before any run: the site as CheckSite
// takes it for the farthest receivers (for a plan at both ends of the grid
// and on both sides; a plan needs a road length; a section on a finite road
// needs `position`), and so for every receiver; a step > 0; an extent beyond
// the near lane and any barrier (for a plan beyond both lanes); a top,
// margin and height ≥ 0; everything finite and at most kMaxSiteLength; at
// most kMaxMapPoints points. The Error's input is the site's column at
// fault (kSiteQuantityFacts), or "extent", "top", "margin", "height" or
// "step" for the grid's; its text a sentence naming the quantity.
Status CheckMap(MapKind kind, const Site& site, std::optional<double> position,
                const MapGrid& grid);

// The levels of `scenario` at every point of a section or plan of `site`:
// coordinates k · step for whole k (so a plan's grid meets the road's
// start), each rounded to the decimal that FormatDouble writes for it, and
// each receiver placed by SectionReceiver or PlanReceiver and run as
// RunAtReceiver runs it. The runs are shared out among the processor's
// cores; the result does not depend on how. Fails as CheckMap does. Never
// throws.
Result<LevelMap> ComputeSection(const Scenario& scenario, const Site& site,
                                std::optional<double> position, const MapGrid& grid);
Result<LevelMap> ComputePlan(const Scenario& scenario, const Site& site, const MapGrid& grid);

// ComputeSection or ComputePlan, as `kind` says; a plan takes no position.
Result<LevelMap> ComputeMap(MapKind kind, const Scenario& scenario, const Site& site,
                            std::optional<double> position, const MapGrid& grid);

}  // namespace talbrix::assessment
