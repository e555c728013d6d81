#include "talbrix/model/numeric.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>

#include <fast_float/fast_float.h>

namespace talbrix {
namespace {

constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of `s` that is a decimal number without blanks, and its
// value as mantissa × 10^exponent10 while the mantissa's digits fit.
struct NumberScan {
  std::size_t length = 0;  // 0: no number at the start
  bool negative = false;
  std::uint64_t mantissa = 0;  // the first (up to 19) significant digits
  int significantDigits = 0;
  long long exponent10 = 0;
  bool truncated = false;  // more than 19 significant digits

  // Decimal order of the first significant digit: whether an out-of-range
  // conversion overflowed (order ≥ 0) or underflowed.
  [[nodiscard]] bool BelowOne() const { return significantDigits - 1 + exponent10 < 0; }
};

// Appends the digits [p, end) to the mantissa while it holds fewer than 19;
// returns how many were appended.
std::size_t AppendDigits(NumberScan& scan, const char* p, const char* end) {
  const char* const start = p;
  for (; p != end && scan.significantDigits < 19; ++p, ++scan.significantDigits) {
    scan.mantissa = scan.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p != end) scan.truncated = true;
  return static_cast<std::size_t>(p - start);
}

const char* SkipDigits(const char* p, const char* end) {
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

const char* SkipZeros(const char* p, const char* end) {
  while (p != end && *p == '0') ++p;
  return p;
}

NumberScan ScanNumber(std::string_view s) {
  NumberScan scan;
  const char* const begin = s.data();
  const char* const end = begin + s.size();
  const char* p = begin;
  if (p != end && (*p == '+' || *p == '-')) scan.negative = *p++ == '-';

  const char* const integerStart = p;
  const char* const significantStart = SkipZeros(p, end);
  p = SkipDigits(significantStart, end);
  const auto integerDigits = static_cast<std::size_t>(p - integerStart);
  const auto significantInteger = static_cast<std::size_t>(p - significantStart);
  // Integer digits beyond the mantissa's 19 still count as powers of ten.
  scan.exponent10 += static_cast<long long>(
      significantInteger - AppendDigits(scan, significantStart, p));

  std::size_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fractionStart = p + 1;
    const char* const fractionEnd = SkipDigits(fractionStart, end);
    fractionDigits = static_cast<std::size_t>(fractionEnd - fractionStart);
    const char* significant = fractionStart;
    if (scan.significantDigits == 0) {
      significant = SkipZeros(fractionStart, fractionEnd);  // 0.007: zeros only scale
      scan.exponent10 -= significant - fractionStart;
    }
    scan.exponent10 -= static_cast<long long>(AppendDigits(scan, significant, fractionEnd));
    // Without digits on either side the point belongs to no number.
    if (integerDigits + fractionDigits > 0) p = fractionEnd;
  }
  if (integerDigits + fractionDigits == 0) return NumberScan{};
  std::size_t i = static_cast<std::size_t>(p - begin);
  scan.length = i;

  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
    const std::size_t firstDigit = j;
    long long exponent = 0;
    while (j < s.size() && IsDigit(s[j])) {
      // Clamped: beyond this only the direction of the order matters.
      if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
      ++j;
    }
    if (j > firstDigit) {  // "1e" ends before the "e"
      scan.length = j;
      scan.exponent10 += negative ? -exponent : exponent;
    }
  }
  return scan;
}

// Exact single-precision powers of ten: 5^10 still fits 24 bits.
constexpr std::array<float, 11> kSinglePowersOfTen = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                      1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// Short decimals such as "0.70" or "10000": a mantissa and a power of ten
// both exact in T give the nearest T in one correctly rounded operation,
// without the general conversion. `powers` holds the exact powers of ten of
// T, and `mantissaLimit` is 2 to the number of bits of T's significand.
template <typename T, std::size_t N>
bool FastDecimal(const NumberScan& scan, std::uint64_t mantissaLimit,
                 const std::array<T, N>& powers, T& out) {
  constexpr auto kMaxExponent = static_cast<long long>(N) - 1;
  if (scan.truncated || scan.mantissa > mantissaLimit || scan.exponent10 < -kMaxExponent ||
      scan.exponent10 > kMaxExponent) {
    return false;
  }
  const auto mantissa = static_cast<T>(scan.mantissa);
  const T power = powers[static_cast<std::size_t>(
      scan.exponent10 < 0 ? -scan.exponent10 : scan.exponent10)];
  const T magnitude = scan.exponent10 < 0 ? mantissa / power : mantissa * power;
  out = scan.negative ? -magnitude : magnitude;
  return true;
}

bool FastSingle(const NumberScan& scan, float& out) {
  return FastDecimal(scan, std::uint64_t{1} << 24, kSinglePowersOfTen, out);
}

bool FastDouble(const NumberScan& scan, double& out) {
  return FastDecimal(scan, std::uint64_t{1} << 53, kPowersOfTen, out);
}

// The commonest field texts, such as "0.70", "15" or "10000": up to eight
// characters of digits and at most one point, no sign, blank or exponent.
// Returns false for anything else, which takes the general path.
bool PlainShortDecimal(std::string_view text, float& out) {
  if (text.empty() || text.size() > 8) return false;
  std::uint32_t mantissa = 0;
  int fractionDigits = -1;  // −1 until the point
  bool anyDigit = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
      anyDigit = true;
      if (fractionDigits >= 0) ++fractionDigits;
    } else if (c == '.' && fractionDigits < 0) {
      fractionDigits = 0;
    } else {
      return false;
    }
  }
  if (!anyDigit || mantissa > (1u << 24)) return false;
  const float value = static_cast<float>(mantissa);
  out = fractionDigits > 0 ? value / kSinglePowersOfTen[static_cast<std::size_t>(fractionDigits)]
                           : value;
  return true;
}

