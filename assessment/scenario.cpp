/*
 * Gives scenarios their display names, reads a point result's outcome for each period, words the
 * no-prediction case, and adds a background level to a predicted level. CharacterCount measures
 * text in UTF-8 code points, so name limits are counted in characters. PointResult::Level returns
 * a value only when Outcome gives Level for that period.
 */
#include "talbrix/assessment/scenario.h"

#include <algorithm>
#include <cmath>

#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {

std::size_t CharacterCount(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a three-byte Chinese
    // character counts once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

std::string ScenarioName(std::string_view id, std::size_t index) {
  // An empty id gets a numbered default name built from the one-based position, so index 0 gives a
  // name ending in 1.
  return id.empty() ? "方案 " + std::to_string(index + 1) : std::string(id);
}

std::vector<std::string> ScenarioNames(std::span<const Scenario> scenarios) {
  std::vector<std::string> names;
  names.reserve(scenarios.size());
  for (std::size_t i = 0; i < scenarios.size(); ++i) names.push_back(ScenarioName(scenarios[i].id, i));
  return names;
}

PeriodOutcome PointResult::Outcome(Period period) const noexcept {
  // A completed run can still lack a level for one period. Refused, and any other status value,
  // fall through to the final return.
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

std::string NoPredictionStatement(Period period, bool chinese) {
  const bool day = period == Period::Day;
  if (chinese) {
    return day ? "昼间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。"
               : "夜间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。";
  }
  return day ? Tr("prediction", "the day's hourly traffic is exactly 300 veh/h, for which the "
                                "model gives no prediction")
             : Tr("prediction", "the night's hourly traffic is exactly 300 veh/h, for which the "
                                "model gives no prediction");
}

double WithBackground(double level, double background) {
  // The two levels are summed as energies and converted back. The result is rounded to one
  // decimal, with halves going to even.
  const double sum = ScaledLog10(10, LevelEnergy(level) + LevelEnergy(background));
  if (std::isfinite(sum)) return RoundHalfEven(sum, 1);
  // Levels of thousands of decibels take the powers beyond the double range
  // (or, far below zero, to nothing); factoring out the louder level keeps
  // the same sum finite.
  const double louder = std::max(level, background);
  const double quieter = std::min(level, background);
  return RoundHalfEven(louder + ScaledLog10(10, 1 + LevelEnergy(quieter - louder)), 1);
}

}  // namespace talbrix::assessment
