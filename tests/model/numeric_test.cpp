// The shared number conventions: rounding, the strict and the lenient
// conversions and the number texts.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <type_traits>
#include <cstdio>
#include <charconv>
#include <random>
#include <cmath>
#include <limits>
#include <string>

#include "talbrix/model/numeric.h"

namespace talbrix {
namespace {

// Names each instantiated test after its row's name, so a failing row is reported by that name
// rather than by its index.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return std::string(info.param.name);
}

// The result is compared with EXPECT_EQ, so exact double equality: expected must be the very
// double its literal gives.
struct RoundRow {
  const char* name;
  double x;
  int decimals;
  double expected;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundRow> {};

TEST_P(RoundHalfEvenTest, RoundsHalvesOfTheScaledProductToEven) {
  const RoundRow& row = GetParam();
  EXPECT_EQ(RoundHalfEven(row.x, row.decimals), row.expected);
}

// The rounding works on the scaled double product, not on the exact decimal. 0.35 is just below
// 0.35, but 0.35 × 10 is exactly 3.5 as a double, so the half goes to even, 4, giving 0.4.
// FormatFixed(0.35, 1) below gives "0.3" for the same input. The defaults' distance is √112.5 ≈
// 10.607, which gives 10.6.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundHalfEvenTest,
    ::testing::Values(RoundRow{"TwoAndAHalfGoesDown", 2.5, 0, 2},
                      RoundRow{"ThreeAndAHalfGoesUp", 3.5, 0, 4},
                      RoundRow{"NegativeHalfGoesToEven", -2.5, 0, -2},
                      RoundRow{"NegativeThreeAndAHalf", -3.5, 0, -4},
                      RoundRow{"QuarterToOneDecimal", 0.25, 1, 0.2},
                      RoundRow{"ProductIsExactlyThreeAndAHalf", 0.35, 1, 0.4},
                      RoundRow{"ProductIsExactlyFourAndAHalf", 0.45, 1, 0.4},
                      RoundRow{"EquivalentDistanceOfTheDefaults", std::sqrt(7.5 * 15), 1, 10.6},
                      RoundRow{"NotAHalf", 67.449999, 1, 67.4}),
    RowName<RoundRow>);

// value is read only when error is None.
struct ParseRow {
  const char* name;
  const char* text;
  ParseError error;
  float value;
};

class ParseSingleTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseSingleTest, AcceptsExactlyTheDecimalGrammar) {
  const ParseRow& row = GetParam();
  const ParsedSingle parsed = ParseSingle(row.text);
  EXPECT_EQ(parsed.error, row.error);
  if (row.error == ParseError::None) {
    EXPECT_EQ(parsed.value, row.value);
    // EXPECT_EQ treats -0.0f and 0.0f as equal, so the sign bit is compared separately; this is
    // what tells "-1e-60" (negative zero) apart from "1e-60".
    EXPECT_EQ(std::signbit(parsed.value), std::signbit(row.value));
  }
}

