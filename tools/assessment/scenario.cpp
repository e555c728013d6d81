#include "scenario.h"

#include <algorithm>
#include <cmath>

#include "numeric.h"

namespace talbrix::assessment {

PointResult RunAtDistance(const Scenario& scenario, const RoadCrossSection& road,
                          double distance) {
  PointResult point;
  point.distance = distance;
  // FormatDouble's 15 digits turn sums such as 20.3 − 7.5 back into the
  // decimal a user would have typed.
  point.rj = FormatDouble(distance - road.nearLane);
  point.ry = FormatDouble(distance + road.farLane);
  point.d = DerivedPropagationDistance(point.rj, point.ry);

  static const std::size_t nearLane = FieldPosition("rj");
  static const std::size_t farLane = FieldPosition("ry");
  static const std::size_t propagation = FieldPosition("d");
  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = scenario.fields[i];
  fields[nearLane] = point.rj;
  fields[farLane] = point.ry;
  fields[propagation] = point.d;

  ModelState state;
  RunOperations ops;
  ops.showMessage = [&point](const Message& m) {
    if (!point.message.empty()) point.message += " | ";
    point.message += m.prompt;
  };
  point.status = RunPrediction(state, fields, scenario.selected, ops);
  point.day = state.zlaeq;
  point.night = state.ylaeq;
  return point;
}

double WithBackground(double level, double background) {
  const double energy = std::pow(10.0, 0.1 * level) + std::pow(10.0, 0.1 * background);
  const double sum = (10 * std::log(energy)) / std::log(10.0);
  if (std::isfinite(sum)) return RoundHalfEven(sum, 1);
  // Levels of thousands of decibels take the powers beyond the double range
  // (or, far below zero, to nothing); factoring out the louder level keeps
  // the same sum finite.
  const double louder = std::max(level, background);
  const double quieter = std::min(level, background);
  return RoundHalfEven(
      louder + (10 * std::log(1 + std::pow(10.0, 0.1 * (quieter - louder)))) / std::log(10.0), 1);
}

}  // namespace talbrix::assessment
