/*
 * Maps a run to one of four row statuses and writes each row as CSV, as a workbook sheet or as a
 * plain-text report. The CSV and workbook writers share one column order: id, status, joined
 * messages, one column per quantity in kQuantities, then optional background and exceedance pairs.
 * Begin records which pairs appear, and for the workbook it also creates the sheet and sizes the
 * cell row, so it must run before Write. Both writers print numbers through WriteSingle, so the
 * workbook carries the CSV's digits.
 */
#include "talbrix/formats/row_writers.h"

#include <array>
#include <charconv>

#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/formats/xlsx_workbook.h"

namespace talbrix::formats {

using namespace assessment;
using namespace tables;

RowStatus StatusOf(const RunResult& run) noexcept {
  switch (run.status) {
    case RunStatus::Completed:
      // A completed run that lacks a day or a night prediction counts as NoPrediction.
      return run.dayPredicted && run.nightPredicted ? RowStatus::Ok : RowStatus::NoPrediction;
    case RunStatus::Stopped:
      return RowStatus::Stopped;
    case RunStatus::Refused:
      break;
  }
  // Refused, and any value outside the named cases, end here.
  return RowStatus::Refused;
}

std::string_view StatusName(RowStatus status) noexcept {
  switch (status) {
    case RowStatus::Ok:
      return "ok";
    case RowStatus::NoPrediction:
      return "no_prediction";
    case RowStatus::Stopped:
      return "stopped";
    case RowStatus::Refused:
      break;
  }
  return "refused";
}

void CsvRowWriter::Begin(ReceptorColumns receptors) {
  receptors_ = receptors;
  out_.Append("id,status,message");
  for (const QuantityInfo& q : kQuantities) {
    out_.Append(',');
    out_.Append(q.name);
  }
  if (receptors_.background) out_.Append(",day_with_background,night_with_background");
  if (receptors_.limits) out_.Append(",day_exceedance,night_exceedance");
  out_.Append('\n');
}

// Slots 0 and 1 hold the level with background for each period of kPeriods; slots 2 and 3 hold the
// exceedance over the limit. An empty slot means that cell is left blank.
std::array<std::optional<double>, 4> ReceptorValues(const RowResult& row) {
  // A row without inputs uses an empty set, so no background or limit applies to it.
  static const RowInputs kNoInputs;
  const RowInputs& inputs = row.inputs != nullptr ? *row.inputs : kNoInputs;
  const RunResult& run = *row.run;
  const auto background = [&](Period p) {
    return inputs.receptor[p == Period::Day ? kBackgroundDay : kBackgroundNight];
  };
  // The level a receptor hears in a period with a prediction: with its
  // background when given.
  const auto heard = [&](Period p) -> std::optional<double> {
    if (run.status != RunStatus::Completed || !run.Predicted(p)) return std::nullopt;
    const double level = PeriodLevel(run.state, p);
    return background(p) ? WithBackground(level, *background(p)) : level;
  };
  std::array<std::optional<double>, 4> values{};
  for (std::size_t i = 0; i < kPeriods.size(); ++i) {
    const Period p = kPeriods[i];
    const auto level = heard(p);
    // The with-background value is filled only when a background was given; it is never a copy of
    // the bare level.
    if (level && background(p)) values[i] = *level;
    const auto& limit = inputs.receptor[p == Period::Day ? kLimitDay : kLimitNight];
    // The exceedance is rounded to one decimal: 55.26 heard against a limit of 50 gives 5.3.
    if (level && limit) values[2 + i] = RoundHalfEven(*level - *limit, 1);
  }
  return values;
}

void CsvRowWriter::WriteReceptorCells(const RowResult& row) {
  const auto values = ReceptorValues(row);
  const auto write = [this](const std::optional<double>& value) {
    out_.Append(',');
    // A missing value still writes its comma, so later columns stay aligned.
    if (value) out_.Append(FormatDouble(*value));
  };
  if (receptors_.background) {
    write(values[0]);
    write(values[1]);
  }
  if (receptors_.limits) {
    write(values[2]);
    write(values[3]);
  }
}

void CsvRowWriter::Write(const RowResult& row) {
  AppendCsvCell(out_, row.id);
  out_.Append(',');
  out_.Append(StatusName(StatusOf(*row.run)));
  out_.Append(',');
  joined_.clear();
  for (const Message& m : row.run->messages) {
    if (!joined_.empty()) joined_ += " | ";
    joined_ += m.prompt;
  }
  AppendCsvCell(out_, joined_);
  // The values go to one piece of text and into the output at once.
  // Not cleared: only the bytes written below are read. NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<char, kQuantityCount * (kSingleTextCapacity + 1) + 1> values;
  char* end = values.data();
  for (const QuantityInfo& q : kQuantities) {
    *end++ = ',';
    // WriteSingle returns the end of the text it wrote, which becomes the next write position.
    end = WriteSingle(end, row.run->state.*q.member);
  }
  out_.Append(std::string_view(values.data(), static_cast<std::size_t>(end - values.data())));
  if (receptors_.background || receptors_.limits) WriteReceptorCells(row);
  out_.Append('\n');
}

namespace {

bool IsLevelOrLength(std::string_view unit) { return unit == "dB" || unit == "m"; }

}  // namespace

void WorkbookRowWriter::Begin(ReceptorColumns receptors) {
  receptors_ = receptors;
  std::vector<std::string> header = {"id", "status", "message"};
  for (const QuantityInfo& q : kQuantities) {
    // A unit is added in full-width parentheses, for example "level（dB）".
    header.push_back(q.unit.empty() ? std::string(q.name)
                                    : std::string(q.name) + "（" + std::string(q.unit) + "）");
  }
  if (receptors_.background) {
    header.emplace_back("day_with_background（dB）");
    header.emplace_back("night_with_background（dB）");
  }
  if (receptors_.limits) {
    header.emplace_back("day_exceedance（dB）");
    header.emplace_back("night_exceedance（dB）");
  }
  sheet_ = workbook_.AddSheet(sheetName_, header);
  // cells_ is sized once to the header width. Each Write fills every slot in the same order the
  // header used.
  cells_.resize(header.size());
}

void WorkbookRowWriter::Write(const RowResult& row) {
  std::size_t c = 0;
  cells_[c++] = TableCell(std::string(row.id));
  cells_[c++] = TableCell(std::string(StatusName(StatusOf(*row.run))));
  std::string joined;
  for (const Message& m : row.run->messages) {
    if (!joined.empty()) joined += " | ";
    joined += m.prompt;
  }
  cells_[c++] = TableCell(std::move(joined));
  std::array<char, kSingleTextCapacity> text{};
  for (const QuantityInfo& q : kQuantities) {
    // The CSV's digits, so that both outputs hold the same numbers.
    char* end = WriteSingle(text.data(), row.run->state.*q.member);
    double value = 0;
    // Parsing the printed digits back makes the stored number equal the figure shown in the CSV.
    DecimalFromChars(text.data(), end, value);
    TableCell& cell = cells_[c++];
    cell = TableCell::Number(value, std::string(text.data(), end));
    // One rule for every level and length: one decimal at least, as every
    // workbook shows them, and every digit the CSV has beyond it.
    if (IsLevelOrLength(q.unit)) {
      cell.minDecimals = 1;
    } else if (q.decimals >= 0) {
      cell.decimals = q.decimals;
    }
  }
  const auto values = ReceptorValues(row);
  const auto put = [&](const std::optional<double>& value) {
    if (!value) {
      // A missing receptor value is stored as an empty cell, so the columns stay aligned.
      cells_[c++] = TableCell();
      return;
    }
    TableCell& cell = cells_[c++];
    cell = TableCell::Number(*value, FormatDouble(*value));
    cell.minDecimals = 1;
  };
  if (receptors_.background) {
    put(values[0]);
    put(values[1]);
  }
  if (receptors_.limits) {
    put(values[2]);
    put(values[3]);
  }
  workbook_.AppendRow(sheet_, cells_);
}

void ReportRowWriter::AppendOneLine(std::string_view text) {
  // Every CR or LF becomes a space, so "a\r\nb" prints as "a  b" on one line.
  for (std::size_t b = text.find_first_of("\r\n"); b != std::string_view::npos;
       b = text.find_first_of("\r\n")) {
    out_.Append(text.substr(0, b));
    out_.Append(' ');
    text.remove_prefix(b + 1);
  }
  out_.Append(text);
  out_.Append('\n');
}

void ReportRowWriter::Write(const RowResult& row) {
  // Each row's block starts with one line giving its row number, source line, status and id; each
  // message follows on its own line.
  out_.Append("=== row ");
  out_.Append(std::to_string(row.row));
  out_.Append(", line ");
  out_.Append(std::to_string(row.line));
  out_.Append(", ");
  out_.Append(StatusName(StatusOf(*row.run)));
  out_.Append(", id: ");
  AppendOneLine(row.id);
  for (const Message& m : row.run->messages) {
    out_.Append('[');
    out_.Append(m.title);
    out_.Append("] ");
    AppendOneLine(m.prompt);
  }
  for (const std::string& line : row.lines) {
    out_.Append(line);
    out_.Append('\n');
  }
}

}  // namespace talbrix::formats
