#pragma once
// The project of the README's worked example, built as a user would type it.

#include "talbrix/project/project.h"

namespace talbrix::workbench::testing {

// The three terms of examples/years.csv on a six-lane road whose near and
// far lane centre lines lie 5.25 m either side of the road centre line,
// receivers at the source's height.
Project WorkedExample();

}  // namespace talbrix::workbench::testing
