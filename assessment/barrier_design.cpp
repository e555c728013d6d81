/*
 * Designs a noise barrier for every receptor floor and scenario by running the model at every 0.1
 * m step up to the maximum height and judging each step, not by searching for a crossing. Climb
 * produces each scenario's ladder of levels at one floor, with one shared set of site inputs per
 * step. DesignRow turns a ladder into per-period predictions and judges day, night and both
 * through Judge and JudgeSteps, then adds the built height from SetBuilt. DesignBarrierRows shares
 * floors out among workers, each with its own runners. CountDesignRow folds rows into per-receptor
 * and overall needs with Combine.
 */
#include "talbrix/assessment/barrier_design.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "talbrix/assessment/work_pool.h"
#include "site_run.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// The levels of a run without its texts and messages: all a step needs.
PointResult LevelsOf(const RunResult& run) {
  PointResult point;
  point.status = run.status;
  point.dayPredicted = run.dayPredicted;
  point.nightPredicted = run.nightPredicted;
  point.day = run.state.zlaeq;
  point.night = run.state.ylaeq;
  point.reason = detail::RunReason(run);
  return point;
}

// A run of the ladder that gave a period no level.
struct Missing {
  PeriodOutcome outcome;
  std::string reason;
};

// Judges a period, or both at once, over the steps: `met(k)` for step k
// (k = steps.size() stands for no barrier), `missing` the first run without
// a level, if any.
template <typename Met>
PeriodNeed Judge(std::span<const double> steps, const std::optional<Missing>& missing,
                 const Met& met) {
  // A missing level decides before any step is looked at, so NoLevel hides whether some barrier
  // would have met the limit.
  if (missing) {
    PeriodNeed need;
    need.need = BarrierNeed::NoLevel;
    need.outcome = missing->outcome;
    need.reason = missing->reason;
    return need;
  }
  std::vector<bool> metAt(steps.size());
  for (std::size_t k = 0; k < steps.size(); ++k) metAt[k] = met(k);
  // met(steps.size()) is the judgement without a barrier, which JudgeSteps takes apart from the
  // steps.
  return JudgeSteps(steps, metAt, met(steps.size()));
}

// Orders needs from least to most severe so that Combine keeps the worst: NotReached outranks
// NoLevel, which outranks any height.
int Rank(BarrierNeed need) {
  switch (need) {
    case BarrierNeed::MetWithout:
      return 0;
    case BarrierNeed::Height:
      return 1;
    case BarrierNeed::NoLevel:
      return 2;
    case BarrierNeed::NotReached:
      break;
  }
  return 3;
}

// The design that satisfies both `a` and `b`.
PeriodNeed Combine(const PeriodNeed& a, const PeriodNeed& b) {
  // On equal rank `a` is kept, so EmptyDesign's MetWithout is replaced by the first row that needs
  // more, and a later equal row changes nothing but the height below.
  PeriodNeed combined = Rank(b.need) > Rank(a.need) ? b : a;
  if (a.need == BarrierNeed::Height && b.need == BarrierNeed::Height) {
    // Two heights combine to the taller, e.g. 1.2 and 2.4 give 2.4, since only that one meets
    // both.
    combined.height = std::max(a.height, b.height);
  }
  // The earlier argument's failsAt wins, which makes the design's failsAt that of the first
  // counted row that has one.
  combined.failsAt = a.failsAt ? a.failsAt : b.failsAt;
  return combined;
}

// The predictions of one scenario at one receptor and floor: without the
// barrier, then at each step.
struct Ladder {
  PointResult without;
  std::vector<PointResult> steps;
};

// Whole tenths of a metre in `metres`, when it is one.
std::optional<long long> Tenths(double metres) {
  const double tenths = metres * 10;
  const double whole = std::round(tenths);
  // E.g. 2.5 gives 25; 0.15 gives 1.5, not within 1e-6 of a whole, so nullopt; infinity and NaN
  // also give nullopt.
  if (!std::isfinite(tenths) || std::fabs(tenths - whole) > 1e-6) return std::nullopt;
  return static_cast<long long>(whole);
}

// The levels of one scenario at a receptor's height with its barrier
// `height` metres high: a step the ladder does not hold.
using LevelsAtHeight = std::function<PointResult(double height)>;

