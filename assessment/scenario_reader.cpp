/*
 * Reads a scenario table. The header goes to RunColumns, and then each data row becomes a Scenario
 * holding its id, the text of every field and its selectors. The first error ends the read and is
 * returned in place of the rows read so far.
 */
#include "talbrix/assessment/scenario_reader.h"

#include "talbrix/assessment/run_columns.h"
#include "talbrix/assessment/translation.h"

#include "talbrix/assessment/run_columns.h"

namespace talbrix::assessment {

Result<std::vector<Scenario>> ReadScenarios(TableRows& table) {
  const auto header = table.ReadHeader();
  if (!header) return header.error();
  RunColumns columns;
  if (auto read = columns.ReadHeader(*header, table); !read) return read.error();

  // Used only to point an over-long id's error at its column. If several header cells have the id
  // key, the last one wins.
  std::size_t idColumn = 0;  // from 1; 0 without one
  for (std::size_t c = 0; c < header->size(); ++c) {
    if (ColumnKey((*header)[c]) == kIdColumn) idColumn = c + 1;
  }

  std::vector<Scenario> scenarios;
  RowInputs row;
  for (;;) {
    const Result<bool> next = table.NextRow();
    if (!next) return next.error();
    if (!*next) return scenarios;
    // Checked before the row is read, so the error names the line of the first row beyond the
    // limit.
    if (scenarios.size() == kMaxScenarios) {
      return Error{table.InputName(), table.Line(), 0, {},
                   Tr("scenarios", "more than %1 scenarios: a scenario file holds at most %1")
                       .Arg(kMaxScenarios)};
    }
    if (auto read = columns.ReadRow(table, row); !read) return read.error();
    // The limit counts UTF-8 characters, not bytes.
    if (const std::size_t characters = CharacterCount(row.id); characters > kMaxNameCharacters) {
      return table.ErrorAt(idColumn, Tr("scenarios", "the id has %1 characters; a scenario's "
                                                     "name holds at most %2")
                                         .Arg(characters)
                                         .Arg(kMaxNameCharacters));
    }
    Scenario& scenario = scenarios.emplace_back();
    scenario.id = std::string(row.id);
    for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = std::string(row.fields[i]);
    scenario.selected = row.selected;
  }
}

}  // namespace talbrix::assessment
