/*
 * Drives the run command's row loop. RunRows first reads the header and turns it into a RunColumns
 * map, then narrows the reader's cell limit to that header's width. For each data row it parses
 * the cells into RowInputs, runs RunPrediction on either one shared ModelState or a new
 * value-initialised one, counts the outcome and hands a RowResult to the writer. Messages and
 * result lines reach the RowResult through RunOperations callbacks, into buffers that are cleared
 * before every row.
 */
#include "row_runner.h"

#include <string>
#include <vector>

#include "result_list.h"
#include "run_columns.h"

namespace talbrix::cli {
namespace {

// The header may name each of the 29 columns once; a longer one is surely
// malformed, and the cap keeps a hostile header from taking much memory.
constexpr std::size_t kMaxHeaderCells = 1024;

// The reader's error, with the column's name when the header gave one.
InputError ReaderError(const CsvReader& reader, const RunColumns& columns) {
  InputError error = reader.Error();
  // The reader cut the row off at the limit set to the header's width, so both numbers are that
  // width. For example, a 5-column header and a 7-cell row give "more than 5, the header has 5".
  if (reader.Fault() == CsvFault::TooManyCells) {
    error.what = "wrong number of cells: the row has more than " +
                 std::to_string(columns.Count()) + ", the header has " +
                 std::to_string(columns.Count());
  }
  // Names the column from the header even when the message was left as the reader's own.
  error.columnName = columns.ColumnName(error.column);
  return error;
}

}  // namespace

RunOutcome RunRows(CsvReader& reader, RowWriter& writer, StateMode mode) {
  RunOutcome outcome;
  // The header may be up to kMaxHeaderCells wide. The limit is narrowed once the header's own
  // width is known.
  reader.SetLimits(CsvLimits{CsvLimits{}.maxRecordBytes, kMaxHeaderCells});
  switch (reader.Next()) {
    case CsvStatus::End:
      outcome.malformed = InputError{1, 0, {}, "the input is empty; a header row is expected"};
      return outcome;
    case CsvStatus::Malformed:
      outcome.malformed = reader.Error();
      return outcome;
    case CsvStatus::Record:
      break;
  }
  RunColumns columns;
  if (auto error = columns.ReadHeader(reader.Cells(), reader.Line())) {
    outcome.malformed = std::move(error);
    return outcome;
  }
  // From here on, a row with more cells than the header stops the reader at once. A row with fewer
  // cells is caught by ReadRow.
  reader.SetLimits(CsvLimits{CsvLimits{}.maxRecordBytes, columns.Count()});

  ModelState session;
  ModelState fresh;
  std::vector<Message> messages;
  ResultList lines;
  RunOperations ops;
  ops.showMessage = [&messages](const Message& m) { messages.push_back(m); };
  // Without lines wanted, emptyList and fillList stay unset, and every row gets an empty span of
  // lines.
  if (writer.WantsLines()) {
    ops.emptyList = [&lines] { lines.clear(); };
    ops.fillList = [&lines](const ModelState& s) { lines = BuildResultList(s); };
  }

  writer.Begin(columns.Receptors());
  RowInputs inputs;
  for (;;) {
    const CsvStatus status = reader.Next();
    if (status == CsvStatus::End) break;
    if (status == CsvStatus::Malformed) {
      outcome.malformed = ReaderError(reader, columns);
      break;
    }
    if (auto error = columns.ReadRow(reader.Cells(), reader.Line(), inputs)) {
      outcome.malformed = std::move(error);
      break;
    }

    // In Fresh mode, fresh is reset before every row, so no value carries over from the row
    // before. Session keeps session across all rows in input order.
    ModelState& state = mode == StateMode::Session ? session : (fresh = ModelState{});
    messages.clear();
    lines.clear();
    const RunStatus result = RunPrediction(state, inputs.fields, inputs.selected, ops);

    RunTally& t = outcome.tally;
    ++t.rows;
    if (result == RunStatus::Completed) ++t.ok;
    if (result == RunStatus::Stopped) ++t.stopped;
    if (result == RunStatus::Refused) ++t.refused;
    // The spans point into lines, which is cleared before the next row, so the writer must use
    // them within Write. Lines are passed only for a completed run.
    writer.Write(RowResult{t.rows, reader.Line(), inputs.id, result, messages, &state,
                           result == RunStatus::Completed ? std::span<const std::string>(lines)
                                                          : std::span<const std::string>(),
                           &inputs});
  }
  return outcome;
}

int ExitStatus(const RunOutcome& outcome) noexcept {
  if (outcome.malformed) return 2;
  // With no data rows, 0 == 0 gives status 0.
  return outcome.tally.ok == outcome.tally.rows ? 0 : 1;
}

}  // namespace talbrix::cli
