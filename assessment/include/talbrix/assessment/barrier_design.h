#pragma once
// Barrier design: for every receptor, floor and scenario the lowest noise
// barrier, in steps of 0.1 m, that brings the predicted level within the
// limit by day and by night (the acoustic height), the height an engineer
// would build instead (at least a minimum, rounded up to a step), and the
// levels and insertion losses each gives.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "talbrix/assessment/work_pool.h"
#include "talbrix/assessment/receptors.h"

namespace talbrix::assessment {

// The highest barrier a design tries when none is given, and the most it
// may try, metres.
inline constexpr double kDefaultMaxBarrierHeight = 8.0;
inline constexpr double kMaxBarrierHeight = 50.0;

// The barrier one builds for an acoustic height when no other rule is
// given: at least this high, and a whole number of these steps, metres.
inline constexpr double kDefaultMinBarrierHeight = 2.0;
inline constexpr double kDefaultBarrierHeightStep = 0.5;
// The largest step a rule may have, metres.
inline constexpr double kMaxBarrierHeightStep = 10.0;

// How an acoustic height becomes a height to build, metres; each a whole
// number of 0.1 m.
struct BuildRule {
  double minimum = kDefaultMinBarrierHeight;
  double step = kDefaultBarrierHeightStep;
};

// Whether `rule` can be used: a minimum from 0 to kMaxBarrierHeight and a
// step from 0.1 m to kMaxBarrierHeightStep, each a whole number of 0.1 m.
// The Error's input is "minimum" or "step"; its text names the bound.
Status CheckBuildRule(const BuildRule& rule);

// The height to build for the acoustic height `acoustic` (a step of the
// design, k / 10 m): the lowest whole multiple of rule.step that is at least
// `acoustic` and rule.minimum, counted in whole tenths of a metre and
// written k / 10 as the design's steps are. Requires CheckBuildRule(rule).
double BuildHeight(double acoustic, const BuildRule& rule);

enum class BarrierNeed {
  MetWithout,  // the limit is met without a barrier
  Height,      // met with a barrier of `height` m
  NotReached,  // not met by any barrier up to the maximum height
  NoLevel,     // some run gave no level for the period (see `outcome`)
};

struct PeriodNeed {
  BarrierNeed need = BarrierNeed::NotReached;
  double height = 0;  // Height: the lowest step that meets the limit
  // A step above the one that met (or above none, when met without a
  // barrier) at which the limit fails again: the level did not fall steadily.
  std::optional<double> failsAt = std::nullopt;
  PeriodOutcome outcome = PeriodOutcome::Level;  // NoLevel: the first run's outcome without one
  std::string reason;  // NoLevel: that run's reason, as PointResult::reason gives it
};

// One row of the design table.
struct BarrierDesignRow {
  std::size_t receptor = 0;  // index into the receptors
  std::size_t floor = 0;     // index into that receptor's floors
  std::size_t scenario = 0;  // index into the scenarios
  PeriodPrediction dayWithout, nightWithout;  // the receptor's own site, without the barrier
  PeriodNeed day, night;  // each period alone
  PeriodNeed both;        // the lowest step that meets both limits at once
  // The levels with the barrier `both` needs, and the insertion loss
  // (contribution without − contribution with, to 0.1 dB); only for Height.
  std::optional<PeriodPrediction> dayWith, nightWith;
  std::optional<double> dayInsertionLoss, nightInsertionLoss;
  // Only for Height: the height to build (BuildHeight of `both`), the levels
  // with that barrier and their insertion losses, and whether both limits
  // are met there (the levels need not fall steadily as the barrier rises).
  std::optional<double> builtHeight;
  std::optional<PeriodPrediction> dayBuilt, nightBuilt;
  std::optional<double> dayBuiltLoss, nightBuiltLoss;
  bool builtMeets = false;
  [[nodiscard]] const PeriodPrediction& Without(Period period) const {
    return period == Period::Day ? dayWithout : nightWithout;
  }
  [[nodiscard]] const std::optional<PeriodPrediction>& With(Period period) const {
    return period == Period::Day ? dayWith : nightWith;
  }
  [[nodiscard]] const PeriodNeed& Need(Period period) const {
    return period == Period::Day ? day : night;
  }
  [[nodiscard]] const std::optional<double>& InsertionLoss(Period period) const {
    return period == Period::Day ? dayInsertionLoss : nightInsertionLoss;
  }
  [[nodiscard]] const std::optional<PeriodPrediction>& Built(Period period) const {
    return period == Period::Day ? dayBuilt : nightBuilt;
  }
  [[nodiscard]] const std::optional<double>& BuiltLoss(Period period) const {
    return period == Period::Day ? dayBuiltLoss : nightBuiltLoss;
  }
};

struct BarrierDesign {
  double maxHeight = kDefaultMaxBarrierHeight;
  BuildRule build;
  std::vector<BarrierDesignRow> rows;  // receptor × floor × scenario, in that order
  // The design height of each receptor over all its floors and scenarios
  // (indexed like the receptors), and of all of them: the highest `both`;
  // NotReached when any row is, else NoLevel when any row is, else
  // MetWithout when every row is. `failsAt` is the first row's that has one.
  std::vector<PeriodNeed> receptorNeeds;
  PeriodNeed overall;
};

// The rule of a design over `steps` (ascending barrier heights): given
// whether each step meets the limit (`metAt`, one per step) and whether no
// barrier does, MetWithout, else Height at the first step that meets it,
// else NotReached; `failsAt` is the first step at or above the one that met
// (every step, when met without a barrier) that does not meet it.
PeriodNeed JudgeSteps(std::span<const double> steps, const std::vector<bool>& metAt,
                      bool metWithout);

// The barrier heights a design tries: k / 10 m for whole k from 1 up to the
// largest with k / 10 ≤ maxHeight (taken as kMaxBarrierHeight when it is
// more, or not a number).
std::vector<double> BarrierSteps(double maxHeight);

// Designs the barrier of every receptor (as ReadReceptors gives them for
// ReceptorUse::BarrierDesign: a barrier line, both limits) for every
// scenario. Every step is run and judged: a level is not assumed to fall as
// the barrier rises. Each row that needs a barrier also gets the height to
// build by `build`, with its levels (from the steps, or one more run when
// it lies above maxHeight). The runs are shared among the processor's
// cores; the result does not depend on how. Requires 0.1 ≤ maxHeight ≤
// kMaxBarrierHeight and CheckBuildRule(build). Never throws.
BarrierDesign DesignBarriers(std::span<const Scenario> scenarios,
                             std::span<const Receptor> receptors, double maxHeight,
                             const BuildRule& build = {}, const StopToken& stopper = {});

// The design's rows of the receptors [first, end) (their indices those of
// `receptors`), as DesignBarriers gives them: a long design is computed
// and written a part at a time. Same requirements. Once `stopper` asks,
// the rows not yet begun stay empty and the result is to be thrown away.
std::vector<BarrierDesignRow> DesignBarrierRows(std::span<const Scenario> scenarios,
                                                std::span<const Receptor> receptors,
                                                double maxHeight, const BuildRule& build,
                                                std::size_t first, std::size_t end,
                                                const StopToken& stopper = {});

// Counts `row` into the design heights of `design` (receptorNeeds, sized
// for every receptor, and overall), as DesignBarriers does for each of its
// rows; the row itself is not kept.
void CountDesignRow(BarrierDesign& design, const BarrierDesignRow& row);

// A design without rows yet for `receptors` receptors, built by `build`:
// every height met without a barrier until CountDesignRow says otherwise.
BarrierDesign EmptyDesign(std::size_t receptors, double maxHeight, const BuildRule& build = {});

}  // namespace talbrix::assessment
