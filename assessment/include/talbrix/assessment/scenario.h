#pragma once
// A scenario is one window state (21 field texts and 7 selected indices),
// run at receivers placed at chosen distances from the road centre line.

#include <optional>
#include <string>
#include <vector>

#include "talbrix/model/inputs.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::assessment {

struct Scenario {
  std::string id;
  std::array<std::string, kFieldCount> fields;  // Text1 … Text21
  SelectedIndices selected = kDefaultSelections;
};

// Distances from the road centre line to the centre lines of the near and
// the far lane, in metres.
struct RoadCrossSection {
  double nearLane = 0;
  double farLane = 0;
};

// What stands in a period's cell of a result table.
enum class PeriodOutcome {
  Level,         // the run completed with a prediction for the period
  NoPrediction,  // it completed, but the period carried exactly 300 veh/h
  Stopped,       // the validity stop
  Refused,       // a field is not a number or an expression has no value
};

// One run of a scenario with its receiver at `distance` metres from the road
// centre line.
struct PointResult {
  double distance = 0;
  std::string rj, ry, d;  // the texts the run read for the three distances
  RunStatus status = RunStatus::Refused;
  bool dayPredicted = false;    // as RunResult says
  bool nightPredicted = false;
  float day = 0;    // zlaeq: a result only when Outcome(Period::Day) is Level
  float night = 0;  // ylaeq
  std::string message;  // every message the run gave, joined by " | "
  std::string reason;   // stopped or refused: the stop's prompt or the refusal

  [[nodiscard]] PeriodOutcome Outcome(Period period) const noexcept;
  // The period's level, when it is a prediction.
  [[nodiscard]] std::optional<double> Level(Period period) const;
};

// Runs `scenario` from a fresh ModelState with rj = distance − nearLane,
// ry = distance + farLane and d derived from them by the window's rule.
// Requires distance > nearLane (the receiver beside the road). Never throws.
PointResult RunAtDistance(const Scenario& scenario, const RoadCrossSection& road,
                          double distance);

// The energy sum of a level and a background level,
// 10·lg(10^(0.1·level) + 10^(0.1·background)), rounded half to even to 0.1 dB.
// Finite for any finite levels, however extreme.
double WithBackground(double level, double background);

}  // namespace talbrix::assessment
