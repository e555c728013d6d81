// Fuzz target: the CSV reader of talbrix-cli, on any bytes.
//
// The input is read three times:
//   1. in one piece, with the reader's default buffer and limits;
//   2. in pieces of 1 to 7 bytes through the smallest buffer, so every
//      record, cell, quote, CR LF and byte order mark is split across reads;
//   3. with small limits (256 bytes and 8 cells per record).
// Reads 1 and 2 must give exactly the same records, line numbers, final
// status, fault and error. Every read must end (each record consumes at
// least one byte), hold only well-formed UTF-8 cells, report lines that
// only grow and stay within the input's lines, respect its limits, and
// return the same final status again once finished. No cell holds a NUL. Memory is bounded by
// libFuzzer's -malloc_limit_mb / -rss_limit_mb and by the check that a
// record never holds more bytes than the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/formats/byte_io.h"
#include "talbrix/formats/csv_reader.h"
#include "fuzz_support.h"

namespace talbrix::formats {
namespace {

struct Record {
  std::vector<std::string> cells;
  std::size_t line = 0;
  bool operator==(const Record&) const = default;
};

struct Reading {
  std::vector<Record> records;
  CsvStatus status = CsvStatus::End;
  CsvFault fault = CsvFault::None;
  Error error;
};

std::string_view input;

[[noreturn]] void Fail(const std::string& what, const std::string& detail = {}) {
  fuzz::Fail("csv_fuzz", what, detail + "\n    input: \"" + fuzz::Printable(input, 2000) + "\"");
}

// Physical lines of the input: one more than its line breaks (CR LF, LF and
// a lone CR each count once).
std::size_t LineCount(std::string_view text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

Reading Read(std::size_t pieceSize, std::size_t bufferSize, const CsvLimits* limits,
             const char* how) {
  StringSource source(input, pieceSize);
  CsvReader reader(source, bufferSize);
  if (limits != nullptr) reader.SetLimits(*limits);
  const CsvLimits applied = limits != nullptr ? *limits : CsvLimits{};
  const std::size_t maxLine = LineCount(input);

  Reading r;
  std::size_t previousLine = 0;
  for (;;) {
    const CsvStatus status = reader.Next();
    if (status != CsvStatus::Record) {
      r.status = status;
      break;
    }
    // A record takes at least one byte, so there are at most size + 1.
    if (r.records.size() > input.size()) Fail(std::string(how) + ": more records than input bytes; the reader does not advance");
    Record record;
    record.line = reader.Line();
    if (record.line < 1 || record.line > maxLine || record.line < previousLine) {
      Fail(std::string(how) + ": record line " + std::to_string(record.line) + " after " +
           std::to_string(previousLine) + " (input has " + std::to_string(maxLine) + " lines)");
    }
    previousLine = record.line;
    const auto cells = reader.Cells();
    if (cells.empty()) Fail(std::string(how) + ": a record without cells");
    if (cells.size() > applied.maxCells) Fail(std::string(how) + ": a record beyond the cell limit");
    std::size_t bytes = 0;
    for (const std::string_view cell : cells) {
      if (!fuzz::IsValidUtf8(cell)) Fail(std::string(how) + ": a cell that is not UTF-8", fuzz::Printable(cell));
      if (cell.find('\0') != std::string::npos) Fail(std::string(how) + ": a cell holds a NUL byte");
      bytes += cell.size();
      record.cells.emplace_back(cell);
    }
    if (bytes > applied.maxRecordBytes) Fail(std::string(how) + ": a record beyond the byte limit");
    if (bytes > input.size()) Fail(std::string(how) + ": a record holds more bytes than the input");
    r.records.push_back(std::move(record));
  }
  r.fault = reader.Fault();
  r.error = reader.Problem();
  if ((r.status == CsvStatus::Malformed) != (r.fault != CsvFault::None)) {
    Fail(std::string(how) + ": the fault does not match the final status");
  }
  if (r.status == CsvStatus::Malformed) {
    if (r.error.what.empty()) Fail(std::string(how) + ": a malformed input without an explanation");
    if (r.error.line < 1 || r.error.line > maxLine) {
      Fail(std::string(how) + ": error line " + std::to_string(r.error.line) + " outside the input");
    }
    if (r.fault == CsvFault::ReadFailed) Fail(std::string(how) + ": a string cannot fail to read");
  }
  for (int again = 0; again < 2; ++again) {
    if (reader.Next() != r.status) Fail(std::string(how) + ": a finished reader changed its status");
  }
  return r;
}

std::string Describe(const Reading& r) {
  std::string out = "status " + std::to_string(static_cast<int>(r.status)) + " fault " +
                    std::to_string(static_cast<int>(r.fault)) + " at line " +
                    std::to_string(r.error.line) + " column " + std::to_string(r.error.column) +
                    ", " + std::to_string(r.records.size()) + " records";
  for (const Record& record : r.records) {
    out += "\n      line " + std::to_string(record.line) + ":";
    for (const std::string& cell : record.cells) out += " [" + fuzz::Printable(cell, 60) + "]";
  }
  return out;
}

bool SameError(const Error& a, const Error& b) {
  return a.line == b.line && a.column == b.column && a.columnName == b.columnName && a.what == b.what;
}

}  // namespace
}  // namespace talbrix::formats

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talbrix::formats;
  input = std::string_view(reinterpret_cast<const char*>(data), size);

  const Reading whole = Read(1 << 16, 1 << 16, nullptr, "one piece");
  const Reading split = Read(1 + size % 7, 1, nullptr, "small pieces");
  if (!(whole.records == split.records) || whole.status != split.status ||
      whole.fault != split.fault || !SameError(whole.error, split.error)) {
    Fail("reading in small pieces changes the result",
         "one piece: " + Describe(whole) + "\n    small pieces: " + Describe(split));
  }

  CsvLimits small;
  small.maxRecordBytes = 256;
  small.maxCells = 8;
  const Reading limited = Read(1 << 16, 64, &small, "small limits");
  // Within the limits the records are the same as without them.
  for (std::size_t i = 0; i < limited.records.size(); ++i) {
    if (i >= whole.records.size() || !(limited.records[i] == whole.records[i])) {
      Fail("small limits change a record that fits them",
           "unlimited: " + Describe(whole) + "\n    limited: " + Describe(limited));
    }
  }
  bool allFit = whole.status == CsvStatus::End;
  for (const Record& record : whole.records) {
    std::size_t bytes = 0;
    for (const std::string& cell : record.cells) bytes += cell.size();
    allFit = allFit && record.cells.size() <= small.maxCells && bytes <= small.maxRecordBytes;
  }
  if (allFit && (limited.status != CsvStatus::End || !(limited.records == whole.records))) {
    Fail("small limits refuse an input whose records all fit them",
         "unlimited: " + Describe(whole) + "\n    limited: " + Describe(limited));
  }
  return 0;
}
