#include "numeric.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace talbrix {
namespace {

constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of `s` that is a decimal number without blanks.
struct NumberScan {
  std::size_t length = 0;           // 0: no number at the start
  bool negativeExponentMagnitude = false;  // the value's magnitude is below 1
};

NumberScan ScanNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t significantInt = 0;  // integer digits after leading zeros
  std::size_t fracZerosBeforeFirst = 0;
  bool sawSignificant = false;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    if (s[i] != '0' || sawSignificant) {
      sawSignificant = true;
      ++significantInt;
    }
    ++i;
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    std::size_t j = i + 1;
    std::size_t fracDigits = 0;
    while (j < s.size() && IsDigit(s[j])) {
      if (!sawSignificant) {
        if (s[j] == '0') {
          ++fracZerosBeforeFirst;
        } else {
          sawSignificant = true;
        }
      }
      ++j;
      ++fracDigits;
    }
    if (digits + fracDigits > 0) {
      i = j;
      digits += fracDigits;
    }
  }
  if (digits == 0) return {};
  NumberScan scan;
  scan.length = i;

  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
    const std::size_t firstDigit = j;
    while (j < s.size() && IsDigit(s[j])) {
      // Clamped: only the sign of the decimal order matters beyond this.
      if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
      ++j;
    }
    if (j > firstDigit) {
      scan.length = j;
      if (negative) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }
  // Decimal order of the first significant digit; only consulted when a
  // conversion reports that the value is out of range.
  const long long order =
      significantInt > 0 ? static_cast<long long>(significantInt) - 1 + exponent
                         : -static_cast<long long>(fracZerosBeforeFirst) - 1 + exponent;
  scan.negativeExponentMagnitude = order < 0;
  return scan;
}

template <typename T>
std::errc ConvertNumber(std::string_view number, T& out) {
  // from_chars takes no "+"; the grammar was checked by ScanNumber.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  return std::from_chars(number.data(), number.data() + number.size(), out,
                         std::chars_format::general)
      .ec;
}

template <typename T>
std::string FormatGeneral(T x, int digits) {
  if (x == 0) return "0";  // also turns a negative zero into "0"
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    x, std::chars_format::general, digits);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

double RoundHalfEven(double x, int decimals) noexcept {
  if (decimals <= 0) return std::nearbyint(x);
  const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
  return std::nearbyint(x * scale) / scale;
}

ParsedSingle ParseSingle(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return {0, ParseError::Empty};

  const NumberScan scan = ScanNumber(text);
  if (scan.length != text.size()) return {0, ParseError::NotANumber};

  float value = 0;
  const std::errc ec = ConvertNumber(text, value);
  if (ec == std::errc::result_out_of_range) {
    if (!scan.negativeExponentMagnitude) return {0, ParseError::OutOfRange};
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
  const std::errc ec = ConvertNumber(number, value);
  if (ec == std::errc::result_out_of_range) {
    const bool negative = number.front() == '-';
    if (scan.negativeExponentMagnitude) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return ec == std::errc{} ? value : 0;
}

std::string FormatSingle(float x) { return FormatGeneral(x, 7); }

std::string FormatDouble(double x) { return FormatGeneral(x, 15); }

std::string FormatFixed2(double x) {
  std::array<char, 400> buffer{};  // a double in fixed form needs up to 312
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    x, std::chars_format::fixed, 2);
  std::string text(buffer.data(), result.ptr);
  if (text == "-0.00") text = "0.00";
  return text;
}

}  // namespace talbrix