// The row's built height and its levels: from the steps when the ladder
// holds it, else from one more run.
void SetBuilt(BarrierDesignRow& row, const Receptor& receptor, std::span<const double> steps,
              const std::array<std::vector<PeriodPrediction>, 2>& predictions,
              const BuildRule& build, const LevelsAtHeight& levelsAt) {
  const double height = BuildHeight(row.both.height, build);
  row.builtHeight = height;
  // An exact comparison suffices: BuildHeight and BarrierSteps both form heights as whole tenths
  // divided by 10, so equal tenths give equal doubles. Since a build height is at least the
  // acoustic step and a whole number of tenths, it is missed only when it lies above the last
  // step.
  const auto at = std::find(steps.begin(), steps.end(), height);
  if (at != steps.end()) {
    const auto k = static_cast<std::size_t>(at - steps.begin());
    row.dayBuilt = predictions[0][k];
    row.nightBuilt = predictions[1][k];
  } else {
    // The extra run may give no level, so the losses below are set only for periods whose outcome
    // is Level.
    const PointResult point = levelsAt(height);
    row.dayBuilt = PredictPeriod(point, Period::Day, receptor.background.day, receptor.limits.day);
    row.nightBuilt =
        PredictPeriod(point, Period::Night, receptor.background.night, receptor.limits.night);
  }
  row.builtMeets = row.dayBuilt->Met() && row.nightBuilt->Met();
  if (row.dayBuilt->outcome == PeriodOutcome::Level) {
    row.dayBuiltLoss = RoundHalfEven(row.dayWithout.contribution - row.dayBuilt->contribution, 1);
  }
  if (row.nightBuilt->outcome == PeriodOutcome::Level) {
    row.nightBuiltLoss =
        RoundHalfEven(row.nightWithout.contribution - row.nightBuilt->contribution, 1);
  }
}

BarrierDesignRow DesignRow(const Receptor& receptor, std::span<const double> steps,
                           const Ladder& ladder, const BuildRule& build,
                           const LevelsAtHeight& levelsAt) {
  BarrierDesignRow row;
  // Each period's list ends up as the steps in order followed by the no-barrier prediction, the
  // layout Judge's met(k) expects.
  std::array<std::vector<PeriodPrediction>, 2> predictions;  // by period, steps then without
  std::array<std::optional<Missing>, 2> missing;
  for (const Period period : {Period::Day, Period::Night}) {
    const auto p = static_cast<std::size_t>(period == Period::Night);
    const auto& background = receptor.background.Of(period);
    const auto& limit = receptor.limits.Of(period);
    const auto add = [&](const PointResult& point) {
      predictions[p].push_back(PredictPeriod(point, period, background, limit));
      const PeriodOutcome outcome = predictions[p].back().outcome;
      // Only the first run without a level is kept; the no-barrier run is added first, so its
      // reason wins over the steps'.
      if (outcome != PeriodOutcome::Level && !missing[p]) missing[p] = Missing{outcome, point.reason};
    };
    add(ladder.without);  // its reason first: the steps share it
    for (const PointResult& point : ladder.steps) add(point);
    // Steps first, then no barrier, as Judge counts them.
    std::rotate(predictions[p].begin(), predictions[p].begin() + 1, predictions[p].end());
  }
  // After the rotation, e.g. [without, 0.1, 0.2] becomes [0.1, 0.2, without], so back() is the
  // no-barrier prediction.
  row.dayWithout = predictions[0].back();
  row.nightWithout = predictions[1].back();
  // Builds a per-period predicate that reads predictions by reference; it is used only by the
  // Judge calls below, while predictions lives.
  const auto met = [&](std::size_t p) {
    return [&predictions, p](std::size_t k) { return predictions[p][k].Met(); };
  };
  row.day = Judge(steps, missing[0], met(0));
  row.night = Judge(steps, missing[1], met(1));
  // For both periods at once, day's missing run is reported when both periods lack a level.
  row.both = Judge(steps, missing[0] ? missing[0] : missing[1], [&](std::size_t k) {
    return predictions[0][k].Met() && predictions[1][k].Met();
  });
  // Height for both means neither period had a missing run, so every prediction here has a level
  // and needs no outcome check, unlike SetBuilt's extra run.
  if (row.both.need == BarrierNeed::Height) {
    const auto k = static_cast<std::size_t>(
        std::find(steps.begin(), steps.end(), row.both.height) - steps.begin());
    row.dayWith = predictions[0][k];
    row.nightWith = predictions[1][k];
    row.dayInsertionLoss = RoundHalfEven(row.dayWithout.contribution - row.dayWith->contribution, 1);
    row.nightInsertionLoss =
        RoundHalfEven(row.nightWithout.contribution - row.nightWith->contribution, 1);
    SetBuilt(row, receptor, steps, predictions, build, levelsAt);
  }
  return row;
}

