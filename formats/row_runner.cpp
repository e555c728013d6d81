/*
 * Runs one pass over a table: it reads the header, maps the columns, then reads each row's inputs,
 * runs a prediction, counts the row's status and hands the result to the writer. In Session mode
 * each row starts from the previous row's state; otherwise each starts fresh. The first malformed
 * row or read error stops the run and is recorded, and rows already written stay counted.
 * ExitStatus turns the outcome into 2 for malformed input, 0 when every row is ok, else 1.
 */
#include "talbrix/formats/row_runner.h"

#include <string>
#include <vector>

#include "talbrix/assessment/run_columns.h"
#include "talbrix/report/result_list.h"

namespace talbrix::formats {

using namespace assessment;
using namespace tables;

RunOutcome RunRows(TableReader& table, RowWriter& writer, StateMode mode) {
  RunOutcome outcome;
  const auto header = table.ReadHeader();
  if (!header) {
    outcome.malformed = header.error();
    return outcome;
  }
  RunColumns columns;
  if (auto read = columns.ReadHeader(*header, table); !read) {
    outcome.malformed = std::move(read.error());
    return outcome;
  }

  ModelState session;
  ResultList lines;
  writer.Begin(columns.Receptors());
  RowInputs inputs;
  for (;;) {
    const Result<bool> next = table.NextRow();
    if (!next) {
      outcome.malformed = next.error();
      break;
    }
    if (!*next) break;
    if (auto read = columns.ReadRow(table, inputs); !read) {
      outcome.malformed = std::move(read.error());
      break;
    }

    // The conditional yields a temporary in both cases, either a copy of session or an empty
    // state, and the reference keeps it alive for the iteration.
    const ModelState& before = mode == StateMode::Session ? session : ModelState{};
    RunResult run = RunPrediction(before, inputs.fields, inputs.selected);
    if (mode == StateMode::Session) session = run.state;
    lines.clear();
    // Result lines are built only for completed runs, and only when the writer asks for them.
    if (run.status == RunStatus::Completed && writer.WantsLines()) {
      lines = BuildResultList(run.state);
    }

    RunTally& t = outcome.tally;
    ++t.rows;
    switch (StatusOf(run)) {
      case RowStatus::Ok: ++t.ok; break;
      case RowStatus::NoPrediction: ++t.noPrediction; break;
      case RowStatus::Stopped: ++t.stopped; break;
      case RowStatus::Refused: ++t.refused; break;
    }
    // RowResult points at run and inputs, which live only until the next iteration.
    writer.Write(RowResult{t.rows, table.Line(), inputs.id, &run, lines, &inputs});
  }
  return outcome;
}

int ExitStatus(const RunOutcome& outcome) noexcept {
  if (outcome.malformed) return 2;
  // With no rows, ok equals rows (0 == 0), so an empty table exits 0.
  return outcome.tally.ok == outcome.tally.rows ? 0 : 1;
}

}  // namespace talbrix::formats
