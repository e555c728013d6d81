#pragma once
// The project's three tables of inputs (scenarios, receptors, limits) as
// rows and columns of texts, as the desktop's tables and the browser page
// edit them: a selector's cell holds its item's index as text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/project/project.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

// Whether `area` is one of the three tables.
bool IsInputTable(InputArea area);

// Rows and columns of `table` (a table's InputArea: Scenarios, Receptors,
// Limits).
std::size_t RowCount(const Project& project, InputArea table);
std::size_t ColumnCount(InputArea table);

// The heading of a column (its label and unit), whether it holds numbers,
// and a selector column's items (empty for a typed one).
std::string ColumnHeading(InputArea table, std::size_t column);
bool IsNumberColumn(InputArea table, std::size_t column);
std::vector<std::string_view> ColumnChoices(InputArea table, std::size_t column);

// A cell's text; a selector's as its item's index.
std::string CellText(const Project& project, InputArea table, std::size_t row, std::size_t column);
void SetCellText(Project& project, InputArea table, std::size_t row, std::size_t column,
                 const std::string& text);

// A new empty row at `row` (a scenario at the start-up texts, unnamed; the
// map keeps showing the scenario it showed), and the removal of one.
void InsertRow(Project& project, InputArea table, std::size_t row);
void RemoveRow(Project& project, InputArea table, std::size_t row);

}  // namespace talbrix::workbench
