/*
 * Turns each run's outcome into output, either as a CSV row or as a plain report block.
 * CsvRowWriter::Begin writes the header: id, status, message, every quantity in kQuantities, then
 * the background and limit columns when the input had them. Write must then follow, producing the
 * cells in that same order. AppendCsvCell quotes cells for both writers. The report writer
 * flattens each id and message onto one line.
 */
#include "row_writers.h"

#include <array>

#include "number_text.h"
#include "numeric.h"
#include "scenario.h"

namespace talbrix::cli {

std::string_view StatusName(RunStatus status) noexcept {
  switch (status) {
    case RunStatus::Completed:
      return "ok";
    case RunStatus::Stopped:
      return "stopped";
    case RunStatus::Refused:
      return "refused";
  }
  // Reached only for a value outside the three enumerators. Such a value is named like a refusal.
  return "refused";
}

void AppendCsvCell(OutputBuffer& out, std::string_view cell) {
  // Only a comma, a quote, a CR or an LF forces quoting. Other text, leading spaces included, is
  // written bare.
  const bool quote = cell.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) {
    out.Append(cell);
    return;
  }
  out.Append('"');
  // Each quote is doubled. For example, say "hi" becomes "say ""hi""" once the outer quotes are
  // added.
  for (std::size_t q = cell.find('"'); q != std::string_view::npos; q = cell.find('"')) {
    out.Append(cell.substr(0, q + 1));
    out.Append('"');
    cell.remove_prefix(q + 1);
  }
  out.Append(cell);
  out.Append('"');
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

void CsvRowWriter::WriteReceptorCells(const RowResult& row) {
  static const RowInputs kNoInputs;
  const RowInputs& inputs = row.inputs != nullptr ? *row.inputs : kNoInputs;
  const bool ok = row.status == RunStatus::Completed;
  // The level a receptor hears in a period: with its background when given.
  const auto heard = [&](bool day) -> std::optional<double> {
    if (!ok) return std::nullopt;
    // zlaeq is the day level and ylaeq the night level. Both are read only for a completed run.
    const double level = day ? row.state->zlaeq : row.state->ylaeq;
    const auto& background = inputs.receptor[day ? kBackgroundDay : kBackgroundNight];
    return background ? assessment::WithBackground(level, *background) : level;
  };
  if (receptors_.background) {
    for (const bool day : {true, false}) {
      out_.Append(',');
      // The cell is left empty when the run did not complete or the row gave no background for
      // that period.
      if (ok && inputs.receptor[day ? kBackgroundDay : kBackgroundNight]) {
        out_.Append(FormatDouble(*heard(day)));
      }
    }
  }
  if (receptors_.limits) {
    for (const bool day : {true, false}) {
      out_.Append(',');
      const auto& limit = inputs.receptor[day ? kLimitDay : kLimitNight];
      // The exceedance uses the level with background when one was given. For example, 65.27
      // against a limit of 60 gives 5.27, rounded half to even to 5.3.
      if (ok && limit) out_.Append(FormatDouble(RoundHalfEven(*heard(day) - *limit, 1)));
    }
  }
}

void CsvRowWriter::Write(const RowResult& row) {
  AppendCsvCell(out_, row.id);
  out_.Append(',');
  out_.Append(StatusName(row.status));
  out_.Append(',');
  joined_.clear();
  for (const Message& m : row.messages) {
    // Messages are joined with " | " and then quoted as one cell.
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
    end = WriteSingle(end, row.state->*q.member);
  }
  out_.Append(std::string_view(values.data(), static_cast<std::size_t>(end - values.data())));
  // Begin has fixed whether these columns exist, so they are written only when the header has
  // them.
  if (receptors_.background || receptors_.limits) WriteReceptorCells(row);
  out_.Append('\n');
}

void ReportRowWriter::AppendOneLine(std::string_view text) {
  // Each CR or LF becomes a space, so a CRLF pair turns into two spaces. Each report entry then
  // stays on one line.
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
  out_.Append("=== row ");
  out_.Append(std::to_string(row.row));
  out_.Append(", line ");
  out_.Append(std::to_string(row.line));
  out_.Append(", ");
  out_.Append(StatusName(row.status));
  out_.Append(", id: ");
  AppendOneLine(row.id);
  for (const Message& m : row.messages) {
    out_.Append('[');
    out_.Append(m.title);
    out_.Append("] ");
    AppendOneLine(m.prompt);
  }
  // Result lines are already single lines and go out unchanged.
  for (const std::string& line : row.lines) {
    out_.Append(line);
    out_.Append('\n');
  }
}

}  // namespace talbrix::cli
