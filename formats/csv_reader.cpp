#include "talbrix/formats/csv_reader.h"

#include <algorithm>
#include <array>

#include "talbrix/assessment/translation.h"
#include "utf8.h"

namespace talbrix::formats {

namespace {

constexpr std::size_t kMinBuffer = 16;

bool EndsUnquoted(char c) { return c == ',' || c == '\n' || c == '\r' || c == '"'; }
bool EndsQuotedRun(char c) { return c == '"' || c == '\n' || c == '\r'; }

// Line breaks in `text`, counting CR LF as one.
std::size_t CountLineBreaks(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lone = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
    if (text[i] == '\n' || lone) ++n;
  }
  return n;
}

std::string HexByte(unsigned char b) {
  constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  return {'0', 'x', kDigits[b >> 4], kDigits[b & 0xF]};
}

std::string Mebibytes(std::size_t bytes) {
  return bytes % (std::size_t{1} << 20) == 0
             ? Tr("csv", "%1 MiB").Arg(bytes >> 20).Str()
             : Tr("csv", "%1 bytes").Arg(bytes).Str();
}

// The characters of UTF-8 `text` before byte `end`, plus one: the place of
// the character that starts there.
std::size_t CharacterNumber(std::string_view text, std::size_t end) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < end && i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

CsvReader::CsvReader(ByteSource& source, std::size_t bufferSize)
    : source_(source),
      buffer_(new char[std::max(bufferSize, kMinBuffer)]),
      capacity_(std::max(bufferSize, kMinBuffer)) {}

bool CsvReader::Fill() {
  if (sourceDone_) return false;
  const ReadResult r = source_.Read(buffer_.get(), capacity_);
  if (r.failed || r.bytes == 0) {
    readFailed_ = r.failed;
    sourceDone_ = true;
    return false;
  }
  pos_ = 0;
  len_ = r.bytes;
  return true;
}

void CsvReader::SkipByteOrderMark() {
  while (len_ < 3 && !sourceDone_) {
    const ReadResult r = source_.Read(buffer_.get() + len_, capacity_ - len_);
    if (r.failed || r.bytes == 0) {
      readFailed_ = r.failed;
      sourceDone_ = true;
    }
    len_ += r.bytes;
  }
  if (len_ >= 3 && std::string_view(buffer_.get(), 3) == "\xEF\xBB\xBF") pos_ = 3;
}

CsvStatus CsvReader::Fail(CsvFault fault, std::size_t line, std::string what) {
  fault_ = fault;
  error_ = Error{{}, line, fault == CsvFault::ReadFailed ? 0 : ends_.size() + 1, {},
                 std::move(what)};
  finished_ = CsvStatus::Malformed;
  return finished_;
}

bool CsvReader::AppendBytes(const char* bytes, std::size_t n, std::size_t cellLine) {
  if (n > limits_.maxRecordBytes - std::min(record_.size(), limits_.maxRecordBytes)) {
    Fail(CsvFault::RecordTooLong, cellLine,
         Tr("csv", "the record is longer than %1").Arg(Mebibytes(limits_.maxRecordBytes)));
    return false;
  }
  record_.append(bytes, n);
  return true;
}

// Reads the rest of a cell that does not start with a quote, up to the byte
// that ends it, which stays unread.
bool CsvReader::ReadUnquoted(std::size_t cellLine) {
  for (;;) {
    const char* begin = buffer_.get() + pos_;
    const char* end = buffer_.get() + len_;
    const char* stop = std::find_if(begin, end, EndsUnquoted);
    if (!AppendBytes(begin, static_cast<std::size_t>(stop - begin), cellLine)) return false;
    pos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) break;
    if (!Fill()) return true;
  }
  if (buffer_[pos_] == '"') {
    Fail(CsvFault::QuoteInUnquotedCell, line_,
         Tr("csv",
            "a quote (\") inside a cell that does not start with one; quote the whole "
            "cell and double the quotes inside it"));
    return false;
  }
  return true;
}

