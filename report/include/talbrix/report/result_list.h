#pragma once
// The result report: the 44 lines in five numbered sections that the window
// lists and the record file copies.

#include <string>
#include <vector>

#include "talbrix/model/model_state.h"

namespace talbrix {

// The lines of the last complete run, UTF-8, first line first; empty before
// any run.
using ResultList = std::vector<std::string>;

inline constexpr std::size_t kResultLineCount = 44;

// The 44 result lines of `state`. Reads only; cannot fail.
ResultList BuildResultList(const ModelState& state);

}  // namespace talbrix
