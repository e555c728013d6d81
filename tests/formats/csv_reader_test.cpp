// The CSV reader: RFC 4180 records, line ends, the byte order mark, empty
// lines, and where it reports a malformed input. Every case is read in
// pieces of several sizes so records cross the reader's buffer boundaries.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "param_name.h"
#include "talbrix/formats/csv_reader.h"

namespace talbrix::formats {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Read gathers everything one pass of the reader gives, so a test can check the records, their
// start lines, the final status, the fault and the error together.
struct Read {
  Records records;
  std::vector<std::size_t> lines;  // where each record starts
  CsvStatus last = CsvStatus::End;
  CsvFault fault = CsvFault::None;
  Error error;
};

// Limits are set before the first Next call, so they hold from the first record. Each record's
// cells are copied into strings of their own before Next is called again.
Read ReadAll(std::string_view text, std::size_t pieceSize, std::size_t bufferSize,
             const CsvLimits& limits = {}) {
  StringSource source(text, pieceSize);
  CsvReader reader(source, bufferSize);
  reader.SetLimits(limits);
  Read read;
  for (;;) {
    read.last = reader.Next();
    // The loop ends on End and on Malformed alike, and read.last records which of the two it was.
    if (read.last != CsvStatus::Record) break;
    read.records.emplace_back(reader.Cells().begin(), reader.Cells().end());
    read.lines.push_back(reader.Line());
  }
  read.fault = reader.Fault();
  read.error = reader.Problem();
  // Once finished, the reader stays finished.
  EXPECT_EQ(reader.Next(), read.last);
  return read;
}

// Piece and buffer sizes: byte by byte, odd small sizes, and the defaults.
struct Chunking {
  std::size_t piece;
  std::size_t buffer;
};
// With pieces of 1, 2, 3 and 7 bytes, records, the three-byte byte order mark and multi-byte UTF-8
// characters all cross piece boundaries. Buffers of 16 and 17 bytes also split longer records. The
// last pair is larger than any text here, so each case is read in one piece.
constexpr Chunking kChunkings[] = {{1, 16}, {2, 16}, {3, 17}, {7, 64}, {1 << 16, 1 << 16}};

struct WellFormed {
  const char* name;
  std::string_view text;
  Records records;
  std::vector<std::size_t> lines;
};

const WellFormed kWellFormed[] = {
    {"LfLineEnds", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"CrLfLineEnds", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"LoneCrLineEnds", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"NoFinalLineEnd", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"LookalikeOfByteOrderMarkKept", "\xEF\xBB\x80\n", {{"\xEF\xBB\x80"}}, {1}},
    {"EmptyLinesSkipped", "\n\na\r\n\r\n\rb\n\n", {{"a"}, {"b"}}, {3, 6}},
    {"EmptyCells", ",x,\n", {{"", "x", ""}}, {1}},
    {"QuotedEmptyCellIsARecord", "\"\"\n", {{""}}, {1}},
    {"QuotedComma", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}},
    {"QuotedLineBreaksKept", "\"a\r\nb\nc\",d\ne\n", {{"a\r\nb\nc", "d"}, {"e"}}, {1, 4}},
    {"QuotedCellAtEnd", "a,\"b\"", {{"a", "b"}}, {1}},
    {"BlanksKept", " a , b \n", {{" a ", " b "}}, {1}},
    {"ChineseText", "名称,值\n昼间,1\n", {{"名称", "值"}, {"昼间", "1"}}, {1, 2}},
    {"Empty", "", {}, {}},
    {"OnlyLineBreaks", "\r\n\n\r", {}, {}},
};

class CsvReaderReads : public ::testing::TestWithParam<WellFormed> {};