// Accepted: blanks or tabs around the numeral, one optional sign, digits with an optional point
// that needs a digit on at least one side, and an optional exponent with digits. Anything else is
// NotANumber. Above FLT_MAX is OutOfRange, but an underflow quietly gives a zero of the text's
// sign. "3.4028234e38" rounds to FLT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseSingleTest,
    ::testing::Values(
        ParseRow{"Share", "0.70", ParseError::None, 0.7f},
        ParseRow{"BlanksAround", " 7.5 ", ParseError::None, 7.5f},
        ParseRow{"TabsAround", "\t16\t", ParseError::None, 16.0f},
        ParseRow{"PlusSign", "+3", ParseError::None, 3.0f},
        ParseRow{"MinusSign", "-1.5", ParseError::None, -1.5f},
        ParseRow{"NoIntegerDigits", ".5", ParseError::None, 0.5f},
        ParseRow{"NoFractionDigits", "5.", ParseError::None, 5.0f},
        ParseRow{"Exponent", "1.5E+3", ParseError::None, 1500.0f},
        ParseRow{"NegativeExponent", "25e-1", ParseError::None, 2.5f},
        ParseRow{"Subnormal", "1e-45", ParseError::None, 1e-45f},
        ParseRow{"BelowTheSubnormalsIsZero", "1e-60", ParseError::None, 0.0f},
        ParseRow{"NegativeTinyIsNegativeZero", "-1e-60", ParseError::None, -0.0f},
        ParseRow{"LargestSingle", "3.4028234e38", ParseError::None, FLT_MAX},
        ParseRow{"Empty", "", ParseError::Empty, 0},
        ParseRow{"BlanksOnly", "  \t ", ParseError::Empty, 0},
        ParseRow{"Letters", "abc", ParseError::NotANumber, 0},
        ParseRow{"TrailingUnit", "7.5 m", ParseError::NotANumber, 0},
        ParseRow{"PointOnly", ".", ParseError::NotANumber, 0},
        ParseRow{"SignOnly", "-", ParseError::NotANumber, 0},
        ParseRow{"TwoSigns", "+-1", ParseError::NotANumber, 0},
        ParseRow{"CommaDecimal", "0,7", ParseError::NotANumber, 0},
        ParseRow{"Grouping", "10,000", ParseError::NotANumber, 0},
        ParseRow{"ExponentWithoutDigits", "1e", ParseError::NotANumber, 0},
        ParseRow{"Infinity", "inf", ParseError::NotANumber, 0},
        ParseRow{"NotANumberWord", "nan", ParseError::NotANumber, 0},
        ParseRow{"Hexadecimal", "0x10", ParseError::NotANumber, 0},
        ParseRow{"FullWidthDigit", "１", ParseError::NotANumber, 0},
        ParseRow{"InnerBlank", "1 0", ParseError::NotANumber, 0},
        ParseRow{"BeyondTheSingleRange", "3.5e38", ParseError::OutOfRange, 0},
        ParseRow{"HugeExponent", "-1e999999999999", ParseError::OutOfRange, 0}),
    RowName<ParseRow>);

// Short decimals take shortcuts; they must give the same single (and the
// lenient conversion the same double) as the general conversion.
TEST(ParseSingleTest, ShortDecimalsAgreeWithTheGeneralConversion) {
  // A fixed seed makes a failing text come back on every run.
  std::mt19937_64 random(20261212);
  for (int i = 0; i < 200000; ++i) {
    // Mantissas below 2×10⁷ give up to eight digits, around where a single stops holding every
    // integer exactly.
    const auto mantissa = static_cast<long long>(random() % 20000000);
    const int exponent = static_cast<int>(random() % 25) - 12;
    const int point = static_cast<int>(random() % 9);
    std::string digits = std::to_string(mantissa);
    // The point goes point digits from the right only when fewer than all digits follow it:
    // mantissa 1234567 with point 3 gives "1234.567", while "123" with point 5 stays an integer.
    if (point > 0 && static_cast<std::size_t>(point) < digits.size()) {
      digits.insert(digits.size() - static_cast<std::size_t>(point), ".");
    }
    // Every other text has no exponent, the shape most fields hold.
    const std::string text = i % 2 == 0 ? digits : digits + "e" + std::to_string(exponent);
    // std::from_chars with its default general format is the reference; it reads both the plain
    // and the exponent shapes.
    float expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const ParsedSingle parsed = ParseSingle(text);
    ASSERT_TRUE(parsed.ok()) << text;
    ASSERT_EQ(parsed.value, expected) << text;
    double expectedDouble = 0;
    std::from_chars(text.data(), text.data() + text.size(), expectedDouble);
    // The same text, read by LeadingNumber, must equal from_chars' double, which checks the
    // lenient path's shortcuts too.
    ASSERT_EQ(LeadingNumber(text), expectedDouble) << text;
  }
}

