/*
 * Checks a road cross-section, a receiver and an optional barrier, and turns them into the texts
 * of the model's distance, height, angle and barrier inputs. DeriveSiteInputs checks first and
 * then derives, while DeriveCheckedInputs skips the check. ScenarioRunner keeps one PreparedRun
 * per scenario and overwrites every site-dependent field and selector on each Run, so one runner
 * can serve many receivers in turn. RunAtDistances derives the inputs once per distance and runs
 * every scenario on them. A failed check becomes a refused point, and a stop request yields no
 * result.
 */
#include "talbrix/assessment/site.h"

#include <cmath>
#include <numbers>

#include "site_run.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// Errors about a site quantity carry its column name as their input, with no line or column
// number.
Error SiteError(SiteQuantity quantity, std::string what) {
  return Error{std::string(kSiteQuantityFacts[static_cast<std::size_t>(quantity)].column), 0, 0,
               {}, std::move(what)};
}

std::string Words(SiteQuantity quantity) {
  return TrStored("site", kSiteQuantityFacts[static_cast<std::size_t>(quantity)].words);
}

Status CheckLength(SiteQuantity quantity, double value, double least, bool strict) {
  return CheckSiteLength(kSiteQuantityFacts[static_cast<std::size_t>(quantity)].column,
                         Words(quantity), value, least, strict);
}

Status CheckReceiver(const RoadCrossSection& road, const Receiver& receiver) {
  const double d = receiver.distance;
  // The receiver must be strictly beyond the near lane, so d equal to nearLane is refused. This
  // keeps d − nearLane above zero in the derivations below.
  if (!std::isfinite(d) || !(d > road.nearLane) || d > kMaxSiteLength) {
    return SiteError(SiteQuantity::Distance,
                     Tr("site", "%1 must lie beyond the near lane's centre line (%2 from the road "
                                "centre line) and be at most %3; got %4")
                         .Arg(Words(SiteQuantity::Distance))
                         .Arg(MetresText(road.nearLane))
                         .Arg(MetresText(kMaxSiteLength))
                         .Arg(FormatDouble(d)));
  }
  // A missing height is allowed; ReceiverLevel then places the receiver at the source's level.
  if (receiver.height) {
    if (Status s = CheckLength(SiteQuantity::Height, *receiver.height, 0, false); !s) return s;
  }
  // Position and road length must come together. A finite road needs the position for its sight
  // angle, and a position without a length is refused just below.
  if (road.length && !receiver.position) {
    return SiteError(SiteQuantity::Position,
                     Tr("site", "a road of finite length (%1) needs the receiver's position "
                                "along it")
                         .Arg(MetresText(*road.length)));
  }
  if (receiver.position) {
    if (!road.length) {
      return SiteError(SiteQuantity::Position,
                       Tr("site", "%1 needs the road's length").Arg(Words(SiteQuantity::Position)));
    }
    const double s = *receiver.position;
    // The test uses fabs, so a position before the road's start is accepted down to
    // −kMaxSiteLength.
    if (!std::isfinite(s) || std::fabs(s) > kMaxSiteLength) {
      return SiteError(SiteQuantity::Position,
                       Tr("site", "%1 must be a number from -%2 to %3; got %4")
                           .Arg(Words(SiteQuantity::Position))
                           .Arg(MetresText(kMaxSiteLength))
                           .Arg(MetresText(kMaxSiteLength))
                           .Arg(FormatDouble(s)));
    }
  }
  return {};
}

// The barrier's line between the near lane and the receiver; with no
// receiver yet, beyond the near lane.
Status CheckBarrierLine(const RoadCrossSection& road, double x,
                        const std::optional<double>& receiver) {
  // Both bounds are strict, so a barrier on the near lane's line or at the receiver is refused.
  // Passing nullopt drops the receiver bound, as CheckBarrier does.
  if (std::isfinite(x) && x > road.nearLane && x <= kMaxSiteLength &&
      (!receiver || x < *receiver)) {
    return {};
  }
  const std::string words = Words(SiteQuantity::BarrierDistance);
  return SiteError(SiteQuantity::BarrierDistance,
                   receiver ? Tr("site", "%1 must lie between the near lane's centre line (%2) "
                                         "and the receiver (%3); got %4")
                                  .Arg(words)
                                  .Arg(MetresText(road.nearLane))
                                  .Arg(MetresText(*receiver))
                                  .Arg(FormatDouble(x))
                                  .Str()
                            : Tr("site", "%1 must lie beyond the near lane's centre line (%2) "
                                         "and be at most %3; got %4")
                                  .Arg(words)
                                  .Arg(MetresText(road.nearLane))
                                  .Arg(MetresText(kMaxSiteLength))
                                  .Arg(FormatDouble(x))
                                  .Str());
}

