/*
 * Reads a scenario CSV in two stages: the first record must be a header, which RunColumns learns;
 * each later record is turned by RunColumns into RowInputs and copied into a Scenario that owns
 * its texts. The copy is needed because RowInputs only views the reader's cells, which the next
 * Next() replaces.
 */
#include "scenario_reader.h"

#include "run_columns.h"

namespace talbrix::cli {

std::optional<InputError> ReadScenarios(CsvReader& reader,
                                        std::vector<assessment::Scenario>& out) {
  RunColumns columns;
  switch (reader.Next()) {
    case CsvStatus::Malformed:
      return reader.Error();
    case CsvStatus::End:
      return InputError{1, 0, {}, "the input is empty; a header row is expected"};
    case CsvStatus::Record:
      if (auto error = columns.ReadHeader(reader.Cells(), reader.Line())) return error;
      break;
  }
  RowInputs row;
  while (true) {
    const CsvStatus status = reader.Next();
    if (status == CsvStatus::End) return std::nullopt;
    if (status == CsvStatus::Malformed) return reader.Error();
    if (auto error = columns.ReadRow(reader.Cells(), reader.Line(), row)) return error;
    // A scenario is appended only after its row was read without error, so on a malformed line
    // `out` keeps exactly the rows before it.
    assessment::Scenario& scenario = out.emplace_back();
    scenario.id = std::string(row.id);
    for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = std::string(row.fields[i]);
    scenario.selected = row.selected;
  }
}

}  // namespace talbrix::cli
