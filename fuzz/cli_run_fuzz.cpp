// Fuzz target: `talbrix-cli run` on any input file, as a user's hand-made
// CSV would reach it: the whole path from the bytes through the CSV reader,
// the columns, the runs and the writers to the output text.
//
// Each input is run three times: --format csv on fresh states, --format csv
// --session, and --format report --session. Checked every time:
//   - the exit status is 0, 1 or 2; standard error says something exactly
//     when it is not 0, besides the note on an input read as GB18030; the
//     output is well-formed UTF-8;
// and for the CSV output, read back with a reader of our own:
//   - a header "id,status,message", the 66 quantities and only the
//     documented extra columns, then rows with as many cells as the header;
//   - every status is ok, stopped or refused, and the exit status agrees
//     (0 when every row is ok, 1 when one is not, 2 for a malformed input);
//   - every quantity cell is a finite decimal, every extra cell empty or a
//     finite decimal: never "nan", "inf" or anything else;
//   - a refused row shows the quantities as they were: all 0 on a fresh
//     state, the previous row's with --session;
// and the report output has one "=== row" block per row of the CSV output.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "talbrix/model/model_state.h"
#include "talbrix/tools/cli.h"
#include "talbrix/tools/streams.h"

namespace talbrix::cli {
namespace {

std::string_view input;

[[noreturn]] void Fail(const std::string& what, const std::string& detail = {}) {
  fuzz::Fail("cli_run_fuzz", what,
             detail + "\n    input: \"" + fuzz::Printable(input, 2000) + "\"");
}

struct Result {
  int status = 0;
  std::string out;
  std::string err;
};

// A stream that reads `text` (an empty text gives an empty stream).
std::FILE* ReadStream(std::string_view text) {
  if (text.empty()) return std::fopen("/dev/null", "rb");
  return fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
}

Result RunTool(std::vector<std::string_view> args) {
  Result r;
  char* outBuffer = nullptr;
  char* errBuffer = nullptr;
  std::size_t outSize = 0;
  std::size_t errSize = 0;
  std::FILE* in = ReadStream(input);
  std::FILE* out = open_memstream(&outBuffer, &outSize);
  std::FILE* err = open_memstream(&errBuffer, &errSize);
  if (in == nullptr || out == nullptr || err == nullptr) std::abort();
  args.insert(args.begin(), "run");
  args.emplace_back("-");
  r.status = Main(args, Streams{in, out, err});
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  r.out.assign(outBuffer, outSize);
  r.err.assign(errBuffer, errSize);
  std::free(outBuffer);
  std::free(errBuffer);
  return r;
}

// RFC 4180 as the tool writes it: LF line ends, cells quoted when they hold
// a comma, a quote or a line break, quotes doubled inside.
bool ReadCsv(std::string_view text, std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> row;
  std::string cell;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      ++i;
      for (;;) {
        if (i >= text.size()) return false;
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += text[i++];
      }
      if (i < text.size() && text[i] != ',' && text[i] != '\n') return false;
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\n') {
        if (text[i] == '"' || text[i] == '\r') return false;
        cell += text[i++];
      }
    }
    row.push_back(std::move(cell));
    cell.clear();
    if (i < text.size() && text[i] == ',') {
      ++i;
      if (i == text.size()) return false;  // a comma must be followed by a cell
      continue;
    }
    if (i == text.size()) return false;  // every line ends with LF
    ++i;  // the LF
    rows.push_back(std::move(row));
    row.clear();
  }
  return true;
}

bool IsFiniteNumber(const std::string& cell) {
  if (!fuzz::WholeIsNumber(cell)) return false;
  char* end = nullptr;
  const double value = strtod_l(cell.c_str(), &end, fuzz::CLocale());
  return end == cell.c_str() + cell.size() && std::isfinite(value);
}

