/*
 * Runs a prediction as two halves over one Evaluation: the scenario half covers traffic, speeds
 * and radiated levels, and the receiver half covers attenuations, geometry, hourly levels and the
 * distance check. Conclude then turns the resulting status into a RunResult with its messages.
 * RunPrediction reads the fields first, while PreparedRun calls the halves separately.
 */
#include "talbrix/model/run_prediction.h"

#include <utility>

#include "evaluation.h"

namespace talbrix {
namespace detail {

// Each half in the fixed order of the steps; the first undefined
// expression ends the evaluation.
RunStatus ComputeScenarioPart(Evaluation& e) {
  if (!ComputeTrafficAndSpeeds(e)) return RunStatus::Refused;
  // The validity stop is checked after traffic and speeds but before the radiated levels are
  // computed.
  if (FailsValidityStop(e.s)) return RunStatus::Stopped;
  return ComputeRadiatedLevels(e) ? RunStatus::Completed : RunStatus::Refused;
}

RunStatus ComputeReceiverPart(Evaluation& e) {
  // These steps are chained with &&, and each one reads what the previous steps stored.
  const bool completed = ComputeDistanceAttenuation(e) && ComputeGroundAttenuation(e) &&
                         ComputeBarrierAttenuation(e) && ComputeRoadGeometry(e) &&
                         ComputeHourlyLevels(e) && CheckReceiverDistance(e);
  return completed ? RunStatus::Completed : RunStatus::Refused;
}

namespace {

Message MessageOf(MessageIcon icon, std::string_view title, std::string prompt) {
  return Message{icon, std::string(title), std::move(prompt)};
}

}  // namespace

RunResult Conclude(Evaluation& e, RunStatus status, const ModelState& before) {
  RunResult result;
  result.status = status;
  switch (status) {
    case RunStatus::Refused:
      // A refusal discards the partial work and returns the state from before the run, with the
      // refusal text followed by the closing.
      result.state = before;
      result.messages.push_back(MessageOf(MessageIcon::Warning, kRefusalTitle,
                                          e.refusal + std::string(kRefusalClosing)));
      result.refusal = std::move(e.refusal);
      break;
    case RunStatus::Stopped:
      // A stop keeps the values computed before the validity check.
      result.state = e.s;
      result.messages.push_back(MessageOf(MessageIcon::Warning, kValidityStopTitle,
                                          std::string(kValidityStopPrompt)));
      break;
    case RunStatus::Completed:
      result.state = e.s;
      // The day and night busy flags are independent: each adds its own message and marks its
      // period as not predicted.
      if (e.dayBusy) {
        result.messages.push_back(
            MessageOf(MessageIcon::None, kBusyHourTitle, std::string(kBusyHourDayPrompt)));
      }
      if (e.nightBusy) {
        result.messages.push_back(
            MessageOf(MessageIcon::None, kBusyHourTitle, std::string(kBusyHourNightPrompt)));
      }
      result.dayPredicted = !e.dayBusy;
      result.nightPredicted = !e.nightBusy;
      break;
  }
  return result;
}

}  // namespace detail

RunResult RunPrediction(const ModelState& before, const FieldTexts& fields,
                        const SelectedIndices& selected) {
  detail::Evaluation e(before, selected);
  RunStatus status = RunStatus::Refused;
  // A failed read leaves the status at Refused, and neither half runs.
  if (detail::ReadFields(e, fields)) {
    status = detail::ComputeScenarioPart(e);
    if (status == RunStatus::Completed) status = detail::ComputeReceiverPart(e);
  }
  return detail::Conclude(e, status, before);
}

}  // namespace talbrix
