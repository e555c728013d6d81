#pragma once
// Internal to the model: the scratch evaluation of one run and its steps.
// Each step reads what earlier steps stored and writes its quantities in
// their storing form; a step returns false once the run has been refused.

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"
#include "talbrix/model/numeric.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::detail {

class Evaluation {
 public:
  Evaluation(const ModelState& before, const SelectedIndices& selected);

  ModelState s;             // the scratch state the steps write
  SelectedIndices selected; // indices outside a selector's items read as −1
  bool dayBusy = false;     // day hourly traffic exactly 300 veh/h
  bool nightBusy = false;
  std::string refusal;      // why the run is refused; empty while it is not

  // Records the first reason for refusing the run; always returns false.
  bool Refuse(std::string why);

  // The four storing forms. Each evaluates nothing itself: it checks that
  // `value` is finite and fits a single once rounded, stores it into `q` and
  // returns true, or refuses the run naming `what` and the step's inputs.
  bool StoreWholeNarrowed(float& q, double value, std::string_view what) {
    float narrowed = 0;
    return Narrowed(narrowed, value, what) && Narrowed(q, RoundHalfEven(narrowed, 0), what);
  }
  bool StoreWhole(float& q, double value, std::string_view what) {
    return Narrowed(q, RoundHalfEven(value, 0), what);
  }
  bool StoreOneDecimal(float& q, double value, std::string_view what) {
    return Narrowed(q, RoundHalfEven(value, 1), what);
  }
  bool StoreUnrounded(float& q, double value, std::string_view what) {
    return Narrowed(q, value, what);
  }

  // Names the inputs of the step that runs now, for the refusal message.
  void SetStepInputs(std::string_view inputs) { stepInputs_ = inputs; }

 private:
  // Runs a hundred times per run: the usual case inline, the rest apart.
  bool Narrowed(float& q, double value, std::string_view what) {
    if (std::fabs(value) <= FLT_MAX) {  // false for NaN too
      q = static_cast<float>(value);
      return true;
    }
    return NarrowedRarely(q, value, what);
  }
  bool NarrowedRarely(float& q, double value, std::string_view what);
  std::string_view stepInputs_;
};

bool ReadFields(Evaluation& e, const FieldTexts& fields);

// The two halves of a run after its fields are read. The scenario's part
// reads only the traffic fields and the surface and gradient selectors:
// volumes, speeds, the validity stop, radiated levels. The receiver's part
// is the rest. Each gives Completed when the run goes on.
RunStatus ComputeScenarioPart(Evaluation& e);
RunStatus ComputeReceiverPart(Evaluation& e);

// The RunResult of an evaluation that ended with `status`, from `before`.
RunResult Conclude(Evaluation& e, RunStatus status, const ModelState& before);

bool ComputeTrafficAndSpeeds(Evaluation& e);
bool FailsValidityStop(const ModelState& s);
bool ComputeRadiatedLevels(Evaluation& e);
bool ComputeDistanceAttenuation(Evaluation& e);
bool ComputeGroundAttenuation(Evaluation& e);
bool ComputeBarrierAttenuation(Evaluation& e);
bool ComputeRoadGeometry(Evaluation& e);
bool ComputeHourlyLevels(Evaluation& e);
bool CheckReceiverDistance(Evaluation& e);

}  // namespace talbrix::detail