// The levels at `receiverHeight` of a receptor with its barrier `height`
// metres high, as a step of the ladder gives them.
PointResult LevelsWithBarrier(detail::ScenarioRunner& runner, const Receptor& receptor,
                              double receiverHeight, double height) {
  const Receiver receiver{receptor.distance, receiverHeight, receptor.position};
  auto inputs = DeriveSiteInputs(Site{receptor.road, std::nullopt}, receiver);
  // A receptor without a barrier line, or whose site cannot be derived, gives a result with only a
  // reason, which DesignRow then counts as a period without a level.
  if (!inputs || !receptor.barrier) {  // not for receptors as ReadReceptors gives them
    PointResult refused;
    refused.reason = inputs ? Tr("receptors", "no barrier line").Str() : inputs.error().what;
    return refused;
  }
  Barrier barrier = *receptor.barrier;
  barrier.height = height;
  // Only the barrier inputs change with the height; the rest comes from the site without a
  // barrier.
  inputs->barrier = BarrierInputsAt(receptor.road, barrier, receiver);
  return LevelsOf(runner.Run(*inputs));
}

// Every scenario's ladder at one receptor and floor.
std::vector<Ladder> Climb(std::span<detail::ScenarioRunner> runners, const Receptor& receptor,
                          double height, std::span<const double> steps) {
  const Receiver receiver{receptor.distance, height, receptor.position};
  std::vector<Ladder> ladders(runners.size());
  const auto base = DeriveSiteInputs(Site{receptor.road, std::nullopt}, receiver);
  if (!base || !receptor.barrier) {  // not for receptors as ReadReceptors gives them
    for (Ladder& ladder : ladders) {
      // Every step copies the no-barrier result, so all rows of this floor judge NoLevel with this
      // reason.
      ladder.without.reason = base ? Tr("receptors", "no barrier line").Str() : base.error().what;
      ladder.steps.assign(steps.size(), ladder.without);
    }
    return ladders;
  }
  for (std::size_t s = 0; s < runners.size(); ++s) {
    ladders[s].without = runners[s].PointAt(*base, receptor.distance);
    ladders[s].steps.reserve(steps.size());
  }
  SiteInputs inputs = *base;
  // Steps outer, scenarios inner: each step's barrier inputs are derived once and run by every
  // scenario's runner.
  for (const double step : steps) {
    Barrier barrier = *receptor.barrier;
    barrier.height = step;
    inputs.barrier = BarrierInputsAt(receptor.road, barrier, receiver);
    for (std::size_t s = 0; s < runners.size(); ++s) {
      ladders[s].steps.push_back(LevelsOf(runners[s].Run(inputs)));
    }
  }
  return ladders;
}

}  // namespace

Status CheckBuildRule(const BuildRule& rule) {
  const auto minimum = Tenths(rule.minimum);
  // Tenths rejects any value not a whole number of tenths; the upper bounds are compared in
  // metres.
  if (!minimum || *minimum < 0 || rule.minimum > kMaxBarrierHeight) {
    return Error{"minimum", 0, 0, {},
                 Tr("barrier", "the lowest barrier to build must be from 0 to %1 m in whole "
                               "tenths of a metre; got %2")
                     .Arg(FormatDouble(kMaxBarrierHeight))
                     .Arg(FormatDouble(rule.minimum))};
  }
  const auto step = Tenths(rule.step);
  if (!step || *step < 1 || rule.step > kMaxBarrierHeightStep) {
    return Error{"step", 0, 0, {},
                 Tr("barrier", "the step of a barrier's height must be from 0.1 to %1 m in "
                               "whole tenths of a metre; got %2")
                     .Arg(FormatDouble(kMaxBarrierHeightStep))
                     .Arg(FormatDouble(rule.step))};
  }
  return {};
}

double BuildHeight(double acoustic, const BuildRule& rule) {
  // The fallbacks, one tenth for the step and zero for the heights, apply only to values
  // CheckBuildRule would refuse.
  const long long step = Tenths(rule.step).value_or(1);
  const long long lowest = std::max(Tenths(acoustic).value_or(0), Tenths(rule.minimum).value_or(0));
  // Rounds up to a multiple of the step, e.g. acoustic 2.3 (23), minimum 2.0 (20), step 0.5 (5):
  // (23 + 4) / 5 * 5 = 25, so 2.5 m; acoustic 1.2 gives lowest 20 and stays 2.0 m.
  const long long tenths = (lowest + step - 1) / step * step;
  return static_cast<double>(tenths) / 10;
}

