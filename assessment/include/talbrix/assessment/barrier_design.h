#pragma once
// Barrier design: for every receptor, floor and scenario the lowest noise
// barrier, in steps of 0.1 m, that brings the predicted level within the
// limit by day and by night, with the levels and the insertion loss it gives.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "talbrix/assessment/receptors.h"

namespace talbrix::assessment {

// The highest barrier a design tries when none is given, and the most it
// may try, metres.
inline constexpr double kDefaultMaxBarrierHeight = 8.0;
inline constexpr double kMaxBarrierHeight = 50.0;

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
};

struct BarrierDesign {
  double maxHeight = kDefaultMaxBarrierHeight;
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
// the barrier rises. The runs are shared among the processor's cores; the
// result does not depend on how. Requires 0.1 ≤ maxHeight ≤
// kMaxBarrierHeight. Never throws.
BarrierDesign DesignBarriers(std::span<const Scenario> scenarios,
                             std::span<const Receptor> receptors, double maxHeight);

// The design's rows of the receptors [first, end) (their indices those of
// `receptors`), as DesignBarriers gives them: a long design is computed
// and written a part at a time. Same requirements.
std::vector<BarrierDesignRow> DesignBarrierRows(std::span<const Scenario> scenarios,
                                                std::span<const Receptor> receptors,
                                                double maxHeight, std::size_t first,
                                                std::size_t end);

// Counts `row` into the design heights of `design` (receptorNeeds, sized
// for every receptor, and overall), as DesignBarriers does for each of its
// rows; the row itself is not kept.
void CountDesignRow(BarrierDesign& design, const BarrierDesignRow& row);

// A design without rows yet for `receptors` receptors: every height met
// without a barrier until CountDesignRow says otherwise.
BarrierDesign EmptyDesign(std::size_t receptors, double maxHeight);

}  // namespace talbrix::assessment
