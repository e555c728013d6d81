#include "talbrix/assessment/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// 10^-4 … 10^7; kPowers[i] is 10^(i − 4).
constexpr std::array<double, 12> kPowers = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,
                                            1e2,  1e3,  1e4,  1e5,  1e6, 1e7};
constexpr std::array<double, 11> kScales = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                            1e6, 1e7, 1e8, 1e9, 1e10};

char* Fallback(char* out, float x) {
  const std::string text = FormatSingle(x);
  for (const char c : text) *out++ = c;
  return out;
}

}  // namespace

char* WriteSingle(char* out, float x) {
  if (x == 0) {
    *out++ = '0';
    return out;
  }
  const double magnitude = std::fabs(static_cast<double>(x));
  if (!(magnitude >= kPowers.front() && magnitude < kPowers.back())) return Fallback(out, x);

  if (magnitude == std::floor(magnitude)) {  // a whole number below 10^7: its digits
    auto whole = static_cast<std::uint32_t>(magnitude);
    std::array<char, 8> d{};
    std::size_t first = d.size();
    do {
      d[--first] = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
    if (x < 0) *out++ = '-';
    for (std::size_t i = first; i < d.size(); ++i) *out++ = d[i];
    return out;
  }

  int k = -4;  // the decimal order: 10^k ≤ magnitude < 10^(k+1)
  for (int next = k + 5; magnitude >= kPowers[static_cast<std::size_t>(next)]; ++next) ++k;
  // Exact: 24 bits of the single times 5^(6−k) < 2^24 fit in 53 bits.
  const double scaled = magnitude * kScales[static_cast<std::size_t>(6 - k)];
  // Adding and taking away 2^52 rounds a value below 2^52 to a whole number,
  // halves to even, in the default rounding mode, without a library call.
  const double rounded = (scaled + 0x1p52) - 0x1p52;
  const auto digits = static_cast<std::uint32_t>(rounded);
  // A carry into the next order (9999999.5 → 10000000) changes the form.
  if (digits < 1000000 || digits >= 10000000) return Fallback(out, x);

  std::array<char, 7> d{};
  std::uint32_t rest = digits;
  for (std::size_t i = d.size(); i-- > 0;) {
    d[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  std::size_t last = d.size();  // one past the last digit that is not a trailing zero
  while (last > 0 && d[last - 1] == '0') --last;

  if (x < 0) *out++ = '-';
  if (k >= 0) {
    const int wholeDigits = k + 1;
    const auto whole = static_cast<std::size_t>(wholeDigits);
    for (std::size_t i = 0; i < whole; ++i) *out++ = d[i];
    if (last > whole) {
      *out++ = '.';
      for (std::size_t i = whole; i < last; ++i) *out++ = d[i];
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int z = -1; z > k; --z) *out++ = '0';
    for (std::size_t i = 0; i < last; ++i) *out++ = d[i];
  }
  return out;
}

std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = DecimalFromChars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace talbrix::assessment
