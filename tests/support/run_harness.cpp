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

RunHarness::RunHarness() : texts_(kDefaultFieldTexts.begin(), kDefaultFieldTexts.end()) {}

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

RunStatus RunHarness::Run() {
  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = texts_[i];
  return RunPrediction(state, fields, selected_,
                       ListOperations(
                           list, [this](const Message& m) { messages.push_back(m); },
                           [this] { ++endCalls; }));
}

}  // namespace talbrix::testing