// Reads a quoted cell after its opening quote, up to the byte after the
// closing quote, which stays unread.
bool CsvReader::ReadQuoted(std::size_t cellLine) {
  for (;;) {
    if (pos_ == len_ && !Fill()) {
      Fail(CsvFault::UnclosedQuote, cellLine,
           Tr("csv",
              "the quoted cell that starts on this line is not closed before the end "
              "of the input"));
      return false;
    }
    const char* begin = buffer_.get() + pos_;
    const char* end = buffer_.get() + len_;
    const char* stop = std::find_if(begin, end, EndsQuotedRun);
    if (!AppendBytes(begin, static_cast<std::size_t>(stop - begin), cellLine)) return false;
    pos_ += static_cast<std::size_t>(stop - begin);
    if (stop == end) continue;

    const char c = buffer_[pos_++];
    if (c == '"') {
      if (Peek() == '"') {
        ++pos_;
        if (!AppendBytes("\"", 1, cellLine)) return false;
        continue;
      }
      const int next = Peek();
      if (next == kEnd || next == ',' || next == '\n' || next == '\r') return true;
      Fail(CsvFault::TextAfterQuote, line_,
           Tr("csv",
              "text follows the closing quote of a quoted cell; a quote inside a quoted "
              "cell must be doubled"));
      return false;
    }
    // A line break inside the cell belongs to its text.
    ++line_;
    if (!AppendBytes(&c, 1, cellLine)) return false;
    if (c == '\r' && Peek() == '\n') {
      ++pos_;
      if (!AppendBytes("\n", 1, cellLine)) return false;
    }
  }
}

bool CsvReader::FinishCell(std::size_t cellStart, std::size_t cellLine) {
  const std::string_view cell = std::string_view(record_).substr(cellStart);
  if (const std::size_t bad = FirstInvalidUtf8(cell); bad != std::string_view::npos) {
    const std::string byte = HexByte(static_cast<unsigned char>(cell[bad]));
    // Decoded from GB18030, the cell's bytes are not the file's: count
    // characters instead.
    Fail(CsvFault::InvalidUtf8, cellLine + CountLineBreaks(cell.substr(0, bad)),
         source_.Encoding() == TextEncoding::Gb18030
             ? Tr("csv",
                  "the text is neither UTF-8 nor GB18030 (GBK) (byte %1 at character %2 of "
                  "the cell)")
                   .Arg(byte)
                   .Arg(CharacterNumber(cell, bad))
                   .Str()
             : Tr("csv", "the text is not valid UTF-8 (byte %1 at byte %2 of the cell)")
                   .Arg(byte)
                   .Arg(bad + 1)
                   .Str());
    return false;
  }
  // No text of a table holds one, and C strings would end at it.
  if (const std::size_t nul = cell.find('\0'); nul != std::string_view::npos) {
    Fail(CsvFault::NulByte, cellLine + CountLineBreaks(cell.substr(0, nul)),
         Tr("csv", "the cell holds a NUL byte (0x00) at byte %1").Arg(nul + 1));
    return false;
  }
  // An invisible character that would become part of a name or an id: a
  // byte order mark is the start of a file, and one inside the text is
  // most likely where two files were joined.
  if (const std::size_t mark = cell.find("\xEF\xBB\xBF"); mark != std::string_view::npos) {
    Fail(CsvFault::ByteOrderMark, cellLine + CountLineBreaks(cell.substr(0, mark)),
         Tr("csv", "the cell holds a byte order mark (U+FEFF) at character %1, which belongs "
                   "only at the start of a file; were two files joined?")
             .Arg(CharacterNumber(cell, mark)));
    return false;
  }
  ends_.push_back(record_.size());
  return true;
}

CsvStatus CsvReader::Next() {
  if (finished_ != CsvStatus::Record) return finished_;
  if (!started_) {
    started_ = true;
    SkipByteOrderMark();
  }
  record_.clear();
  ends_.clear();
  cells_.clear();

  int c = Peek();
  while (c == '\n' || c == '\r') {  // empty lines
    ++pos_;
    ++line_;
    if (c == '\r' && Peek() == '\n') ++pos_;
    c = Peek();
  }
  if (c == kEnd) {
    if (readFailed_) return Fail(CsvFault::ReadFailed, line_, Tr("csv", "the input could not be read"));
    finished_ = CsvStatus::End;
    return finished_;
  }

  recordLine_ = line_;
  for (;;) {
    const std::size_t cellLine = line_;
    const std::size_t cellStart = record_.size();
    if (ends_.size() >= limits_.maxCells) {
      return Fail(CsvFault::TooManyCells, cellLine,
                  Tr("csv", "the record has more than %1 cells").Arg(limits_.maxCells));
    }
    bool read = false;
    if (Peek() == '"') {
      ++pos_;
      read = ReadQuoted(cellLine);
    } else {
      read = ReadUnquoted(cellLine);
    }
    if (!read || !FinishCell(cellStart, cellLine)) return finished_;

    c = Get();  // what ended the cell: a comma, a line break or the end
    if (c == ',') continue;
    if (c != kEnd) ++line_;
    if (c == '\r' && Peek() == '\n') ++pos_;
    break;
  }
  if (readFailed_) return Fail(CsvFault::ReadFailed, line_, Tr("csv", "the input could not be read"));

  std::size_t begin = 0;
  for (const std::size_t end : ends_) {
    cells_.emplace_back(record_.data() + begin, end - begin);
    begin = end;
  }
  return CsvStatus::Record;
}

}  // namespace talbrix::formats