Status CheckBarrierShape(const Barrier& barrier) {
  // Both the barrier's height and its wavelength must be more than zero.
  if (Status s = CheckLength(SiteQuantity::BarrierHeight, barrier.height, 0, true); !s) return s;
  return CheckLength(SiteQuantity::Wavelength, barrier.wavelength, 0, true);
}

// The receiver's height above its ground, and zs, the source's.
double SourceLevel(const RoadCrossSection& road) { return road.roadHeight + road.sourceHeight; }
// Without a receiver height, dz in DeriveCheckedInputs is zero, so rj and ry are plain horizontal
// distances and hm is left unset.
double ReceiverLevel(const RoadCrossSection& road, const Receiver& receiver) {
  return receiver.height ? *receiver.height : SourceLevel(road);
}

double PathLength(double dx, double dz) { return std::sqrt(dx * dx + dz * dz); }

}  // namespace

std::string MetresText(double value) { return FormatDouble(value) + " m"; }

Status CheckSiteLength(std::string_view input, std::string_view words, double value,
                       double least, bool strict) {
  // strict chooses between value > least and value >= least. The tests are written as negations so
  // that NaN counts as low.
  const bool low = strict ? !(value > least) : !(value >= least);
  if (std::isfinite(value) && !low && value <= kMaxSiteLength) return {};
  return Error{std::string(input), 0, 0, {},
               (strict ? Tr("site", "%1 must be more than %2 and at most %3; got %4")
                       : Tr("site", "%1 must be %2 or more and at most %3; got %4"))
                   .Arg(words)
                   .Arg(MetresText(least))
                   .Arg(MetresText(kMaxSiteLength))
                   .Arg(FormatDouble(value))
                   .Str()};
}

Status CheckRoad(const RoadCrossSection& road) {
  if (Status s = CheckLength(SiteQuantity::NearLane, road.nearLane, 0, false); !s) return s;
  if (Status s = CheckLength(SiteQuantity::FarLane, road.farLane, 0, false); !s) return s;
  // A negative road height gets its own message before the generic length check, which would also
  // refuse it.
  if (road.roadHeight < 0) {
    return SiteError(SiteQuantity::RoadHeight,
                     Tr("site", "the road surface %1 below the receiver's ground is a cutting, "
                                "which is not modelled: the cutting's edge would act as a barrier")
                         .Arg(MetresText(-road.roadHeight)));
  }
  if (Status s = CheckLength(SiteQuantity::RoadHeight, road.roadHeight, 0, false); !s) return s;
  if (Status s = CheckLength(SiteQuantity::SourceHeight, road.sourceHeight, 0, false); !s) {
    return s;
  }
  // Only a road length that is present is checked, and it must be more than zero.
  if (road.length) return CheckLength(SiteQuantity::RoadLength, *road.length, 0, true);
  return {};
}

std::optional<SiteQuantity> SiteQuantityOfColumn(std::string_view column) noexcept {
  for (const SiteQuantityFacts& facts : kSiteQuantityFacts) {
    if (facts.column == column) return facts.quantity;
  }
  return std::nullopt;
}

Status CheckBarrier(const RoadCrossSection& road, const Barrier& barrier) {
  if (Status s = CheckBarrierLine(road, barrier.distance, std::nullopt); !s) return s;
  return CheckBarrierShape(barrier);
}

// Checks run in this order: road, receiver, the barrier's line against the receiver's distance,
// then the barrier's shape. The first failure is returned.
Status CheckSite(const Site& site, const Receiver& receiver) {
  if (Status s = CheckRoad(site.road); !s) return s;
  if (Status s = CheckReceiver(site.road, receiver); !s) return s;
  if (!site.barrier) return {};
  if (Status s = CheckBarrierLine(site.road, site.barrier->distance, receiver.distance); !s) {
    return s;
  }
  return CheckBarrierShape(*site.barrier);
}

BarrierInputs BarrierInputsAt(const RoadCrossSection& road, const Barrier& barrier,
                              const Receiver& receiver) {
  const double zs = SourceLevel(road);
  const double hr = ReceiverLevel(road, receiver);
  const double d = receiver.distance;
  // The source on the equivalent lane, at sqrt(rj·ry) before the receiver.
  const double xs = d - std::sqrt((d - road.nearLane) * (d + road.farLane));
  // The barrier stands on the road's height, so its top is measured from the receiver's ground.
  const double top = road.roadHeight + barrier.height;
  const double st = PathLength(barrier.distance - xs, top - zs);
  const double tr = PathLength(d - barrier.distance, hr - top);
  const double sr = PathLength(d - xs, hr - zs);
  BarrierInputs inputs;
  // scc is the path over the top (source to top plus top to receiver) minus the direct path. By
  // the triangle inequality it is never negative.
  inputs.scc = FormatDouble((st + tr) - sr);
  inputs.sbc = FormatDouble(barrier.wavelength);
  // This is the direct line's height at the barrier, interpolated from (xs, zs) to (d, hr). The
  // divisor d − xs is the square root above, which is more than zero.
  const double sightLine = zs + ((hr - zs) * (barrier.distance - xs)) / (d - xs);
  // zone is 1 when the top blocks the line of sight and 0 when the receiver sees over it; scc is
  // filled in either way.
  inputs.zone = top > sightLine ? 1 : 0;
  return inputs;
}

