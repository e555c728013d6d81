#pragma once
// The result report: the 44 lines in five numbered sections that the window
// lists and the record file copies.

#include <string>
#include <vector>

#include "model_state.h"
#include "run_prediction.h"

namespace talbrix {

// The lines of the last complete run, UTF-8, first line first; empty before
// any run.
using ResultList = std::vector<std::string>;

inline constexpr std::size_t kResultLineCount = 44;

// The 44 result lines of `state`. Reads only; cannot fail.
ResultList BuildResultList(const ModelState& state);

// RunOperations whose list operations empty `list` and fill it with the
// result lines; the message and end operations are passed through. `list`
// must outlive the returned operations.
RunOperations ListOperations(ResultList& list,
                             std::function<void(const Message&)> showMessage,
                             std::function<void()> endApplication);

}  // namespace talbrix