TEST(ParseSingleTest, ReadsOnlyTheGivenCharacters) {
  const std::string text = "12345";
  // The view ends after "12" while the characters "345" follow in memory, so a result of 12 shows
  // the parse stops at the view's length.
  EXPECT_EQ(ParseSingle(std::string_view(text).substr(0, 2)).value, 12.0f);
}

// DecimalFromChars is the standard's from_chars on every build (the
// WebAssembly core has no other); here libstdc++'s is the reference.
template <typename T>
void ExpectSameAsTheStandard(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  T theirs = static_cast<T>(-0.125);  // no text gives it: failures must keep it
  T ours = theirs;
  const std::from_chars_result expected = std::from_chars(first, last, theirs);
  const std::from_chars_result got = DecimalFromChars(first, last, ours);
  // The errc values are compared as ints so that gtest can print them on a mismatch.
  EXPECT_EQ(static_cast<int>(got.ec), static_cast<int>(expected.ec)) << text;
  // Comparing offsets from first shows how many characters each call consumed, which must agree
  // even on failure.
  EXPECT_EQ(got.ptr - first, expected.ptr - first) << text;
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  // Comparing bits, not values, separates -0 from 0 and distinguishes NaN payloads, which ==
  // cannot.
  EXPECT_EQ(std::bit_cast<Bits>(ours), std::bit_cast<Bits>(theirs)) << text;
}

TEST(DecimalFromCharsTest, AgreesWithTheStandardAtTheEdgesOfBothRanges) {
  // The largest single and the tie just above it; the least subnormals and
  // the halves below them, which round to zero (out of range) or up; the
  // same for doubles; long mantissas, leading zeros, "inf" and "nan", and
  // texts that are no numeral at all.
  for (const char* text :
       {"3.4028235e38", "3.4028235677973366e38", "3.4028236e38", "1e39", "1.4e-45", "7e-46",
        "7.1e-46", "1e-46", "1e-40", "1.17549435e-38", "1.7976931348623157e308",
        "1.7976931348623159e308", "1e309", "2.4703282292062327e-324", "2.4703282292062328e-324",
        "4.9406564584124654e-324", "1e-400", "0e-400", "-0.0", "-1e-400",
        "123456789012345678901234567890123456789e-20", "0.000000000000000000000000001e27",
        "9007199254740993", "16777217", ".5", "-.5e-3", "5.", "inf", "-INFINITY", "nan",
        "nan(123)", "+1", "", "-", ".", "e5", "1e", "1e+", " 1", "0x1p3", "1,5"}) {
    // Each text is run as float and as double because the range edges differ: "1e39" is out of
    // range for a float but ordinary for a double.
    ExpectSameAsTheStandard<float>(text);
    ExpectSameAsTheStandard<double>(text);
  }
}

