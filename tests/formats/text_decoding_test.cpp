// The encoding of an input, decided once: UTF-8 with or without a byte
// order mark, GB18030 (GBK) as Excel saves it, forced either way; the
// decoded text the reader gets, whatever the pieces the input comes in;
// and where a byte that is neither lands for the reader's message.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "param_name.h"
#include "talbrix/formats/table_reader.h"
#include "talbrix/formats/text_decoding.h"
#include "utf8.h"

namespace talbrix::formats {
namespace {

// 近期 and 方案 in GBK and in UTF-8; 😀 (U+1F600) in GB18030's four bytes.
constexpr std::string_view kNearTermGbk = "\xBD\xFC\xC6\xDA";
constexpr std::string_view kNearTermUtf8 = "\xE8\xBF\x91\xE6\x9C\x9F";
constexpr std::string_view kSchemeGbk = "\xB7\xBD\xB0\xB8";
constexpr std::string_view kSchemeUtf8 = "\xE6\x96\xB9\xE6\xA1\x88";
constexpr std::string_view kGrinningGb18030 = "\x94\x39\xFC\x36";
constexpr std::string_view kGrinningUtf8 = "\xF0\x9F\x98\x80";

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

struct DecodingCase {
  const char* name;
  std::string input;
  EncodingChoice choice;
  std::string expected;  // what the reader gets
  TextEncoding encoding;
  bool detected;  // found to be GB18030, not told
};

const DecodingCase kDecodingCases[] = {
    {"AsciiOnly", "id,pcu\na,10000\n", EncodingChoice::Detect, "id,pcu\na,10000\n",
     TextEncoding::Utf8, false},
    {"Utf8WithByteOrderMark", Cat({"\xEF\xBB\xBFid\n", kNearTermUtf8, "\n"}),
     EncodingChoice::Detect, Cat({"\xEF\xBB\xBFid\n", kNearTermUtf8, "\n"}), TextEncoding::Utf8,
     false},
    {"Utf8WithoutByteOrderMark", Cat({"id\n", kNearTermUtf8, "\n"}), EncodingChoice::Detect,
     Cat({"id\n", kNearTermUtf8, "\n"}), TextEncoding::Utf8, false},
    {"GbkAsExcelSavesIt", Cat({"id,", kSchemeGbk, "\r\n", kNearTermGbk, ",1\r\n"}),
     EncodingChoice::Detect, Cat({"id,", kSchemeUtf8, "\r\n", kNearTermUtf8, ",1\r\n"}),
     TextEncoding::Gb18030, true},
    {"Gb18030FourByteCharacter", Cat({"id\n", kNearTermGbk, kGrinningGb18030, "\n"}),
     EncodingChoice::Detect, Cat({"id\n", kNearTermUtf8, kGrinningUtf8, "\n"}),
     TextEncoding::Gb18030, true},
    {"ByteThatIsNeitherIsHandedOn", Cat({"id\n", kNearTermGbk, "\xFF", kSchemeGbk, "\n"}),
     EncodingChoice::Detect, Cat({"id\n", kNearTermUtf8, "\xFF", kSchemeUtf8, "\n"}),
     TextEncoding::Gb18030, true},
    {"LeadByteBeforeALineBreak", Cat({"id\n", kNearTermGbk, "\xB0\nb\n"}),
     EncodingChoice::Detect, Cat({"id\n", kNearTermUtf8, "\xB0\nb\n"}), TextEncoding::Gb18030,
     true},
    {"SequenceCutByTheEnd", Cat({"id\n", kNearTermGbk, "\x94\x39"}), EncodingChoice::Detect,
     Cat({"id\n", kNearTermUtf8, "\x94\x39"}), TextEncoding::Gb18030, true},
    // Well-formed four bytes beyond the characters GB18030 maps.
    {"UnmappedFourByteSequence", Cat({"id\n\x84\x31\xA5\x30", kSchemeGbk, "\n"}),
     EncodingChoice::Detect, Cat({"id\n\x84\x31\xA5\x30", kSchemeUtf8, "\n"}),
     TextEncoding::Gb18030, true},
    {"ForcedUtf8KeepsTheBytes", Cat({"id\n", kNearTermGbk, "\n"}), EncodingChoice::Utf8,
     Cat({"id\n", kNearTermGbk, "\n"}), TextEncoding::Utf8, false},
    {"ForcedGbkDecodesTextThatIsAlsoUtf8", "id\n\xC3\xA9\n", EncodingChoice::Gb18030,
     "id\n\xE8\x8C\x85\n", TextEncoding::Gb18030, false},
    {"TextValidInBothIsUtf8", "id\n\xC3\xA9\n", EncodingChoice::Detect, "id\n\xC3\xA9\n",
     TextEncoding::Utf8, false},
    {"EmptyInput", "", EncodingChoice::Detect, "", TextEncoding::Utf8, false},
};

// Reads all of `source` with buffers of `capacity` bytes.
std::string ReadAll(ByteSource& source, std::size_t capacity) {
  std::string out;
  std::vector<char> buffer(capacity);
  for (;;) {
    const ReadResult r = source.Read(buffer.data(), buffer.size());
    EXPECT_FALSE(r.failed);
    if (r.bytes == 0) return out;
    out.append(buffer.data(), r.bytes);
  }
}

// The rereading a regular file offers, over a string.
RereadRest RereadOf(std::string_view text) {
  return [text](std::uint64_t offset, const std::function<bool(std::string_view)>& visit) {
    std::string_view rest = text.substr(offset);
    while (!rest.empty()) {
      if (!visit(rest.substr(0, 5))) return true;
      rest.remove_prefix(std::min<std::size_t>(5, rest.size()));
    }
    return true;
  };
}

class Decoding : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(Decoding, TheReaderGetsTheTextInUtf8WhateverThePieces) {
  const DecodingCase& c = GetParam();
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                  std::size_t{1} << 16}) {
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 16}) {
      for (const bool reread : {false, true}) {
        StringSource raw(c.input, piece);
        DecodingSource decoded(raw, c.choice, reread ? RereadOf(c.input) : RereadRest{});
        EXPECT_EQ(ReadAll(decoded, capacity), c.expected)
            << "pieces of " << piece << ", reads of " << capacity << (reread ? ", reread" : "");
        EXPECT_EQ(decoded.Encoding(), c.encoding);
        EXPECT_EQ(decoded.DetectedGb18030(), c.detected);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Decoding, ::testing::ValuesIn(kDecodingCases),
                         testing::ParamName());

// A pipe cannot be read twice: the first MiB after the first byte above
// 0x7F decides. A regular file is checked whole. (One line here: a line
// of UTF-8 before a byte that is not would decide for UTF-8, below.)
TEST(Decoding, BeyondTheLookAheadOnlyARereadableFileIsCheckedWhole) {
  const std::string input = Cat({"id\n", kNearTermUtf8,
                                 std::string(2 * DecodingSource::kLookahead, 'x'), kNearTermGbk,
                                 "\n"});
  StringSource pipe(input);
  DecodingSource fromPipe(pipe, EncodingChoice::Detect);
  EXPECT_TRUE(ReadAll(fromPipe, 1 << 16) == input);  // not printed: megabytes
  EXPECT_EQ(fromPipe.Encoding(), TextEncoding::Utf8);

  StringSource file(input);
  DecodingSource fromFile(file, EncodingChoice::Detect, RereadOf(input));
  const std::string text = ReadAll(fromFile, 1 << 16);
  EXPECT_EQ(fromFile.Encoding(), TextEncoding::Gb18030);
  EXPECT_TRUE(text.ends_with(Cat({"x", kNearTermUtf8, "\n"})));
  EXPECT_NE(text.substr(3, kNearTermUtf8.size()), kNearTermUtf8);
}

// Lines of UTF-8 and then one that is not: neither encoding reads the file,
// and it stays UTF-8 so that the reader names the line that is not, from a
// pipe and from a file alike.
TEST(Decoding, ALineOfAnotherEncodingAfterUtf8LinesIsLeftForTheReader) {
  const std::string input = Cat({"id\n", kNearTermUtf8, "\n", kNearTermUtf8, "\n",
                                 kNearTermGbk, "\n"});
  StringSource pipe(input);
  DecodingSource fromPipe(pipe, EncodingChoice::Detect);
  EXPECT_EQ(ReadAll(fromPipe, 1 << 16), input);
  EXPECT_EQ(fromPipe.Encoding(), TextEncoding::Utf8);
  StringSource file(input);
  DecodingSource fromFile(file, EncodingChoice::Detect, RereadOf(input));
  EXPECT_EQ(ReadAll(fromFile, 1 << 16), input);
  EXPECT_EQ(fromFile.Encoding(), TextEncoding::Utf8);
}

TEST(Decoding, OptionNames) {
  EXPECT_EQ(EncodingChoiceNamed("utf-8"), EncodingChoice::Utf8);
  EXPECT_EQ(EncodingChoiceNamed("UTF8"), EncodingChoice::Utf8);
  EXPECT_EQ(EncodingChoiceNamed("gbk"), EncodingChoice::Gb18030);
  EXPECT_EQ(EncodingChoiceNamed("GB18030"), EncodingChoice::Gb18030);
  EXPECT_EQ(EncodingChoiceNamed("latin1"), std::nullopt);
}

// The reader names the line and the column of a byte that is neither, and
// counts characters in a decoded cell.
TEST(Decoding, AByteThatIsNeitherIsMalformedAtItsLineAndColumn) {
  const std::string input =
      Cat({"id,", kSchemeGbk, "\n", "a,", kNearTermGbk, "\n", "b,", kNearTermGbk, "\xFF\n"});
  StringSource raw(input, 3);
  DecodingSource decoded(raw, EncodingChoice::Detect);
  TableReader table(decoded, "years.csv");
  ASSERT_TRUE(table.ReadHeader().ok());
  ASSERT_TRUE(table.NextRow().ok());
  EXPECT_EQ(table.Cells()[1], kNearTermUtf8);
  const Result<bool> bad = table.NextRow();
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().line, 3u);
  EXPECT_EQ(bad.error().column, 2u);
  EXPECT_EQ(bad.error().columnName, kSchemeUtf8);
  EXPECT_EQ(bad.error().what,
            "the text is neither UTF-8 nor GB18030 (GBK) (byte 0xFF at character 3 of the cell)");
}

// The check in pieces agrees with the check of the whole text, wherever the
// text is cut.
TEST(Utf8Validator, AgreesWithTheWholeTextAtEveryCut) {
  const std::vector<std::string> texts = {
      Cat({"a", kNearTermUtf8, kGrinningUtf8}), "\xE6\x98", "ab\x80", "\xF4\x90\x80\x80",
      "\xED\xA0\x80", Cat({kNearTermUtf8, "\xC3"}), "\xE0\x80\xAF", "x\xF0\x9F\x98"};
  for (const std::string& text : texts) {
    const bool whole = FirstInvalidUtf8(text) == std::string_view::npos;
    for (std::size_t first = 0; first <= text.size(); ++first) {
      for (std::size_t second = first; second <= text.size(); ++second) {
        Utf8Validator validator;
        validator.Feed(std::string_view(text).substr(0, first));
        validator.Feed(std::string_view(text).substr(first, second - first));
        validator.Feed(std::string_view(text).substr(second));
        EXPECT_EQ(validator.Finish(), whole) << ::testing::PrintToString(text) << " cut at "
                                             << first << " and " << second;
      }
    }
  }
}

}  // namespace
}  // namespace talbrix::formats