// Checks one CSV output; returns its number of data rows.
std::size_t CheckCsv(const Result& r, bool session, const char* how) {
  const std::string where = std::string(how) + ", exit " + std::to_string(r.status);
  std::vector<std::vector<std::string>> rows;
  if (!ReadCsv(r.out, rows)) {
    Fail("the CSV output is not well-formed (" + where + ")", fuzz::Printable(r.out, 600));
  }
  if (rows.empty()) {
    if (r.status != 2) Fail("no header without a malformed input (" + where + ")");
    return 0;
  }
  const std::vector<std::string>& header = rows.front();
  constexpr std::size_t kFirst = 3;  // id, status, message
  if (header.size() < kFirst + kQuantityCount || header[0] != "id" || header[1] != "status" ||
      header[2] != "message") {
    Fail("the CSV header is not the documented one (" + where + ")", fuzz::Printable(r.out, 600));
  }
  for (std::size_t c = kFirst + kQuantityCount; c < header.size(); ++c) {
    const std::string& name = header[c];
    if (name != "day_with_background" && name != "night_with_background" &&
        name != "day_exceedance" && name != "night_exceedance") {
      Fail("an undocumented output column \"" + fuzz::Printable(name) + "\" (" + where + ")");
    }
  }

  std::size_t notOk = 0;
  std::vector<std::string> previous(kQuantityCount, "0");
  for (std::size_t n = 1; n < rows.size(); ++n) {
    const std::vector<std::string>& row = rows[n];
    const std::string at = "row " + std::to_string(n) + " (" + where + ")";
    if (row.size() != header.size()) Fail("a row with another number of cells than the header, " + at);
    const std::string& status = row[1];
    if (status != "ok" && status != "no_prediction" && status != "stopped" &&
        status != "refused") {
      Fail("an unknown status \"" + fuzz::Printable(status) + "\", " + at);
    }
    if (status != "ok") ++notOk;
    for (std::size_t c = kFirst; c < row.size(); ++c) {
      const bool quantity = c < kFirst + kQuantityCount;
      if ((quantity || !row[c].empty()) && !IsFiniteNumber(row[c])) {
        Fail("column " + header[c] + " holds \"" + fuzz::Printable(row[c]) +
                 "\", which is not a finite number, " + at,
             "message: " + fuzz::Printable(row[2]));
      }
    }
    // The receptor cells of a period without a prediction stay empty.
    const bool dayBusy = row[kFirst + 13] == "300";    // zjtl
    const bool nightBusy = row[kFirst + 14] == "300";  // yjtl
    if (status == "ok" && (dayBusy || nightBusy)) Fail("a 300 veh/h row called ok, " + at);
    if (status == "no_prediction" && !(dayBusy || nightBusy)) {
      Fail("a row without a 300 veh/h period called no_prediction, " + at);
    }
    for (std::size_t c = kFirst + kQuantityCount; c < row.size(); ++c) {
      const bool day = header[c].starts_with("day_");
      if (status == "no_prediction" && (day ? dayBusy : nightBusy) && !row[c].empty()) {
        Fail("column " + header[c] + " holds a level of a period without a prediction, " + at);
      }
    }
    const std::vector<std::string> quantities(row.begin() + kFirst,
                                              row.begin() + kFirst + kQuantityCount);
    if (status == "refused" && quantities != (session ? previous : std::vector<std::string>(kQuantityCount, "0"))) {
      Fail("a refused row changed the quantities, " + at);
    }
    previous = quantities;
  }
  if (r.status == 0 && notOk != 0) Fail("exit 0 with rows that did not run ok (" + where + ")");
  if (r.status == 1 && notOk == 0) Fail("exit 1 with every row ok (" + where + ")");
  return rows.size() - 1;
}

// Standard error without the first line when that is the note on an input
// that is not UTF-8 and was read as GB18030.
std::string_view WithoutEncodingNote(std::string_view err) {
  constexpr std::string_view kNote = "talbrix-cli run: note: standard input is not UTF-8;";
  if (!err.starts_with(kNote)) return err;
  const std::size_t end = err.find('\n');
  return end == std::string_view::npos ? std::string_view() : err.substr(end + 1);
}

void CheckCommon(const Result& r, const char* how) {
  const std::string where = std::string(how) + ", exit " + std::to_string(r.status);
  if (r.status < 0 || r.status > 2) Fail("an undocumented exit status (" + where + ")");
  if ((r.status != 0) != !WithoutEncodingNote(r.err).empty()) {
    Fail("standard error does not match the exit status (" + where + ")", fuzz::Printable(r.err));
  }
  if (!fuzz::IsValidUtf8(r.out)) Fail("the output is not UTF-8 (" + where + ")");
}

std::size_t CountReportBlocks(const std::string& out) {
  std::size_t blocks = 0;
  for (std::size_t at = 0; at < out.size();) {
    if (out.compare(at, 8, "=== row ") == 0) ++blocks;
    const std::size_t end = out.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return blocks;
}

}  // namespace
}  // namespace talbrix::cli

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talbrix::cli;
  input = std::string_view(reinterpret_cast<const char*>(data), size);

  const Result fresh = RunTool({"--format", "csv"});
  CheckCommon(fresh, "csv");
  CheckCsv(fresh, false, "csv");

  const Result session = RunTool({"--format", "csv", "--session"});
  CheckCommon(session, "csv --session");
  const std::size_t rows = CheckCsv(session, true, "csv --session");

  const Result report = RunTool({"--format", "report", "--session"});
  CheckCommon(report, "report --session");
  if (report.status != session.status || CountReportBlocks(report.out) != rows) {
    Fail("the report and the CSV output disagree on the rows or the exit status",
         "report exit " + std::to_string(report.status) + ", " +
             std::to_string(CountReportBlocks(report.out)) + " blocks; csv exit " +
             std::to_string(session.status) + ", " + std::to_string(rows) + " rows");
  }
  return 0;
}