template <typename T>
std::errc ConvertNumber(std::string_view number, T& out) {
  // from_chars takes no "+"; the grammar was checked by ScanNumber.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  return DecimalFromChars(number.data(), number.data() + number.size(), out).ec;
}

// Whether the digits of the numeral [first, last), before any exponent,
// hold one that is not 0.
bool HasNonZeroDigit(const char* first, const char* last) {
  for (; first != last && *first != 'e' && *first != 'E'; ++first) {
    if (*first >= '1' && *first <= '9') return true;
  }
  return false;
}

// fast_float gives the nearest value for every numeral, ±infinity and zero
// included, without a range error; the standard calls both of those ends
// out of range and leaves the value alone.
template <typename T>
std::from_chars_result FromCharsAsTheStandard(const char* first, const char* last, T& value) {
  T converted = value;
  const fast_float::from_chars_result result =
      fast_float::from_chars(first, last, converted, fast_float::chars_format::general);
  if (result.ec != std::errc{}) return {result.ptr, result.ec};
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  const bool numeral = digits != result.ptr && (IsDigit(*digits) || *digits == '.');
  if (numeral && (std::isinf(converted) ||
                  (converted == 0 && HasNonZeroDigit(digits, result.ptr)))) {
    return {result.ptr, std::errc::result_out_of_range};
  }
  value = converted;
  return {result.ptr, std::errc{}};
}

template <typename T>
std::string FormatGeneral(T x, int digits) {
  if (x == 0) return "0";  // also turns a negative zero into "0"
  if (std::isnan(x)) return "nan";  // to_chars would write a set sign bit as "-nan"
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    x, std::chars_format::general, digits);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::from_chars_result DecimalFromChars(const char* first, const char* last,
                                        double& value) noexcept {
  return FromCharsAsTheStandard(first, last, value);
}

std::from_chars_result DecimalFromChars(const char* first, const char* last,
                                        float& value) noexcept {
  return FromCharsAsTheStandard(first, last, value);
}

double ScaledLog10(double k, double x) {
  static const double kLn10 = std::log(10.0);
  return (k * std::log(x)) / kLn10;
}

double LevelEnergy(double level) { return std::pow(10.0, 0.1 * level); }

double RoundHalfEven(double x, int decimals) noexcept {
  if (decimals <= 0) return std::nearbyint(x);
  const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
  return std::nearbyint(x * scale) / scale;
}

