#pragma once
// A run's inputs converted once for many runs that differ in a few fields:
// the scenario's texts are parsed when the object is made, a receiver's
// values are set as numbers, and the part of a run that reads only the
// scenario's fields (traffic, speeds, the validity stop and the radiated
// levels) is computed once and reused while those fields stay. A batch over
// receivers, floors or barrier heights prepares its scenario once.
//
// Run() gives exactly what RunPrediction gives for the same texts and
// indices: the same status, refusal, messages, periods and state, bit for
// bit. A field whose text does not convert sends the run down the text path
// itself, so refusals keep their wording.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"
#include "talbrix/model/numeric.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix {

class PreparedRun {
 public:
  // Converts every text once. The views must outlive this object, or the
  // moment the field is set anew.
  PreparedRun(const FieldTexts& fields, const SelectedIndices& selected);

  // The field holds `text`, which must outlive this object or the next set.
  void SetText(Field field, std::string_view text);
  // The field holds FormatDouble(value), as a site's derived inputs are
  // written; the text itself is formed only when something needs it.
  void SetFormatted(Field field, double value);
  // `derived` takes the text its rule writes (DeriveFieldText) from the
  // current texts of its sources; empty when the rule has no value.
  void Derive(const DerivedField& derived);
  void Select(Selector selector, int index);

  // The text the field holds now.
  [[nodiscard]] std::string Text(Field field) const;
  [[nodiscard]] const SelectedIndices& Selected() const noexcept { return selected_; }

  // RunPrediction(before, the texts held, the indices held).
  RunResult Run(const ModelState& before);

 private:
  enum class Source { View, Owned, Formatted };
  struct Slot {
    Source source = Source::View;
    std::string_view view;
    std::string owned;
    double formatted = 0;
    ParsedSingle parsed;
  };

  // What the scenario's part of a run came to, from `before`.
  struct ScenarioPart {
    ModelState before;
    RunStatus status = RunStatus::Completed;  // Completed: the run goes on
    std::string refusal;
    ModelState state;  // after the radiated levels, or where the part ended
  };

  [[nodiscard]] bool AllConverted() const noexcept;
  RunResult RunFromTexts(const ModelState& before) const;
  const ScenarioPart& PartFor(const ModelState& before);
  void Changed(Field field) noexcept;

  std::array<Slot, kFieldCount> slots_;
  SelectedIndices selected_;
  std::optional<ScenarioPart> part_;
};

}  // namespace talbrix
