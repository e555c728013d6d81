#include "run_harness.h"

#include <cstdlib>
#include <iostream>

namespace talbrix::testing {
namespace {

std::size_t FieldIndex(std::string_view quantity) {
  const std::size_t position = FieldPosition(quantity);
  if (position == kFieldCount) {
    std::cerr << "no field feeds " << quantity << '\n';
    std::abort();
  }
  return position;
}

}  // namespace

RunHarness::RunHarness() {
  const FieldTexts start = StartTexts();
  texts_.assign(start.begin(), start.end());
}

RunHarness& RunHarness::Set(std::string_view quantity, std::string text) {
  texts_[FieldIndex(quantity)] = std::move(text);
  if (quantity == "zjs") texts_[FieldIndex("yjs")] = DerivedNightHours(texts_[FieldIndex("zjs")]);
  if (quantity == "rj" || quantity == "ry") {
    texts_[FieldIndex("d")] =
        DerivedPropagationDistance(texts_[FieldIndex("rj")], texts_[FieldIndex("ry")]);
  }
  return *this;
}

RunHarness& RunHarness::Select(Selector selector, int index) {
  selected_[selector] = index;
  return *this;
}

// As the window's run button: a refused run only adds its message; any other
// run empties the list, adopts the new state and adds its messages, then the
// validity stop ends the program or the list fills.
RunStatus RunHarness::Run() {
  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = texts_[i];
  const RunResult run = RunPrediction(state, fields, selected_);
  messages.insert(messages.end(), run.messages.begin(), run.messages.end());
  if (run.status == RunStatus::Refused) return run.status;
  list.clear();
  state = run.state;
  if (run.status == RunStatus::Stopped) {
    ++endCalls;
  } else {
    list = BuildResultList(state);
  }
  return run.status;
}

}  // namespace talbrix::testing
