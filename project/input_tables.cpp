/*
 * Gives a table view uniform text access to the project's three input tables (scenarios, receptors
 * and limit pairs) by area, row and column. Counts, headings, number or choice columns, reading
 * and writing a cell, and inserting or removing rows are all dispatched on the InputArea. Scenario
 * columns go through kScenarioColumns, which maps each column to the name, a numeric field's text,
 * or a selector's item index. Form and map areas answer with zero rows, no columns and empty text.
 * Row edits on the scenarios also keep the noise map's chosen scenario pointing at the same row.
 */
#include "talbrix/project/input_tables.h"

#include <charconv>

#include "talbrix/project/input_words.h"

namespace talbrix::workbench {

// Only these three areas are row tables. The others are one-row forms.
bool IsInputTable(InputArea area) {
  return area == InputArea::Scenarios || area == InputArea::Receptors ||
         area == InputArea::Limits;
}

std::size_t RowCount(const Project& project, InputArea table) {
  switch (table) {
    case InputArea::Scenarios: return project.scenarios.size();
    case InputArea::Receptors: return project.receptors.size();
    case InputArea::Limits: return project.assessment.limits.size();
    // Non-table areas report no rows, so a view over them stays empty.
    default: return 0;
  }
}

std::size_t ColumnCount(InputArea table) {
  switch (table) {
    case InputArea::Scenarios: return kScenarioColumns.size();
    case InputArea::Receptors: return kReceptorColumnCount;
    // Limit columns follow kLimitWording. CellText and SetCellText treat column 0 as day and every
    // other column as night.
    case InputArea::Limits: return kLimitWording.size();
    default: return 0;
  }
}

std::string ColumnHeading(InputArea table, std::size_t column) {
  switch (table) {
    case InputArea::Scenarios: return ScenarioHeading(column);
    case InputArea::Receptors: return ReceptorColumnHeading(static_cast<ReceptorColumn>(column));
    case InputArea::Limits: return LimitHeading(column);
    default: return {};
  }
}

bool IsNumberColumn(InputArea table, std::size_t column) {
  switch (table) {
    case InputArea::Scenarios:
      // Scenario fields are numbers. The name and the selector columns are not.
      return kScenarioColumns[column].kind == ScenarioColumnKind::Field;
    case InputArea::Receptors: {
      const auto c = static_cast<ReceptorColumn>(column);
      // Every receptor column except the name and the noise class holds a number.
      return c != ReceptorColumn::Name && c != ReceptorColumn::NoiseClass;
    }
    case InputArea::Limits: return true;
    default: return false;
  }
}

std::vector<std::string_view> ColumnChoices(InputArea table, std::size_t column) {
  // Only scenario selector columns offer choices. The cell's text is the index of the chosen item
  // in this list.
  if (table != InputArea::Scenarios) return {};
  const ScenarioColumn& c = kScenarioColumns[column];
  if (c.kind != ScenarioColumnKind::Selector) return {};
  const auto& items = kSelectorFacts[c.index].items;
  return {items.begin(), items.end()};
}

std::string CellText(const Project& project, InputArea table, std::size_t row,
                     std::size_t column) {
  switch (table) {
    case InputArea::Scenarios: {
      const ScenarioInputs& scenario = project.scenarios[row];
      const ScenarioColumn& c = kScenarioColumns[column];
      switch (c.kind) {
        case ScenarioColumnKind::Name: return scenario.name;
        case ScenarioColumnKind::Field: return scenario.fields[c.index];
        // A selector is stored as an index and shown as its decimal text; for example, 2 becomes
        // "2".
        case ScenarioColumnKind::Selector: return std::to_string(scenario.selected[c.index]);
      }
      return {};
    }
    case InputArea::Receptors: return project.receptors[row].cells[column];
    case InputArea::Limits: {
      const LimitInputs& pair = project.assessment.limits[row];
      return column == 0 ? pair.day : pair.night;
    }
    default: return {};
  }
}

void SetCellText(Project& project, InputArea table, std::size_t row, std::size_t column,
                 const std::string& text) {
  switch (table) {
    case InputArea::Scenarios: {
      ScenarioInputs& scenario = project.scenarios[row];
      const ScenarioColumn& c = kScenarioColumns[column];
      switch (c.kind) {
        case ScenarioColumnKind::Name: scenario.name = text; break;
        case ScenarioColumnKind::Field: scenario.fields[c.index] = text; break;
        case ScenarioColumnKind::Selector: {
          int item = 0;  // as a text that is no index reads: the first item
          // from_chars stops at the first non-digit, so "3abc" reads as 3. A leading blank or an
          // out-of-range number leaves item at 0.
          std::from_chars(text.data(), text.data() + text.size(), item);
          scenario.selected[c.index] = item;
          break;
        }
      }
      break;
    }
    case InputArea::Receptors: project.receptors[row].cells[column] = text; break;
    case InputArea::Limits: {
      LimitInputs& pair = project.assessment.limits[row];
      (column == 0 ? pair.day : pair.night) = text;
      break;
    }
    default: break;
  }
}

// row is the index the new row takes, and it may equal the size to append. A new scenario starts
// from StartScenario with an empty name.
void InsertRow(Project& project, InputArea table, std::size_t row) {
  switch (table) {
    case InputArea::Scenarios:
      project.scenarios.insert(project.scenarios.begin() + static_cast<std::ptrdiff_t>(row),
                               StartScenario(""));
      // The map keeps showing the scenario it showed.
      if (project.scenarios.size() > 1 && row <= project.map.scenario) ++project.map.scenario;
      break;
    case InputArea::Receptors:
      project.receptors.insert(project.receptors.begin() + static_cast<std::ptrdiff_t>(row),
                               ReceptorInputs{});
      break;
    case InputArea::Limits:
      project.assessment.limits.insert(
          project.assessment.limits.begin() + static_cast<std::ptrdiff_t>(row), LimitInputs{});
      break;
    default: break;
  }
}

// row must name an existing row, because erase is given that position directly.
void RemoveRow(Project& project, InputArea table, std::size_t row) {
  switch (table) {
    case InputArea::Scenarios: {
      project.scenarios.erase(project.scenarios.begin() + static_cast<std::ptrdiff_t>(row));
      std::size_t& shown = project.map.scenario;
      // For example, with the map on row 3, removing row 1 gives 2. With the map on row 2 of three
      // rows, removing row 2 leaves 2, which is past the end, so it becomes 1. Removing the shown
      // row from the middle keeps the index, so the map moves to the next row. The index never
      // goes below 0.
      if (row < shown || shown >= project.scenarios.size()) shown = shown > 0 ? shown - 1 : 0;
      break;
    }
    case InputArea::Receptors:
      project.receptors.erase(project.receptors.begin() + static_cast<std::ptrdiff_t>(row));
      break;
    case InputArea::Limits:
      project.assessment.limits.erase(project.assessment.limits.begin() +
                                      static_cast<std::ptrdiff_t>(row));
      break;
    default: break;
  }
}

}  // namespace talbrix::workbench
