// UTF-8 validation: where the first ill-formed byte is.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "utf8.h"
#include "param_name.h"

namespace talbrix::formats {
namespace {

// kValid is npos, the value FirstInvalidUtf8 returns when it finds no ill-formed byte, so valid
// rows compare equal to the result.
constexpr std::size_t kValid = std::string_view::npos;

struct Utf8Case {
  const char* name;
  std::string_view text;
  std::size_t firstInvalid;
};

// Each expected offset is that of the sequence's lead byte, not of the byte where the fault shows:
// in "x\xE0\x80\xAF" it is 1. A sequence cut short by the end or by an ASCII byte also points at
// its lead, 0.
const Utf8Case kCases[] = {
    {"Ascii", "zlaeq 69", kValid},
    {"TwoThreeFourByteForms", "\xC2\xA9 昼间 \xF0\x9F\x98\x80", kValid},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", kValid},
    {"LoneContinuationByte", "ab\x80", 2},
    {"OverlongTwoByteForm", "\xC0\xAF", 0},
    {"OverlongThreeByteForm", "x\xE0\x80\xAF", 1},
    {"OverlongFourByteForm", "\xF0\x80\x80\xAF", 0},
    {"Surrogate", "\xED\xA0\x80", 0},
    {"BeyondHighestCodePoint", "\xF4\x90\x80\x80", 0},
    {"ByteNeverUsed", "ok\xFF", 2},
    {"SequenceCutByEnd", "\xE6\x98", 0},
    {"SequenceCutByAscii", "\xE6" "a", 0},
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, FirstInvalidByte) {
  EXPECT_EQ(FirstInvalidUtf8(GetParam().text), GetParam().firstInvalid);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8, ::testing::ValuesIn(kCases),
                         testing::ParamName());

}  // namespace
}  // namespace talbrix::formats