TEST(DecimalFromCharsTest, AgreesWithTheStandardOnRandomNumerals) {
  std::mt19937_64 random(20261213);
  // Returns count random decimal digits; count 0 gives an empty string, so numerals like "", "-",
  // "." or "e5" also occur and must fail alike.
  const auto digits = [&random](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  for (int i = 0; i < 300000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : "";
    text += digits(static_cast<int>(random() % 22));
    if (random() % 2 == 0) text += "." + digits(static_cast<int>(random() % 22));
    // The exponent is either "e" with a non-negative value or "E-" with a negative one, up to 359,
    // which reaches past both the float and the double range at each end.
    if (random() % 2 == 0) {
      text += random() % 2 == 0 ? "e" : "E-";
      text += std::to_string(random() % 360);
    }
    ExpectSameAsTheStandard<float>(text);
    ExpectSameAsTheStandard<double>(text);
    // Stops at the first mismatch so that a broken conversion reports one text, not thousands.
    if (HasFailure()) return;
  }
}

struct LeadingRow {
  const char* name;
  const char* text;
  double expected;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingRow> {};

// LeadingNumber reads the longest numeral at the start and ignores the rest. With none it gives 0:
// "2e" gives 2 because the bare exponent is dropped, and "1.2.3" stops at the second point.
TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LeadingNumberTest,
    ::testing::Values(LeadingRow{"Whole", "16", 16}, LeadingRow{"WithUnit", "7.5 m", 7.5},
                      LeadingRow{"Empty", "", 0}, LeadingRow{"Letter", "abc", 0},
                      LeadingRow{"HoursSuffix", "12h", 12},
                      LeadingRow{"LeadingBlanks", "  16.5", 16.5},
                      LeadingRow{"IncompleteExponent", "2e", 2},
                      LeadingRow{"Exponent", "2e1x", 20},
                      LeadingRow{"PointWithoutDigits", ".x", 0},
                      LeadingRow{"Negative", "-3", -3},
                      LeadingRow{"SecondPointEnds", "1.2.3", 1.2}),
    RowName<LeadingRow>);

// Unlike ParseSingle, there is no error here: overflow gives an infinity of the text's sign and
// underflow gives 0.
TEST(LeadingNumberTest, NumbersBeyondTheDoubleRangeAreInfinite) {
  EXPECT_EQ(LeadingNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber("1e-400"), 0);
}

// single is the float's text at seven significant digits and twice the double's at fifteen.
// 123456789 has nine digits, more than seven, so %g-style output switches the single to
// "1.234568e+08".
struct FormatRow {
  const char* name;
  double x;
  const char* single;  // FormatSingle of x narrowed
  const char* twice;   // FormatDouble of x
};

class FormatTest : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatTest, WritesSevenAndFifteenSignificantDigits) {
  const FormatRow& row = GetParam();
  EXPECT_EQ(FormatSingle(static_cast<float>(row.x)), row.single);
  EXPECT_EQ(FormatDouble(row.x), row.twice);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FormatTest,
    ::testing::Values(FormatRow{"Speed", 67.4, "67.4", "67.4"},
                      FormatRow{"Share", 0.7, "0.7", "0.7"},
                      FormatRow{"Volume", 433, "433", "433"},
                      FormatRow{"Attenuation", -1.5, "-1.5", "-1.5"},
                      FormatRow{"Zero", 0, "0", "0"},
                      FormatRow{"NegativeZero", -0.0, "0", "0"},
                      FormatRow{"Distance", 10.6, "10.6", "10.6"},
                      FormatRow{"LargeNeedsExponent", 123456789, "1.234568e+08", "123456789"},
                      FormatRow{"SmallNeedsExponent", 0.00001234, "1.234e-05", "1.234e-05"},
                      FormatRow{"TenThousandth", 0.0001, "0.0001", "0.0001"}),
    RowName<FormatRow>);

// FormatDouble takes a shortcut through the shortest text; it must write
// what "%.15g" writes (with trailing zeros dropped, as %g does).
TEST(FormatTest, FormatDoubleAgreesWithFifteenDigitPrintf) {
  std::mt19937_64 random(7);
  // Magnitudes from 10⁻⁸ to 10¹⁷ cross both points where %g changes to exponent form: exponent
  // below −4 and at or above the precision, 15.
  std::uniform_real_distribution<double> exponent(-8, 17);
  for (int i = 0; i < 300000; ++i) {
    double x = 0;
    switch (i % 3) {
      case 0:  // any magnitude
        x = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        break;
      case 1:  // sums and differences of short decimals, as distances are
        // For example 9999.9 − 9.99: sums whose doubles carry long binary tails, which a
        // shortest-text shortcut must still round like printf.
        x = static_cast<double>(random() % 100000) / 10 - static_cast<double>(random() % 1000) / 100;
        break;
      default:  // square roots rounded to one decimal, as the window's rule gives
        x = RoundHalfEven(std::sqrt(static_cast<double>(random() % 1000000) / 7), 1);
        break;
    }
    char expected[64];
    // 64 bytes hold any "%.15g" text of a double.
    std::snprintf(expected, sizeof expected, "%.15g", x);
    const std::string text = FormatDouble(x);
    if (x == 0) continue;  // "%g" writes a negative zero "-0"; FormatDouble writes "0"
    ASSERT_EQ(text, expected) << x;
  }
}

