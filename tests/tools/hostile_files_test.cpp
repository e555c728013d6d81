// Files no one should feed the tool: it ends with 0, 1 or 2 on each, never
// by a signal, and says what it made of them.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "table_support.h"
#include "tool_support.h"
#include "param_name.h"

namespace talbrix::cli {
namespace {

using testing::ParseTable;
using testing::RunTool;
using testing::WriteTempFile;

// The seed is fixed, so every run produces the same bytes and a failure can be reproduced.
// Unsigned arithmetic wraps the state at 2^32, and each byte comes from the top eight bits of the
// state.
std::string RandomBytes(std::size_t n) {
  std::string bytes(n, '\0');
  std::uint32_t seed = 2024;
  for (char& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// rows is compared with the data rows parsed from standard output. An empty err matches any
// standard error, because find of an empty string returns 0.
struct HostileFile {
  const char* name;
  std::string contents;
  int exitStatus;
  std::size_t rows;  // data rows written
  const char* err;   // a part of standard error
};

// Each row of the data rows of these files is the start-up road.
const HostileFile kHostileFiles[] = {
    {"BinaryBytes", RandomBytes(4096), 2, 0, "line 1, column 1"},
    {"BinaryBytesAfterHeader", "id,pcu\n" + RandomBytes(4096), 2, 0, "line 2"},
    {"MegabyteIdCell", "id\n" + std::string(1 << 20, 'x') + "\n", 0, 1, ""},
    {"MegabyteNumberCell", "pcu\n" + std::string(1 << 20, '9') + "\n", 1, 1, "1 refused"},
    {"CellOver16MiB", "id\n" + std::string((16 << 20) + 1, 'x') + "\n", 2, 0,
     "line 2, column 1 (id): the record is longer than 16 MiB"},
    {"UnbalancedQuotes", "id,pcu\n\"a,10000\nb,10000\n", 2, 0,
     "line 2, column 1 (id): the quoted cell that starts on this line is not closed"},
    {"StrayQuote", "id,pcu\na\"\"b,10000\n", 2, 0, "line 2, column 1 (id): a quote"},
    {"LfLineEnds", "id,pcu\na,10000\nb,10000\n", 0, 2, ""},
    {"CrLfLineEnds", "id,pcu\r\na,10000\r\nb,10000\r\n", 0, 2, ""},
    {"MixedLineEnds", "id,pcu\ra,10000\r\nb,10000\n", 0, 2, ""},
    {"ByteOrderMark", "\xEF\xBB\xBFid,pcu\na,10000\nb,10000\n", 0, 2, ""},
    {"HeaderOnly", "id,pcu\n", 0, 0, ""},
    {"ByteOrderMarkOfAJoinedFile", "id,pcu\na,10000\n\xEF\xBB\xBFid,pcu\nb,10000\n", 2, 1,
     "line 3, column 1 (id): the cell holds a byte order mark (U+FEFF) at character 1"},
    {"EmptyFile", "", 2, 0, "line 1: the input is empty; a header row is expected"},
    {"NulBytes", std::string("id,pcu\na\0b,10000\n", 17), 2, 0,
     "line 2, column 1 (id): the cell holds a NUL byte"},
    {"Utf16Text", std::string("\xFF\xFEi\0d\0\n\0", 8), 2, 0,
     "line 1, column 1: the text is neither UTF-8 nor GB18030"},
};

class HostileFiles : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFiles, EndCleanlyAndSayWhy) {
  const HostileFile& c = GetParam();
  const std::string path = WriteTempFile(std::string(c.name) + ".csv", c.contents);
  const auto run = RunTool({"run", path});
  // A signal of 0 means the tool ended by exiting, not by a crash.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
  EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  if (run.out.empty()) {
    EXPECT_EQ(c.rows, 0u);
  } else {
    EXPECT_EQ(ParseTable(run.out).rows.size(), c.rows);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFiles, ::testing::ValuesIn(kHostileFiles),
                         testing::ParamName());

// The second file has a byte order mark and CR LF line ends, but its table must match the plain LF
// file byte for byte.
TEST(HostileFiles, LineEndsAndByteOrderMarkDoNotChangeTheResults) {
  const auto lf = RunTool({"run", WriteTempFile("lf.csv", "id,pcu\na,10000\nb,20000\n")});
  const auto crlf =
      RunTool({"run", WriteTempFile("crlf.csv", "\xEF\xBB\xBFid,pcu\r\na,10000\r\nb,20000\r\n")});
  EXPECT_EQ(lf.exitStatus, 0);
  EXPECT_EQ(lf.out, crlf.out);
}

TEST(HostileFiles, MegabyteIdIsCopiedWhole) {
  const std::string id(1 << 20, 'x');
  const auto run = RunTool({"run", WriteTempFile("big-id.csv", "id\n" + id + "\n")});
  // The whole 1 MiB id appears in the output cell, not shortened.
  EXPECT_EQ(ParseTable(run.out).Cell(0, "id"), id);
}

}  // namespace
}  // namespace talbrix::cli
