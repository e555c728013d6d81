#include "talbrix/model/run_prediction.h"

#include <utility>

#include "evaluation.h"

namespace talbrix {
namespace {

// Every step of a run on the scratch state, in the fixed order; the first
// undefined expression ends the evaluation.
RunStatus Evaluate(detail::Evaluation& e, const FieldTexts& fields) {
  using namespace detail;
  if (!ReadFields(e, fields) || !ComputeTrafficAndSpeeds(e)) return RunStatus::Refused;
  if (FailsValidityStop(e.s)) return RunStatus::Stopped;
  const bool completed = ComputeRadiatedLevels(e) && ComputeDistanceAttenuation(e) &&
                         ComputeGroundAttenuation(e) && ComputeBarrierAttenuation(e) &&
                         ComputeRoadGeometry(e) && ComputeHourlyLevels(e) &&
                         CheckReceiverDistance(e);
  return completed ? RunStatus::Completed : RunStatus::Refused;
}

Message MessageOf(MessageIcon icon, std::string_view title, std::string prompt) {
  return Message{icon, std::string(title), std::move(prompt)};
}

}  // namespace

RunResult RunPrediction(const ModelState& before, const FieldTexts& fields,
                        const SelectedIndices& selected) {
  detail::Evaluation e(before, selected);
  RunResult result;
  result.status = Evaluate(e, fields);
  switch (result.status) {
    case RunStatus::Refused:
      result.state = before;
      result.messages.push_back(MessageOf(MessageIcon::Warning, kRefusalTitle,
                                          e.refusal + std::string(kRefusalClosing)));
      result.refusal = std::move(e.refusal);
      break;
    case RunStatus::Stopped:
      result.state = e.s;
      result.messages.push_back(MessageOf(MessageIcon::Warning, kValidityStopTitle,
                                          std::string(kValidityStopPrompt)));
      break;
    case RunStatus::Completed:
      result.state = e.s;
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

}  // namespace talbrix
