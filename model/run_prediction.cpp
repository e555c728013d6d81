#include "run_prediction.h"

#include <utility>

#include "evaluation.h"

namespace talbrix {
namespace {

enum class Outcome { Refused, Stopped, Completed };

// Every step of a run on the scratch state, in the fixed order; the first
// undefined expression ends the evaluation.
Outcome Evaluate(detail::Evaluation& e, const FieldTexts& fields) {
  using namespace detail;
  if (!ReadFields(e, fields) || !ComputeTrafficAndSpeeds(e)) return Outcome::Refused;
  if (FailsValidityStop(e.s)) return Outcome::Stopped;
  const bool completed = ComputeRadiatedLevels(e) && ComputeDistanceAttenuation(e) &&
                         ComputeGroundAttenuation(e) && ComputeBarrierAttenuation(e) &&
                         ComputeRoadGeometry(e) && ComputeHourlyLevels(e) &&
                         CheckReceiverDistance(e);
  return completed ? Outcome::Completed : Outcome::Refused;
}

void Show(const RunOperations& ops, MessageIcon icon, std::string_view title,
          std::string prompt) {
  if (ops.showMessage) ops.showMessage(Message{icon, std::string(title), std::move(prompt)});
}

}  // namespace

RunStatus RunPrediction(ModelState& state, const FieldTexts& fields,
                        const SelectedIndices& selected, const RunOperations& ops) {
  detail::Evaluation e(state, selected);
  const Outcome outcome = Evaluate(e, fields);

  if (outcome == Outcome::Refused) {
    Show(ops, MessageIcon::Warning, kRefusalTitle,
         e.refusal + "本次运行未进行，原有结果保持不变。");
    return RunStatus::Refused;
  }

  if (ops.emptyList) ops.emptyList();
  state = e.s;

  if (outcome == Outcome::Stopped) {
    Show(ops, MessageIcon::Warning, kValidityStopTitle, std::string(kValidityStopPrompt));
    if (ops.endApplication) ops.endApplication();
    return RunStatus::Stopped;
  }

  if (e.dayBusy) Show(ops, MessageIcon::None, kBusyHourTitle, std::string(kBusyHourDayPrompt));
  if (e.nightBusy) Show(ops, MessageIcon::None, kBusyHourTitle, std::string(kBusyHourNightPrompt));
  if (ops.fillList) ops.fillList(state);
  return RunStatus::Completed;
}

}  // namespace talbrix
