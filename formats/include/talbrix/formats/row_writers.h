#pragma once
// The two output formats of `run`: one CSV line per row, or one readable
// block of result lines per row.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/formats/byte_io.h"
#include "talbrix/formats/csv_cell.h"
#include "talbrix/assessment/run_columns.h"
#include "talbrix/tables/text_table.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::formats {

// How a row's run ended, as the output names it.
enum class RowStatus {
  Ok,            // completed, with a prediction in both periods
  NoPrediction,  // completed, but a period carried exactly 300 veh/h
  Stopped,       // the validity stop
  Refused,       // a field is not a number, or an expression has no value
};

RowStatus StatusOf(const RunResult& run) noexcept;

// "ok", "no_prediction", "stopped" or "refused".
std::string_view StatusName(RowStatus status) noexcept;

// What one row's run gave.
struct RowResult {
  std::size_t row = 0;   // data rows counted from 1
  std::size_t line = 0;  // input line on which the row starts
  std::string_view id;
  const RunResult* run = nullptr;     // the status, messages and state after the run
  std::span<const std::string> lines; // the result lines; only for WantsLines()
  const assessment::RowInputs* inputs = nullptr;  // the row's receptor cells
};

// The values a row adds for its receptor cells, in output order: the day
// and night levels with background (energy sums to 0.1 dB), then the day
// and night exceedances (level, with background when given, minus the
// limit, to 0.1 dB). Empty for a period without a prediction, a run that
// was stopped or refused, and a row without the background or limit.
std::array<std::optional<double>, 4> ReceptorValues(const RowResult& row);

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // Whether Write needs the result lines of completed runs.
  [[nodiscard]] virtual bool WantsLines() const noexcept = 0;
  // Called once, before the first row (also when there is none), with the
  // receptor columns the header has.
  virtual void Begin(assessment::ReceptorColumns receptors) = 0;
  virtual void Write(const RowResult& row) = 0;
};

class XlsxWorkbook;

// The CSV format: a header "id,status,message," and the 66 quantity names,
// then a line per row with the values in FormatSingle. With background
// columns the levels with background follow (energy sums to 0.1 dB), with
// limit columns the exceedances (level, with background when given, minus
// the limit, to 0.1 dB); their cells are empty for a period without a
// prediction and for a row that has no value. Lines end with LF.
class CsvRowWriter final : public RowWriter {
 public:
  explicit CsvRowWriter(OutputBuffer& out) : out_(out) {}
  [[nodiscard]] bool WantsLines() const noexcept override { return false; }
  void Begin(assessment::ReceptorColumns receptors) override;
  void Write(const RowResult& row) override;

 private:
  void WriteReceptorCells(const RowResult& row);
  OutputBuffer& out_;
  assessment::ReceptorColumns receptors_;
  std::string joined_;  // reused for the message cell
};

// A worksheet of a workbook with the columns of the CSV format, each
// heading with its unit ("zlaeq（dB）"): the id, status and message as
// text, the quantities and the receptor columns as numbers with the CSV's
// digits. Every level (dB) and length (m) shows one decimal at least and
// every further digit it has ("0.0######"); the speeds, which the run
// rounds, "0.0"; the rest the general format. A cell without a value is
// left blank.
class WorkbookRowWriter final : public RowWriter {
 public:
  WorkbookRowWriter(XlsxWorkbook& workbook, std::string sheetName)
      : workbook_(workbook), sheetName_(std::move(sheetName)) {}
  [[nodiscard]] bool WantsLines() const noexcept override { return false; }
  void Begin(assessment::ReceptorColumns receptors) override;
  void Write(const RowResult& row) override;

 private:
  XlsxWorkbook& workbook_;
  std::string sheetName_;
  std::size_t sheet_ = 0;
  assessment::ReceptorColumns receptors_;
  std::vector<tables::TableCell> cells_;  // reused for every row
};

// The report format: per row a line "=== row N, line L, STATUS, id: ID",
// a line "[TITLE] TEXT" per message, and for a completed run its result
// lines. Line breaks inside an id or a message are written as spaces, so
// every block starts on a line of its own.
class ReportRowWriter final : public RowWriter {
 public:
  explicit ReportRowWriter(OutputBuffer& out) : out_(out) {}
  [[nodiscard]] bool WantsLines() const noexcept override { return true; }
  void Begin(assessment::ReceptorColumns) override {}
  void Write(const RowResult& row) override;

 private:
  void AppendOneLine(std::string_view text);
  OutputBuffer& out_;
};

}  // namespace talbrix::formats