PeriodNeed JudgeSteps(std::span<const double> steps, const std::vector<bool>& metAt,
                      bool metWithout) {
  PeriodNeed need;
  std::size_t first = 0;  // the first step that meets the limit
  // first stays 0, so the failsAt scan below covers every step.
  if (metWithout) {
    need.need = BarrierNeed::MetWithout;
  } else {
    while (first < steps.size() && !metAt[first]) ++first;
    if (first == steps.size()) {
      need.need = BarrierNeed::NotReached;
      return need;
    }
    need.need = BarrierNeed::Height;
    need.height = steps[first];
  }
  // Step `first` meets the limit, so failsAt is a later step; e.g. metAt F,T,T,F,T over 0.1 to 0.5
  // gives height 0.2 and failsAt 0.4.
  for (std::size_t k = first; k < steps.size(); ++k) {
    if (!metAt[k]) {
      need.failsAt = steps[k];
      break;
    }
  }
  return need;
}

std::vector<double> BarrierSteps(double maxHeight) {
  std::vector<double> steps;
  // Beyond the contract's range (or NaN) the loop below would not end well.
  if (!(maxHeight <= kMaxBarrierHeight)) maxHeight = kMaxBarrierHeight;
  // Each step is k / 10 computed afresh rather than summed, so no drift builds up; e.g. maxHeight
  // 0.35 gives 0.1, 0.2 and 0.3, and anything below 0.1 gives no steps.
  for (int k = 1; static_cast<double>(k) / 10 <= maxHeight; ++k) {
    steps.push_back(static_cast<double>(k) / 10);
  }
  return steps;
}

BarrierDesign EmptyDesign(std::size_t receptors, double maxHeight, const BuildRule& build) {
  BarrierDesign design;
  design.maxHeight = maxHeight;
  design.build = build;
  PeriodNeed none;
  none.need = BarrierNeed::MetWithout;
  // MetWithout has the lowest rank, so Combine lets the first row with any other need replace it.
  design.receptorNeeds.assign(receptors, none);
  design.overall = none;
  return design;
}

void CountDesignRow(BarrierDesign& design, const BarrierDesignRow& row) {
  // row.receptor must index receptorNeeds, which EmptyDesign sized for every receptor.
  design.receptorNeeds[row.receptor] = Combine(design.receptorNeeds[row.receptor], row.both);
  design.overall = Combine(design.overall, row.both);
}

std::vector<BarrierDesignRow> DesignBarrierRows(std::span<const Scenario> scenarios,
                                                std::span<const Receptor> receptors,
                                                double maxHeight, const BuildRule& build,
                                                std::size_t first, std::size_t end,
                                                const StopToken& stopper) {
  const std::vector<double> steps = BarrierSteps(maxHeight);
  std::vector<std::pair<std::size_t, std::size_t>> units;  // receptor, floor
  // `end` is clamped to the receptor count, so an end past it only takes the receptors that exist.
  for (std::size_t r = first; r < end && r < receptors.size(); ++r) {
    for (std::size_t f = 0; f < receptors[r].floors.size(); ++f) units.emplace_back(r, f);
  }
  // Row u * scenarios + s, e.g. with 3 scenarios unit 2 fills rows 6 to 8, matching receptor ×
  // floor × scenario order.
  std::vector<BarrierDesignRow> rows(units.size() * scenarios.size());
  ShareOut(units.size(), 4, [&](std::size_t begin, std::size_t stop) {
    // Each worker builds its own runners, so no runner is shared between workers.
    std::vector<detail::ScenarioRunner> runners = detail::RunnersFor(scenarios);
    // The stop is checked only between floors; a floor already begun finishes all its scenarios.
    for (std::size_t u = begin; u < stop && !stopper.StopRequested(); ++u) {
      const auto [r, f] = units[u];
      const Receptor& receptor = receptors[r];
      const double receiverHeight = receptor.floors[f].height;
      const std::vector<Ladder> ladders = Climb(runners, receptor, receiverHeight, steps);
      for (std::size_t s = 0; s < scenarios.size(); ++s) {
        BarrierDesignRow& row = rows[u * scenarios.size() + s];
        detail::ScenarioRunner& runner = runners[s];
        // Extra build-height runs use this worker's runner for the same scenario.
        row = DesignRow(receptor, steps, ladders[s], build, [&](double barrierHeight) {
          return LevelsWithBarrier(runner, receptor, receiverHeight, barrierHeight);
        });
        // The receptor index is the one in `receptors`, not counted from `first`.
        row.receptor = r;
        row.floor = f;
        row.scenario = s;
      }
    }
  });
  return rows;
}

BarrierDesign DesignBarriers(std::span<const Scenario> scenarios,
                             std::span<const Receptor> receptors, double maxHeight,
                             const BuildRule& build, const StopToken& stopper) {
  BarrierDesign design = EmptyDesign(receptors.size(), maxHeight, build);
  design.rows =
      DesignBarrierRows(scenarios, receptors, maxHeight, build, 0, receptors.size(), stopper);
  for (const BarrierDesignRow& row : design.rows) CountDesignRow(design, row);
  return design;
}

}  // namespace talbrix::assessment
