#include "talbrix/assessment/scenario_reader.h"

#include "talbrix/assessment/run_columns.h"

namespace talbrix::assessment {

Result<std::vector<Scenario>> ReadScenarios(TableReader& table) {
  const auto header = table.ReadHeader();
  if (!header) return header.error();
  RunColumns columns;
  if (auto read = columns.ReadHeader(*header, table); !read) return read.error();

  std::vector<Scenario> scenarios;
  RowInputs row;
  for (;;) {
    const Result<bool> next = table.NextRow();
    if (!next) return next.error();
    if (!*next) return scenarios;
    if (auto read = columns.ReadRow(table, row); !read) return read.error();
    Scenario& scenario = scenarios.emplace_back();
    scenario.id = std::string(row.id);
    for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = std::string(row.fields[i]);
    scenario.selected = row.selected;
  }
}

}  // namespace talbrix::assessment
