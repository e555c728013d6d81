#pragma once
// A streaming reader of CSV records (RFC 4180): quoted cells may hold commas,
// doubled quotes and line breaks; records end with CR LF, LF or a lone CR; a
// UTF-8 byte order mark at the very start is skipped; empty lines are
// skipped. It holds one record at a time, so memory does not grow with the
// number of records, and checks every cell for well-formed UTF-8 without NUL
// bytes.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/formats/byte_io.h"
#include "talbrix/model/result.h"

namespace talbrix::formats {

struct CsvLimits {
  std::size_t maxRecordBytes = std::size_t{16} << 20;  // cell contents of one record
  std::size_t maxCells = 1024;                         // cells of one record
};

enum class CsvStatus {
  Record,     // Cells() holds the next record
  End,        // no more records
  Malformed,  // Fault() and Problem() say what and where; reading stops
};

enum class CsvFault {
  None,
  UnclosedQuote,         // the input ends inside a quoted cell
  TextAfterQuote,        // a closing quote not followed by , or a line break
  QuoteInUnquotedCell,   // a " inside a cell that does not start with one
  InvalidUtf8,           // a cell that is not well-formed UTF-8
  NulByte,               // a cell that holds a NUL byte
  ByteOrderMark,         // a cell that holds U+FEFF, which belongs only at the input's start
  RecordTooLong,         // the cells of one record exceed maxRecordBytes
  TooManyCells,          // a record has more than maxCells cells
  ReadFailed,            // the source reported a read error
};

class CsvReader {
 public:
  // Reads from `source`, which must outlive the reader.
  explicit CsvReader(ByteSource& source, std::size_t bufferSize = 1 << 16);
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Applies from the next call of Next() on.
  void SetLimits(const CsvLimits& limits) { limits_ = limits; }

  // Reads the next record. After End or Malformed every later call returns
  // the same status again.
  CsvStatus Next();

  // The cells of the record that Next() returned, unquoted; valid until the
  // next call of Next().
  [[nodiscard]] std::span<const std::string_view> Cells() const { return cells_; }

  // The physical line on which the current record starts (1-based).
  [[nodiscard]] std::size_t Line() const noexcept { return recordLine_; }

  // After Malformed: what is wrong, and where (line and cell; the input is
  // not named).
  [[nodiscard]] CsvFault Fault() const noexcept { return fault_; }
  [[nodiscard]] const Error& Problem() const noexcept { return error_; }

 private:
  static constexpr int kEnd = -1;

  int Get() {
    if (pos_ == len_ && !Fill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_++]);
  }
  int Peek() {
    if (pos_ == len_ && !Fill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  bool Fill();
  void SkipByteOrderMark();
  CsvStatus Fail(CsvFault fault, std::size_t line, std::string what);
  bool AppendBytes(const char* bytes, std::size_t n, std::size_t cellLine);
  bool ReadUnquoted(std::size_t cellLine);
  bool ReadQuoted(std::size_t cellLine);
  bool FinishCell(std::size_t cellStart, std::size_t cellLine);

  ByteSource& source_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool sourceDone_ = false;
  bool readFailed_ = false;
  bool started_ = false;
  CsvLimits limits_;

  std::string record_;              // the cell contents, back to back
  std::vector<std::size_t> ends_;   // where each cell ends in record_
  std::vector<std::string_view> cells_;
  std::size_t line_ = 1;            // the line the next byte is on
  std::size_t recordLine_ = 0;
  CsvStatus finished_ = CsvStatus::Record;  // End or Malformed once reached
  CsvFault fault_ = CsvFault::None;
  Error error_;
};

}  // namespace talbrix::formats
