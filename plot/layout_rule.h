#pragma once
// The geometry of the legibility rule (layout.h), for the layout code that
// places a label where the rule holds.

#include <vector>

#include "talbrix/plot/layout.h"

namespace talbrix::plot {

// Whether two boxes overlap by more than a hair (boxes that touch do not).
bool BoxesOverlap(const PageRect& a, const PageRect& b);

// The smallest rectangle holding `line`.
PageRect LineBounds(const std::vector<PagePoint>& line);

// Whether `line`, whose bounds are `bounds`, enters `box` by more than a
// hair.
bool LineEnters(const std::vector<PagePoint>& line, const PageRect& bounds, const PageRect& box);

}  // namespace talbrix::plot