// Every chunking must end with End and give the same records and lines, so chunk boundaries can
// never create or lose a record.
TEST_P(CsvReaderReads, SameRecordsWhateverTheChunking) {
  const WellFormed& c = GetParam();
  for (const Chunking& chunking : kChunkings) {
    SCOPED_TRACE("piece " + std::to_string(chunking.piece));
    const Read read = ReadAll(c.text, chunking.piece, chunking.buffer);
    EXPECT_EQ(read.last, CsvStatus::End);
    EXPECT_EQ(read.records, c.records);
    EXPECT_EQ(read.lines, c.lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvReaderReads, ::testing::ValuesIn(kWellFormed),
                         testing::ParamName());

struct Malformed {
  const char* name;
  std::string_view text;
  CsvFault fault;
  std::size_t line;
  std::size_t column;
  std::size_t recordsBefore;
  CsvLimits limits = {};
};

const Malformed kMalformed[] = {
    {"UnclosedQuoteNamesTheLineWhereTheCellStarts", "a,b\n1,\"2\n3\n", CsvFault::UnclosedQuote,
     2, 2, 1},
    {"TextAfterClosingQuote", "a\n\"x\"y\n", CsvFault::TextAfterQuote, 2, 1, 1},
    {"QuoteInsideUnquotedCell", "a,b\n1,2\"3\n", CsvFault::QuoteInUnquotedCell, 2, 2, 1},
    {"InvalidByte", "a,b\n1,\xFF\n", CsvFault::InvalidUtf8, 2, 2, 1},
    {"ByteOrderMarkOfAJoinedFile", "a,b\n1,2\n\xEF\xBB\xBF" "a,b\n", CsvFault::ByteOrderMark, 3,
     1, 2},
    {"ByteOrderMarkInsideACell", "a,b\n1,x\xEF\xBB\xBFy\n", CsvFault::ByteOrderMark, 2, 2, 1},
    {"InvalidByteOnSecondLineOfQuotedCell", "a,b\n\"x\ny\xC0\",1\n", CsvFault::InvalidUtf8, 3,
     1, 1},
    {"OverlongEncoding", "\xC1\xBF\n", CsvFault::InvalidUtf8, 1, 1, 0},
    {"EncodedSurrogate", "x,\xED\xA0\x80\n", CsvFault::InvalidUtf8, 1, 2, 0},
    {"TruncatedSequenceAtEnd", "x\n\xE6\x98", CsvFault::InvalidUtf8, 2, 1, 1},
    {"NulByte", std::string_view("a,b\n1,x\0y\n", 10), CsvFault::NulByte, 2, 2, 1},
    {"NulByteOnSecondLineOfQuotedCell", std::string_view("a\n\"x\ny\0\"\n", 9),
     CsvFault::NulByte, 3, 1, 1},
    {"TooManyCells", "a,b\n1,2,3\n", CsvFault::TooManyCells, 2, 3, 1, {1024, 2}},
    {"RecordTooLong", "abc\nabcdefghi\n", CsvFault::RecordTooLong, 2, 1, 1, {8, 16}},
    {"RecordTooLongAcrossCells", "abc\nab,cd,ef,gh,ij\n", CsvFault::RecordTooLong, 2, 5, 1,
     {8, 16}},
};

class CsvReaderRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(CsvReaderRefuses, NamesFaultLineAndColumn) {
  const Malformed& c = GetParam();
  for (const Chunking& chunking : kChunkings) {
    SCOPED_TRACE("piece " + std::to_string(chunking.piece));
    const Read read = ReadAll(c.text, chunking.piece, chunking.buffer, c.limits);
    EXPECT_EQ(read.last, CsvStatus::Malformed);
    EXPECT_EQ(read.fault, c.fault);
    EXPECT_EQ(read.error.line, c.line);
    EXPECT_EQ(read.error.column, c.column);
    EXPECT_FALSE(read.error.what.empty());
    EXPECT_EQ(read.records.size(), c.recordsBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvReaderRefuses, ::testing::ValuesIn(kMalformed),
                         testing::ParamName());

// A source whose second read fails.
class FailingSource final : public ByteSource {
 public:
  // The first call copies as much of "a,b\n1,2" as capacity allows and reports success. Every
  // later call returns no bytes with the failure flag set.
  ReadResult Read(char* buffer, std::size_t capacity) override {
    if (reads_++ > 0) return {0, true};
    const std::string_view text = "a,b\n1,2";
    const std::size_t n = std::min(capacity, text.size());
    std::copy_n(text.data(), n, buffer);
    return {n, false};
  }

 private:
  int reads_ = 0;
};

// The second record has no line end, so only a further read can end it. That read fails, and the
// reader must report Malformed rather than hand back 1,2 as a complete record.
TEST(CsvReader, ReadFailureIsMalformedNotATruncatedRecord) {
  FailingSource source;
  CsvReader reader(source);
  ASSERT_EQ(reader.Next(), CsvStatus::Record);
  EXPECT_EQ(reader.Next(), CsvStatus::Malformed);
  EXPECT_EQ(reader.Fault(), CsvFault::ReadFailed);
}

// The first record has three cells and passes under the default limits. The cap of 2 cells, set
// afterwards, lets 1,2 through and refuses 1,2,3.
TEST(CsvReader, LimitsApplyFromTheNextRecord) {
  StringSource source("a,b,c\n1,2\n1,2,3\n");
  CsvReader reader(source);
  ASSERT_EQ(reader.Next(), CsvStatus::Record);
  reader.SetLimits({1024, 2});
  ASSERT_EQ(reader.Next(), CsvStatus::Record);
  EXPECT_EQ(reader.Next(), CsvStatus::Malformed);
  EXPECT_EQ(reader.Fault(), CsvFault::TooManyCells);
}

}  // namespace
}  // namespace talbrix::formats
