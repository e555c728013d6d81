#pragma once
// Drives RunPrediction the way the window does, from the start-up texts with
// a few fields overridden by quantity name, and records what the run showed.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "talbrix/model/inputs.h"
#include "talbrix/report/result_list.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::testing {

class RunHarness {
 public:
  RunHarness();

  // Sets the text of the field that feeds `quantity` (e.g. "pcu"). Setting
  // zjs, rj or ry re-derives yjs or d as the window's field rules do.
  RunHarness& Set(std::string_view quantity, std::string text);
  RunHarness& Select(Selector selector, int index);

  // One press of the run button on the harness's ModelState.
  RunStatus Run();

  ModelState state;
  ResultList list;
  std::vector<Message> messages;  // every message of every run so far
  int endCalls = 0;

 private:
  std::vector<std::string> texts_;
  SelectedIndices selected_ = kDefaultSelections;
};

}  // namespace talbrix::testing
