#include "talbrix/assessment/scenario.h"

#include <algorithm>
#include <cmath>

#include "talbrix/model/numeric.h"

namespace talbrix::assessment {

PeriodOutcome PointResult::Outcome(Period period) const noexcept {
  switch (status) {
    case RunStatus::Completed:
      return (period == Period::Day ? dayPredicted : nightPredicted) ? PeriodOutcome::Level
                                                                      : PeriodOutcome::NoPrediction;
    case RunStatus::Stopped:
      return PeriodOutcome::Stopped;
    case RunStatus::Refused:
      break;
  }
  return PeriodOutcome::Refused;
}

std::optional<double> PointResult::Level(Period period) const {
  if (Outcome(period) != PeriodOutcome::Level) return std::nullopt;
  return period == Period::Day ? day : night;
}

PointResult RunAtDistance(const Scenario& scenario, const RoadCrossSection& road,
                          double distance) {
  PointResult point;
  point.distance = distance;
  // FormatDouble's 15 digits turn sums such as 20.3 − 7.5 back into the
  // decimal a user would have typed.
  point.rj = FormatDouble(distance - road.nearLane);
  point.ry = FormatDouble(distance + road.farLane);
  point.d = DerivedPropagationDistance(point.rj, point.ry);

  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = scenario.fields[i];
  fields[kNearLaneDistance] = point.rj;
  fields[kFarLaneDistance] = point.ry;
  fields[kPropagationDistance] = point.d;

  const RunResult run = RunPrediction(ModelState{}, fields, scenario.selected);
  point.status = run.status;
  point.dayPredicted = run.dayPredicted;
  point.nightPredicted = run.nightPredicted;
  point.day = run.state.zlaeq;
  point.night = run.state.ylaeq;
  for (const Message& m : run.messages) {
    if (!point.message.empty()) point.message += " | ";
    point.message += m.prompt;
  }
  if (run.status == RunStatus::Refused) point.reason = run.refusal;
  if (run.status == RunStatus::Stopped) point.reason = std::string(kValidityStopPrompt);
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