ParsedSingle ParseSingle(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return {0, ParseError::Empty};

  float value = 0;
  if (PlainShortDecimal(text, value)) return {value, ParseError::None};
  const NumberScan scan = ScanNumber(text);
  if (scan.length != text.size()) return {0, ParseError::NotANumber};

  if (FastSingle(scan, value)) return {value, ParseError::None};
  const std::errc ec = ConvertNumber(text, value);
  if (ec == std::errc::result_out_of_range) {
    if (!scan.BelowOne()) return {0, ParseError::OutOfRange};
    // Too small even for a subnormal: the nearest single is a signed zero.
    return {text.front() == '-' ? -0.0f : 0.0f, ParseError::None};
  }
  if (ec != std::errc{}) return {0, ParseError::NotANumber};
  return {value, ParseError::None};
}

double LeadingNumber(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  const NumberScan scan = ScanNumber(text);
  if (scan.length == 0) return 0;
  const std::string_view number = text.substr(0, scan.length);
  double value = 0;
  if (FastDouble(scan, value)) return value;
  const std::errc ec = ConvertNumber(number, value);
  if (ec == std::errc::result_out_of_range) {
    const bool negative = number.front() == '-';
    if (scan.BelowOne()) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return ec == std::errc{} ? value : 0;
}

std::string FormatSingle(float x) { return FormatGeneral(x, 7); }

namespace {

// The text of x when x is the double nearest to a decimal with at most six
// decimals and 15 significant digits, written without an exponent: the
// fewest decimals d for which n = x × 10^d rounded to a whole number gives
// back x as n / 10^d. That decimal reads back as x and no shorter one does,
// so it lies within half an ulp of x, closer than half the spacing of
// 15-digit decimals: it is also x rounded to 15 significant digits, the text
// "%.15g" writes. Returns false when x is not such a value.
bool ShortDecimalText(double x, std::string& out) {
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return false;  // "%.15g" uses an exponent
  for (int decimals = 0; decimals <= 6; ++decimals) {
    const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
    const double whole = std::nearbyint(x * scale);
    if (std::fabs(whole) >= 1e15) return false;  // more than 15 digits
    if (whole / scale != x) continue;
    const auto n = static_cast<long long>(std::fabs(whole));
    std::array<char, 24> digits{};
    auto* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
    std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    out.clear();
    if (x < 0) out += '-';
    const auto split = static_cast<std::ptrdiff_t>(text.size()) - decimals;
    if (split <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-split), '0');
      out += text;
    } else {
      out += text.substr(0, static_cast<std::size_t>(split));
      if (decimals > 0) {
        out += '.';
        out += text.substr(static_cast<std::size_t>(split));
      }
    }
    return true;
  }
  return false;
}

}  // namespace

std::string FormatDouble(double x) {
  std::string text;
  if (ShortDecimalText(x, text)) return text;
  return FormatGeneral(x, 15);
}

ParsedSingle ParseFormattedDouble(double x) {
  // Far inside the normal singles: neither the range nor subnormals matter.
  constexpr double kLeast = 0x1p-100;
  constexpr double kMost = 0x1p100;
  // The decimal of 15 significant digits lies within 5e-15 |x| of x; a
  // midpoint farther than twenty times that cannot lie between the two.
  constexpr double kMargin = 1e-13;
  const double magnitude = std::fabs(x);
  if (magnitude >= kLeast && magnitude <= kMost) {
    const auto nearest = static_cast<float>(x);
    const double widened = nearest;
    if (widened == x) return {nearest, ParseError::None};
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float beyond = std::nextafter(nearest, x > widened ? kInfinity : -kInfinity);
    // Both singles have 24-bit significands of neighbouring binades: the
    // sum and the halving are exact in double.
    const double midpoint = (widened + static_cast<double>(beyond)) / 2;
    if (std::fabs(x - midpoint) > kMargin * magnitude) return {nearest, ParseError::None};
  }
  return ParseSingle(FormatDouble(x));
}

std::string FormatFixed(double x, int decimals) {
  std::array<char, 400> buffer{};  // a double in fixed form needs up to 312 + decimals
  if (std::isnan(x)) return "nan";  // to_chars would write a set sign bit as "-nan"
  const int places = decimals < 0 ? 0 : decimals > 17 ? 17 : decimals;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    x, std::chars_format::fixed, places);
  std::string text(buffer.data(), result.ptr);
  // A value that rounds to zero is written without a sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

std::string FormatFixed1(double x) { return FormatFixed(x, 1); }

std::string FormatFixed2(double x) { return FormatFixed(x, 2); }

}  // namespace talbrix
