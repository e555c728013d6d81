#pragma once
// What an empty cell of the inputs stands for: the text a table shows greyed
// in it, so that the user sees the value the computation takes.

#include <cstddef>
#include <string>

#include "talbrix/project/project.h"

namespace talbrix::workbench {

// The value an empty cell `column` of receptor `row` takes, as text: the
// library's default heights (by floors or not), the road's cross-section,
// the position along a finite road (its middle), the barrier page's line,
// the project's background and first limits unless the row gives its own
// pair ("无": that period has none) or its class gives the limits. Empty
// when the cell is filled or takes nothing.
std::string ReceptorPlaceholder(const Project& project, std::size_t row, ReceptorColumn column);

}  // namespace talbrix::workbench