TEST(FormatTest, ASingleWidenedShowsItsRepresentationError) {
  // 0.7f is 0.699999988079071… exactly, and fifteen digits show that the float was not 0.7.
  EXPECT_EQ(FormatDouble(static_cast<double>(0.7f)), "0.699999988079071");
}

TEST(FormatFixed2Test, WritesExactlyTwoDecimals) {
  EXPECT_EQ(FormatFixed2(0.7), "0.70");
  EXPECT_EQ(FormatFixed2(1), "1.00");
  EXPECT_EQ(FormatFixed2(0.7f), "0.70");
  // -0.001 rounds to zero at two decimals, and the zero is written without its sign.
  EXPECT_EQ(FormatFixed2(-0.001), "0.00");
  EXPECT_EQ(FormatFixed2(-2.5), "-2.50");
  EXPECT_EQ(FormatFixed2(0.125), "0.12");  // an exact binary half goes to even
}

// One decimal, as the report tables show levels and distances.
TEST(FormatFixedTest, WritesExactlyTheDecimalsAsked) {
  EXPECT_EQ(FormatFixed(69, 1), "69.0");
  EXPECT_EQ(FormatFixed(100.2, 1), "100.2");
  EXPECT_EQ(FormatFixed(61.6f, 1), "61.6");      // 61.59999847… as a double
  EXPECT_EQ(FormatFixed(0.25, 1), "0.2");        // exactly 0.25: the half goes to even
  EXPECT_EQ(FormatFixed(0.35, 1), "0.3");        // 0.34999999999999997779…, below the half
  EXPECT_EQ(FormatFixed(-0.04, 1), "0.0");       // no sign on a zero
  EXPECT_EQ(FormatFixed(-3.05, 1), "-3.0");      // -3.04999999999999982236…
  EXPECT_EQ(FormatFixed(1000, 0), "1000");
  EXPECT_EQ(FormatFixed(2.5, 0), "2");
  EXPECT_EQ(FormatFixed(0.7, 2), FormatFixed2(0.7));
}

// A NaN has no sign worth reading (the sign bit of a NaN is an accident of
// how it was made, such as 0 × ∞ or −(0 / 0)): every text writes "nan";
// the infinities keep theirs.
TEST(FormatTest, NonFiniteValuesAreWrittenInfNanAndNeverMinusNan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A quiet NaN, its negation, and one with the sign bit set through copysign: every formatter
  // must write "nan" whatever the bit.
  for (const double x : {nan, -nan, std::copysign(nan, -1.0)}) {
    EXPECT_EQ(FormatDouble(x), "nan");
    EXPECT_EQ(FormatSingle(static_cast<float>(x)), "nan");
    EXPECT_EQ(FormatFixed(x, 1), "nan");
    EXPECT_EQ(FormatFixed2(x), "nan");
  }
  EXPECT_EQ(FormatDouble(inf), "inf");
  EXPECT_EQ(FormatDouble(-inf), "-inf");
  EXPECT_EQ(FormatSingle(-std::numeric_limits<float>::infinity()), "-inf");
  // FormatFixed1 keeps the infinity's sign, as the others do.
  EXPECT_EQ(FormatFixed1(-inf), "-inf");
}

// The rows follow FormatFixed's rules at one decimal: no sign on a rounded zero, and an exact
// binary half goes to even.
TEST(FormatFixed1Test, WritesExactlyOneDecimal) {
  EXPECT_EQ(FormatFixed1(69), "69.0");
  EXPECT_EQ(FormatFixed1(68.9f), "68.9");  // 68.90000152587890625
  EXPECT_EQ(FormatFixed1(-0.04), "0.0");
  EXPECT_EQ(FormatFixed1(-2.7), "-2.7");
  EXPECT_EQ(FormatFixed1(0.25), "0.2");   // an exact binary half goes to even
  EXPECT_EQ(FormatFixed1(0.35), "0.3");   // 0.34999999999999997779553950749686919152736663818359375
}

}  // namespace
}  // namespace talbrix