Result<SiteInputs> DeriveSiteInputs(const Site& site, const Receiver& receiver) {
  // A failed check returns its error, so only checked sites reach the derivation.
  if (Status s = CheckSite(site, receiver); !s) return s.error();
  return detail::DeriveCheckedInputs(site, receiver);
}

namespace detail {

SiteInputs DeriveCheckedInputs(const Site& site, const Receiver& receiver) {
  const RoadCrossSection& road = site.road;
  const double zs = SourceLevel(road);
  const double hr = ReceiverLevel(road, receiver);
  const double dz = hr - zs;
  const double d = receiver.distance;
  SiteInputs inputs;
  // rj and ry are slant distances to the receiver from each lane's centre line, including the
  // height difference dz. The far lane lies across the road centre line, which is why farLane is
  // added to d.
  inputs.rj = FormatDouble(std::sqrt((d - road.nearLane) * (d - road.nearLane) + dz * dz));
  inputs.ry = FormatDouble(std::sqrt((d + road.farLane) * (d + road.farLane) + dz * dz));
  // d is derived from the formatted rj and ry texts, not from the doubles.
  inputs.d = DerivedPropagationDistance(inputs.rj, inputs.ry);
  // hm, the mean height of source and receiver, is set only when the receiver has a height;
  // otherwise Run keeps the scenario's own text.
  if (receiver.height) inputs.hm = FormatDouble((zs + hr) / 2);
  if (road.length) {
    const double l = *road.length;
    const double s = *receiver.position;
    // jj is the angle in degrees that the road subtends at the receiver, summed from the angles to
    // its two ends. For example, l 100, s 50 and d 50 give two atan(1), which is 90.
    inputs.jj =
        FormatDouble(((std::atan((l - s) / d) + std::atan(s / d)) * 180) / std::numbers::pi);
  }
  if (site.barrier) inputs.barrier = BarrierInputsAt(road, *site.barrier, receiver);
  return inputs;
}

namespace {

FieldTexts TextsOf(const Scenario& scenario) {
  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = scenario.fields[i];
  return fields;
}

}  // namespace

ScenarioRunner::ScenarioRunner(const Scenario& scenario)
    : scenario_(scenario), prepared_(TextsOf(scenario), scenario.selected) {}

RunResult ScenarioRunner::Run(const SiteInputs& inputs) {
  // Every field and selector a site may decide is set on each run, to the
  // inputs' text or back to the scenario's, so that no earlier receiver's
  // value stays behind.
  const auto own = [this](Field field) -> std::string_view { return scenario_.fields[field]; };
  prepared_.SetText(kNearLaneDistance, inputs.rj);
  prepared_.SetText(kFarLaneDistance, inputs.ry);
  prepared_.SetText(kPropagationDistance, inputs.d);
  prepared_.SetText(kPathHeight, inputs.hm ? std::string_view(*inputs.hm) : own(kPathHeight));
  prepared_.SetText(kSightAngle, inputs.jj ? std::string_view(*inputs.jj) : own(kSightAngle));
  const BarrierInputs* barrier = inputs.barrier ? &*inputs.barrier : nullptr;
  prepared_.SetText(kPathDifference, barrier ? std::string_view(barrier->scc)
                                             : own(kPathDifference));
  prepared_.SetText(kWavelength, barrier ? std::string_view(barrier->sbc) : own(kWavelength));
  // A barrier input forces the barrier selector to 1; without one, both selectors go back to the
  // scenario's own values.
  prepared_.Select(kBarrier, barrier ? 1 : scenario_.selected[kBarrier]);
  prepared_.Select(kZone, barrier ? barrier->zone : scenario_.selected[kZone]);
  // Each run starts from a default ModelState, so nothing carries over from one receiver to the
  // next.
  return prepared_.Run(ModelState{});
}

PointResult ScenarioRunner::PointAt(const SiteInputs& inputs, double distance) {
  const RunResult run = Run(inputs);
  PointResult point;
  point.distance = distance;
  point.rj = inputs.rj;
  point.ry = inputs.ry;
  point.d = inputs.d;
  // The recorded texts and selectors mirror those Run set, so a point shows exactly what produced
  // its levels.
  point.hm = inputs.hm ? *inputs.hm : scenario_.fields[kPathHeight];
  point.jj = inputs.jj ? *inputs.jj : scenario_.fields[kSightAngle];
  point.scc = inputs.barrier ? inputs.barrier->scc : scenario_.fields[kPathDifference];
  point.sbc = inputs.barrier ? inputs.barrier->sbc : scenario_.fields[kWavelength];
  point.barrier = inputs.barrier ? 1 : scenario_.selected[kBarrier];
  point.zone = inputs.barrier ? inputs.barrier->zone : scenario_.selected[kZone];
  point.status = run.status;
  point.dayPredicted = run.dayPredicted;
  point.nightPredicted = run.nightPredicted;
  // Both levels are copied whatever the outcome; Level reads them only when Outcome gives Level.
  point.day = run.state.zlaeq;
  point.night = run.state.ylaeq;
  for (const Message& m : run.messages) {
    // The run's prompts are joined with " | " in the order the run gave them.
    if (!point.message.empty()) point.message += " | ";
    point.message += m.prompt;
  }
  point.reason = RunReason(run);
  return point;
}

RunResult RunScenarioAt(const Scenario& scenario, const SiteInputs& inputs) {
  return ScenarioRunner(scenario).Run(inputs);
}

std::vector<ScenarioRunner> RunnersFor(std::span<const Scenario> scenarios) {
  std::vector<ScenarioRunner> runners;
  runners.reserve(scenarios.size());
  for (const Scenario& scenario : scenarios) runners.emplace_back(scenario);
  return runners;
}

std::string RunReason(const RunResult& run) {
  switch (run.status) {
    case RunStatus::Refused:
      return run.refusal;
    case RunStatus::Stopped:
      return std::string(kValidityStopPrompt);
    case RunStatus::Completed:
      break;
  }
  return {};
}

}  // namespace detail

