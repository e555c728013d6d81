// Malformed input files: the run stops at the first bad line with exit
// status 2, names the line and the column, and keeps the rows before it.
// Random inputs never make the runner misbehave.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_support.h"
#include "param_name.h"

namespace talbrix::formats {
namespace {

using testing::RunText;
using testing::Table;

struct MalformedFile {
  const char* name;
  std::string_view input;
  std::size_t line;
  std::size_t column;       // 0: not inside a cell
  const char* columnName;   // as the header names it, "" when none
  const char* what;         // a part of the description
  std::size_t rowsWritten;  // data rows written before the bad line
};

const std::string kHeaderOf1025Cells(1024, ',');

const MalformedFile kMalformedFiles[] = {
    {"EmptyInput", "", 1, 0, "", "a header row is expected", 0},
    {"ByteOrderMarkOnly", "\xEF\xBB\xBF\r\n", 1, 0, "", "a header row is expected", 0},
    {"UnknownColumn", "id,pcu,speed\n", 1, 3, "", "unknown column \"speed\"", 0},
    {"ReceptorLevelNotANumber", "id,limit_night\na,55\nb,quiet\n", 3, 2, "limit_night",
     "\"quiet\" is not a level in dB", 1},
    {"MisspelledColumnInCapitals", "id, PCUS \n", 1, 2, "", "unknown column \"PCUS\"", 0},
    {"EmptyColumnNameBetweenNames", "pcu,,zjs\n", 1, 2, "", "unknown column \"\"", 0},
    {"TextUnderTheEmptyCellsThatEndTheHeader", "pcu,,\n1,,\n1,2,\n", 3, 2, "",
     "the cell has text, but its column has no name in the header", 1},
    {"DuplicateColumnInAnotherCase", "pcu,Pcu\n", 1, 2, "",
     "duplicate column \"Pcu\" (also column 1)", 0},
    {"DuplicateColumn", "pcu,zjs,pcu\n", 1, 3, "", "duplicate column \"pcu\" (also column 1)",
     0},
    {"TooFewCells", "id,pcu\na,1\nb\n", 3, 2, "pcu", "the row has 1, the header has 2", 1},
    {"TooManyCells", "id,pcu\na,1\nb,1,2\n", 3, 3, "", "the row has more than 2", 1},
    {"SelectorNotANumber", "id,zone\na,0\nb,shadow\n", 3, 2, "zone",
     "\"shadow\" is not a whole number", 1},
    {"SelectorWithAFraction", "ground\n1.0\n", 2, 1, "ground", "\"1.0\" is not a whole number",
     0},
    {"SelectorWithBlanks", "zone\n 1\n", 2, 1, "zone", "\" 1\" is not a whole number", 0},
    {"SelectorEmpty", "id,barrier\na,\n", 2, 2, "barrier", "\"\" is not a whole number", 0},
    {"SelectorBeyondItsItems", "house_rows\n6\n7\n", 3, 1, "house_rows",
     "7 is not an index of house_rows's items; it takes -1 (no item selected) to 6", 1},
    {"SelectorBelowMinusOne", "surface\n-2\n", 2, 1, "surface", "-2 is not an index", 0},
    {"SelectorBeyondInt", "gradient\n99999999999\n", 2, 1, "gradient", "not a whole number", 0},
    {"InvalidUtf8InThirdRow", "id\na\nb\n\xFF\n", 4, 1, "id", "not valid UTF-8", 2},
    {"InvalidUtf8InHeader", "id,p\xE9\n", 1, 2, "", "not valid UTF-8", 0},
    {"UnclosedQuote", "id,pcu\na,\"10000\n", 2, 2, "pcu", "not closed", 0},
    {"TextAfterClosingQuote", "id\n\"a\"b\n", 2, 1, "id", "follows the closing quote", 0},
    {"QuoteInsideUnquotedCell", "id\na\"b\n", 2, 1, "id", "a quote (\") inside a cell", 0},
    {"NulByteInAnId", std::string_view("id,pcu\na,1\nb\0c,1\n", 17), 3, 1, "id",
     "NUL byte (0x00) at byte 2", 1},
    {"HeaderBeyond1024Cells", kHeaderOf1025Cells, 1, 1025, "", "more than 1024 cells", 0},
};

class MalformedFiles : public ::testing::TestWithParam<MalformedFile> {};

TEST_P(MalformedFiles, StopWithLineColumnAndTheRowsBefore) {
  const MalformedFile& c = GetParam();
  const auto run = RunText(c.input);
  EXPECT_EQ(run.exitStatus, 2);
  ASSERT_TRUE(run.outcome.malformed.has_value());
  const Error& error = *run.outcome.malformed;
  EXPECT_EQ(error.line, c.line);
  EXPECT_EQ(error.column, c.column);
  EXPECT_EQ(error.columnName, c.columnName);
  EXPECT_NE(error.what.find(c.what), std::string::npos) << error.what;
  EXPECT_EQ(run.outcome.tally.rows, c.rowsWritten);
  if (c.line == 1) {
    EXPECT_EQ(run.output, "");  // no header written for a bad header
  } else {
    EXPECT_EQ(run.table().rows.size(), c.rowsWritten);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFiles, ::testing::ValuesIn(kMalformedFiles),
                         testing::ParamName());

TEST(MalformedFiles, DescriptionNamesLineColumnAndName) {
  const auto run = RunText("id,zone\na,2\n");
  ASSERT_TRUE(run.outcome.malformed.has_value());
  EXPECT_EQ(Describe(*run.outcome.malformed),
            "input.csv: line 2, column 2 (zone): 2 is not an index of zone's items; it takes "
            "-1 (no item selected) to 1");
}

TEST(MalformedFiles, LongCellIsCutInTheDescription) {
  const auto run = RunText("zone\n" + std::string(100000, '7') + "\n");
  ASSERT_TRUE(run.outcome.malformed.has_value());
  EXPECT_LT(run.outcome.malformed->what.size(), 200u);
}

TEST(MalformedFiles, HeaderOnlyIsNoRowsAndNotAnError) {
  const auto run = RunText("id,pcu\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_FALSE(run.outcome.malformed.has_value());
  const Table table = run.table();
  EXPECT_EQ(table.header.size(), 69u);
  EXPECT_TRUE(table.rows.empty());
}

// Inputs put together at random from pieces that matter to a CSV reader and
// to the runner. Whatever they hold, the run ends with 0, 1 or 2; a malformed
// one names a line; otherwise the output is CSV with a line per row.
TEST(MalformedFiles, RandomInputsEndCleanly) {
  const std::vector<std::string> pieces = {
      "id", "pcu", "zjs", "zone", "ground", "rj", "jj", "speed", ",", ",", "\n", "\r\n", "\r",
      "\"", "\"\"", "1", "0", "-1", "2", "24", "abc", "1e39", " ", "\xFF", "\xE6\x98\xBC",
      "\xEF\xBB\xBF", std::string(1, '\0'), std::string(300, '9')};
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  int outcomes[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    std::string input;
    if (next() % 3 == 0) {  // anything at all
      const std::uint32_t length = next() % 40;
      for (std::uint32_t p = 0; p < length; ++p) input += pieces[next() % pieces.size()];
    } else {  // a valid header, then rows of five random cells
      input = "id,pcu,zjs,zone,ground\n";
      const std::uint32_t rows = next() % 6;
      for (std::uint32_t r = 0; r < rows; ++r) {
        for (int cell = 0; cell < 5; ++cell) {
          if (cell > 0) input += ',';
          input += pieces[next() % pieces.size()];
        }
        input += '\n';
      }
    }
    const auto run = RunText(input, next() % 2 == 0 ? StateMode::Fresh : StateMode::Session);
    ASSERT_GE(run.exitStatus, 0);
    ASSERT_LE(run.exitStatus, 2);
    ++outcomes[run.exitStatus];
    if (run.outcome.malformed) {
      EXPECT_GE(run.outcome.malformed->line, 1u);
      EXPECT_FALSE(run.outcome.malformed->what.empty());
    }
    if (!run.output.empty()) {
      EXPECT_EQ(run.table().rows.size(), run.outcome.tally.rows) << "input " << i;
    }
  }
  // The generator reaches all three outcomes.
  EXPECT_GT(outcomes[0], 0);
  EXPECT_GT(outcomes[1], 0);
  EXPECT_GT(outcomes[2], 0);
}

}  // namespace
}  // namespace talbrix::formats
