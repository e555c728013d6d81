/*
 * RunText feeds input text in small pieces through the table reader and the row runner into a
 * chosen row writer, collecting the output in a string along with the outcome and exit status.
 * ParseTable reads such output back with the library's CSV reader, taking the first record as the
 * header and the rest as rows. Table::Cell finds a cell by its column's header name.
 */
#include "table_support.h"

#include <gtest/gtest.h>

#include "talbrix/formats/byte_io.h"
#include "talbrix/formats/csv_reader.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/formats/table_reader.h"

namespace talbrix::testing {

using namespace assessment;
using namespace formats;

std::string Table::Cell(std::size_t row, std::string_view column) const {
  std::size_t c = 0;
  while (c < header.size() && header[c] != column) ++c;
  if (c == header.size()) {
    ADD_FAILURE() << "no column " << column;
    return {};
  }
  // The row index counts data rows only, since the header is held apart.
  if (row >= rows.size() || c >= rows[row].size()) {
    ADD_FAILURE() << "no cell at row " << row << " of " << rows.size();
    return {};
  }
  return rows[row][c];
}

Table ParseTable(std::string_view csv) {
  StringSource source(csv);
  CsvReader reader(source);
  Table table;
  bool first = true;
  for (;;) {
    const CsvStatus status = reader.Next();
    if (status == CsvStatus::End) break;
    if (status == CsvStatus::Malformed) {
      ADD_FAILURE() << "output is not CSV: " << Describe(reader.Problem());
      break;
    }
    // Each record is copied into owned strings before the reader moves on to the next.
    std::vector<std::string> cells(reader.Cells().begin(), reader.Cells().end());
    if (first) {
      table.header = std::move(cells);
      first = false;
    } else {
      table.rows.push_back(std::move(cells));
    }
  }
  return table;
}

MemoryRun RunText(std::string_view input, StateMode mode, Format format) {
  MemoryRun run;
  StringSource source(input, 7);  // small pieces: every buffer boundary is crossed
  TableReader table(source, "input.csv");
  StringSink sink(run.output);
  OutputBuffer out(sink);
  CsvRowWriter csv(out);
  ReportRowWriter report(out);
  // Both writers share one output buffer, but RunRows only writes through the one chosen here.
  RowWriter& writer = format == Format::Csv ? static_cast<RowWriter&>(csv) : report;
  run.outcome = RunRows(table, writer, mode);
  // The buffer is flushed before the exit status is taken, so the output is complete. A failed
  // flush fails the test, but the run is still returned.
  EXPECT_TRUE(out.Flush());
  run.exitStatus = ExitStatus(run.outcome);
  return run;
}

}  // namespace talbrix::testing