PointResult RunWithSiteInputs(const Scenario& scenario, const SiteInputs& inputs,
                              double distance) {
  return detail::ScenarioRunner(scenario).PointAt(inputs, distance);
}

Result<PointResult> RunAtReceiver(const Scenario& scenario, const Site& site,
                                  const Receiver& receiver) {
  auto inputs = DeriveSiteInputs(site, receiver);
  if (!inputs) return inputs.error();
  return RunWithSiteInputs(scenario, *inputs, receiver.distance);
}

namespace {

// Builds a point for a receiver whose site check failed. The reason also serves as its message,
// and every other field keeps its default.
PointResult RefusedPoint(double distance, std::string reason) {
  PointResult refused;
  refused.distance = distance;
  refused.status = RunStatus::Refused;
  refused.reason = std::move(reason);
  refused.message = refused.reason;
  return refused;
}

}  // namespace

std::optional<std::vector<std::vector<PointResult>>> RunAtDistances(
    std::span<const Scenario> scenarios, const Site& site, const Receiver& receiver,
    std::span<const double> distances, const StopToken& stopper) {
  std::vector<detail::ScenarioRunner> runners = detail::RunnersFor(scenarios);
  std::vector<std::vector<PointResult>> points(scenarios.size());
  // One row per scenario, each holding one point per distance in the order given.
  for (auto& row : points) row.reserve(distances.size());
  for (const double distance : distances) {
    // The stop is checked once per distance, before that distance is derived. A stop discards
    // every point computed so far.
    if (stopper.StopRequested()) return std::nullopt;
    Receiver at = receiver;
    at.distance = distance;
    const auto inputs = DeriveSiteInputs(site, at);
    for (std::size_t s = 0; s < runners.size(); ++s) {
      points[s].push_back(inputs ? runners[s].PointAt(*inputs, distance)
                                 : RefusedPoint(distance, inputs.error().what));
    }
  }
  return points;
}

PointResult RunAtDistance(const Scenario& scenario, const RoadCrossSection& road,
                          double distance) {
  // Only the lane distances are kept: the road is at ground level with the default source height,
  // and there is no road length, no barrier, and no receiver height or position.
  const Site lanes{RoadCrossSection{road.nearLane, road.farLane, 0, kDefaultSourceHeight, {}},
                   std::nullopt};
  auto point = RunAtReceiver(scenario, lanes, Receiver{distance, std::nullopt, std::nullopt});
  if (point) return std::move(point).value();
  // A failed check comes back as a refused point rather than as an error.
  return RefusedPoint(distance, point.error().what);
}

}  // namespace talbrix::assessment
