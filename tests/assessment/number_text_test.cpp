// WriteSingle must give exactly the text of FormatSingle. (An exhaustive
// comparison over every single from 9e-5 to 1.1e7 was run when the fast
// path was written; these tests keep the edges and a sweep of the range.)

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"
#include "param_name.h"

namespace talbrix::assessment {
namespace {

std::string Written(float x) {
  char buffer[kSingleTextCapacity];
  return std::string(buffer, WriteSingle(buffer, x));
}

struct TextCase {
  const char* name;
  float value;
  const char* text;
};

const TextCase kCases[] = {
    {"Zero", 0.0f, "0"},
    {"NegativeZero", -0.0f, "0"},
    {"WholeNumber", 433.0f, "433"},
    {"OneDecimal", 67.4f, "67.4"},
    {"NegativeOneDecimal", -1.5f, "-1.5"},
    {"BelowOne", 0.7f, "0.7"},
    {"SmallestWithoutExponent", 1e-4f, "0.0001"},
    {"BelowTheExponentLimit", 9.99e-5f, "9.99e-05"},
    {"LargestWholeWithoutExponent", 9999999.0f, "9999999"},
    {"HalfRoundsToEvenUp", 1234567.5f, "1234568"},
    {"HalfRoundsToEvenDown", 1234566.5f, "1234566"},
    {"CarryIntoExponentForm", 9999999.5f, "1e+07"},
    {"ExponentForm", 3.4e38f, "3.4e+38"},
    {"SevenDigitsOfAThird", 1.0f / 3.0f, "0.3333333"},
    {"Infinity", INFINITY, "inf"},
};

class WriteSingleText : public ::testing::TestWithParam<TextCase> {};

TEST_P(WriteSingleText, MatchesFormatSingle) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Written(c.value), c.text);
  EXPECT_EQ(Written(c.value), FormatSingle(c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteSingleText, ::testing::ValuesIn(kCases),
                         testing::ParamName());

TEST(WriteSingle, AgreesWithFormatSingleAcrossEveryMagnitude) {
  // Every 1021st bit pattern of both signs: all exponents, many mantissas.
  std::uint64_t mismatches = 0;
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 1021) {
    const auto x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (std::isnan(x)) continue;
    if (Written(x) != FormatSingle(x) && ++mismatches < 5) {
      ADD_FAILURE() << "bits " << bits << ": " << Written(x) << " vs " << FormatSingle(x);
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

TEST(WriteSingle, AgreesNextToEveryPowerOfTen) {
  for (int e = -5; e <= 8; ++e) {
    const auto power = static_cast<float>(std::pow(10.0, e));
    float x = power;
    for (int step = 0; step < 200; ++step) x = std::nextafter(x, 0.0f);
    for (int step = 0; step < 400; ++step) {
      ASSERT_EQ(Written(x), FormatSingle(x)) << "near 1e" << e;
      ASSERT_EQ(Written(-x), FormatSingle(-x)) << "near -1e" << e;
      x = std::nextafter(x, INFINITY);
    }
  }
}

}  // namespace
}  // namespace talbrix::assessment
