// Fuzz target: the shared number conventions.
//
// Every input is used whole as a field text for ParseSingle and LeadingNumber,
// and its first bytes as the bit patterns of a single and a double for
// FormatSingle, FormatDouble, FormatFixed2 and RoundHalfEven. Each result is
// compared with an independent reference written here:
//   - the accepted grammar is recognised by a small state machine of our own,
//     and the value of an accepted text must be the C library's strtof (in
//     the "C" locale), bit for bit, or out of range exactly when strtof
//     overflows;
//   - LeadingNumber must read the longest beginning the state machine
//     accepts and give strtod's value of it;
//   - FormatSingle / FormatDouble must be within half a unit of the 7th /
//     15th significant digit of the value, decided exactly on the value's
//     full decimal expansion, and equal the C library's "%.7g" / "%.15g";
//   - FormatFixed2 must equal "%.2f" (no "-0.00");
//   - RoundHalfEven must agree with rounding done by floor and comparison;
//   - talbrix-cli's fast WriteSingle must write exactly FormatSingle's text.
// Any disagreement prints both sides and aborts, which libFuzzer reports as a
// finding and saves the input.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"

namespace talbrix {
namespace {

using fuzz::CLocale;
using fuzz::LongestNumberPrefix;
using fuzz::Printable;
using fuzz::TrimBlanks;
using fuzz::WholeIsNumber;

[[noreturn]] void Fail(const char* what, std::string_view input, const std::string& detail) {
  fuzz::Fail("numeric_fuzz", what, "input: \"" + Printable(input) + "\"\n    " + detail);
}

using fuzz::SameBits;

std::string Hex(double x) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%a", x);
  return buffer.data();
}

// ---- ParseSingle -----------------------------------------------------------

void CheckParseSingle(std::string_view text) {
  const ParsedSingle got = ParseSingle(text);
  const std::string_view core = TrimBlanks(text);

  if (core.empty()) {
    if (got.error != ParseError::Empty) Fail("ParseSingle: blank text not Empty", text, "");
    return;
  }
  if (!WholeIsNumber(core)) {
    if (got.error != ParseError::NotANumber) {
      Fail("ParseSingle accepts a text outside the grammar", text,
           "got error " + std::to_string(static_cast<int>(got.error)) + " value " + Hex(got.value));
    }
    return;
  }

  const std::string copy(core);  // strtof needs a terminating NUL
  char* end = nullptr;
  errno = 0;
  const float reference = strtof_l(copy.c_str(), &end, CLocale());
  const bool overflow = std::isinf(reference);
  if (end != copy.c_str() + copy.size()) {
    Fail("reference check: strtof stopped early on a grammatical number", text, "");
  }
  if (overflow) {
    if (got.error != ParseError::OutOfRange) {
      Fail("ParseSingle: strtof overflows but ParseSingle does not say OutOfRange", text,
           "got error " + std::to_string(static_cast<int>(got.error)) + " value " + Hex(got.value));
    }
    return;
  }
  if (!got.ok()) {
    Fail("ParseSingle refuses a grammatical number in range", text,
         "got error " + std::to_string(static_cast<int>(got.error)) + ", strtof gives " +
             Hex(reference));
  }
  if (!SameBits(got.value, reference)) {
    Fail("ParseSingle disagrees with strtof", text,
         "ParseSingle " + Hex(got.value) + ", strtof " + Hex(reference));
  }
}

// ---- LeadingNumber ---------------------------------------------------------

void CheckLeadingNumber(std::string_view text) {
  const double got = LeadingNumber(text);
  std::string_view rest = text;
  while (!rest.empty() && fuzz::IsBlank(rest.front())) rest.remove_prefix(1);
  const std::size_t length = LongestNumberPrefix(rest);
  double reference = 0;
  if (length > 0) {
    const std::string copy(rest.substr(0, length));
    char* end = nullptr;
    reference = strtod_l(copy.c_str(), &end, CLocale());
    if (end != copy.c_str() + copy.size()) {
      Fail("reference check: strtod stopped early on a grammatical number", text, "");
    }
  }
  if (std::isnan(got) || !SameBits(got, reference)) {
    Fail("LeadingNumber disagrees with strtod on the longest number prefix", text,
         "LeadingNumber " + Hex(got) + ", strtod of \"" +
             Printable(rest.substr(0, length)) + "\" " + Hex(reference));
  }
}

// ---- FormatSingle / FormatDouble -------------------------------------------

// A decimal as its significant digits (no leading or trailing zeros) and the
// power of ten of the first of them; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  long exponent = 0;
  bool operator==(const Decimal&) const = default;
};

Decimal Normalize(bool negative, std::string digits, long exponent) {
  std::size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  digits.erase(0, lead);
  exponent -= static_cast<long>(lead);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return {};
  return {negative, digits, exponent};
}

// Reads "[-]digits[.digits][e[+-]digits]" exactly; false when the text is
// not of that form.
bool ReadDecimal(std::string_view text, Decimal& out) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::string digits;
  long pointAt = -1;
  std::size_t mantissaDigits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      ++mantissaDigits;
    } else if (c == '.' && pointAt < 0) {
      pointAt = static_cast<long>(digits.size());
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  long exponent = 0;
  if (i < text.size()) {
    if (text[i] != 'e') return false;
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9' || exponent > 100000) return false;
      exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  const long integerDigits = pointAt < 0 ? static_cast<long>(digits.size()) : pointAt;
  out = Normalize(negative, digits, exponent + integerDigits - 1);
  return true;
}

// The exact decimal value of a double, by the C library's exact printing.
Decimal ExactDecimal(double x) {
  static std::array<char, 1100> buffer;
  std::snprintf(buffer.data(), buffer.size(), "%.800e", x);
  Decimal d;
  if (!ReadDecimal(buffer.data(), d)) std::abort();
  return d;
}

// The decimals of `significant` digits that lie within half a unit of the
// last digit of x: one, or both neighbours when x is exactly halfway.
std::array<Decimal, 2> NearestDecimals(const Decimal& x, std::size_t significant, bool& tie) {
  std::string down = x.digits.substr(0, std::min(significant, x.digits.size()));
  down.resize(significant, '0');
  const std::string tail = x.digits.size() > significant ? x.digits.substr(significant) : "";
  // Compare the tail with one half: "5" followed only by zeros.
  int versusHalf = -1;
  if (!tail.empty()) {
    if (tail[0] > '5') {
      versusHalf = 1;
    } else if (tail[0] == '5') {
      versusHalf = tail.find_first_not_of('0', 1) == std::string::npos ? 0 : 1;
    }
  }
  std::string up = down;
  long upExponent = x.exponent;
  std::size_t i = up.size();
  while (i > 0 && up[i - 1] == '9') up[--i] = '0';
  if (i == 0) {
    up.insert(up.begin(), '1');
    up.pop_back();
    ++upExponent;
  } else {
    ++up[i - 1];
  }
  const Decimal lower = Normalize(x.negative, down, x.exponent);
  const Decimal upper = Normalize(x.negative, up, upExponent);
  tie = versusHalf == 0;
  if (versusHalf < 0) return {lower, lower};
  if (versusHalf > 0) return {upper, upper};
  return {lower, upper};
}

template <typename T>
void CheckFormat(T x, int significant, std::string_view input) {
  const std::string text = sizeof(T) == sizeof(float) ? FormatSingle(static_cast<float>(x))
                                                      : FormatDouble(static_cast<double>(x));
  const char* name = sizeof(T) == sizeof(float) ? "FormatSingle" : "FormatDouble";
  const std::string shown = std::string(name) + "(" + Hex(static_cast<double>(x)) + ") = \"" +
                            Printable(text) + "\"";
  if (!std::isfinite(x)) return;  // the model never formats these; only no crash

  // The C library's %g form with the same digits; "0" for either zero.
  std::array<char, 64> g{};
  std::snprintf(g.data(), g.size(), "%.*g", significant, static_cast<double>(x));
  const std::string expected = x == 0 ? "0" : g.data();
  if (text != expected) Fail("number text differs from the C library's %g", input, shown + ", %g \"" + expected + "\"");

  // Within half a unit of the last significant digit, decided exactly.
  Decimal written;
  if (!ReadDecimal(text, written)) Fail("number text is not a plain decimal", input, shown);
  const Decimal exact = ExactDecimal(static_cast<double>(x));
  if (x == 0) {
    if (!written.digits.empty()) Fail("zero not written as zero", input, shown);
  } else {
    bool tie = false;
    const auto nearest = NearestDecimals(exact, static_cast<std::size_t>(significant), tie);
    if (!(written == nearest[0] || written == nearest[1])) {
      Fail("number text is not within half a unit of its last significant digit", input, shown);
    }
  }
  // No "+" before the number, no trailing zeros in the fraction, a leading
  // "-" exactly for negative non-zero values.
  if (text.front() == '+' || (text.front() == '-') != (x < 0)) {
    Fail("number text has a wrong sign", input, shown);
  }
  const std::size_t mantissaEnd = text.find('e');
  const std::string mantissa = text.substr(0, mantissaEnd);
  if (mantissa.find('.') != std::string::npos &&
      (mantissa.back() == '0' || mantissa.back() == '.')) {
    Fail("number text has trailing zeros", input, shown);
  }
  if constexpr (sizeof(T) == sizeof(float)) {
    std::array<char, assessment::kSingleTextCapacity> fast{};
    const char* end = assessment::WriteSingle(fast.data(), static_cast<float>(x));
    const std::string_view fastText(fast.data(), static_cast<std::size_t>(end - fast.data()));
    if (fastText != text) {
      Fail("talbrix-cli's WriteSingle differs from FormatSingle", input,
           shown + ", WriteSingle \"" + Printable(fastText) + "\"");
    }
  }
  // A run reads these texts back with ParseSingle: they must be in its
  // grammar, and a single's text must also be in its range.
  const ParsedSingle back = ParseSingle(text);
  if (back.error == ParseError::NotANumber || back.error == ParseError::Empty ||
      (sizeof(T) == sizeof(float) && !back.ok())) {
    Fail("number text does not parse back", input, shown);
  }
}

void CheckFixed2(double x, std::string_view input) {
  const std::string text = FormatFixed2(x);
  if (!std::isfinite(x)) return;
  std::array<char, 400> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.2f", x);
  std::string expected = buffer.data();
  if (expected == "-0.00") expected = "0.00";
  if (text != expected) {
    Fail("FormatFixed2 differs from %.2f", input,
         "FormatFixed2(" + Hex(x) + ") = \"" + text + "\", expected \"" + expected + "\"");
  }
}

// ---- RoundHalfEven ---------------------------------------------------------

void CheckRound(double x, int decimals, std::string_view input) {
  const double got = RoundHalfEven(x, decimals);
  double scale = 1;  // 10^decimals, exact up to 10^22
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double y = decimals == 0 ? x : x * scale;
  if (!std::isfinite(y)) return;
  const double below = std::floor(y);
  const double fraction = y - below;  // exact
  double whole = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) whole = below + 1;
  const double expected = whole / scale;
  if (got != expected) {
    Fail("RoundHalfEven disagrees with floor-and-compare", input,
         "x " + Hex(x) + " decimals " + std::to_string(decimals) + ": got " + Hex(got) +
             ", expected " + Hex(expected));
  }
}

}  // namespace
}  // namespace talbrix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talbrix;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  CheckParseSingle(text);
  CheckLeadingNumber(text);

  // Values a field can really hold, through the model's own conversions.
  const ParsedSingle parsed = ParseSingle(text);
  if (parsed.ok()) CheckFormat(parsed.value, 7, text);
  const double leading = LeadingNumber(text);
  CheckFormat(leading, 15, text);
  CheckFixed2(leading, text);
  CheckRound(leading, 0, text);
  CheckRound(leading, 1, text);

  // Every bit pattern, from the first bytes.
  if (size >= sizeof(float)) {
    float f = 0;
    std::memcpy(&f, data, sizeof f);
    CheckFormat(f, 7, text);
  }
  if (size >= sizeof(double)) {
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    CheckFormat(x, 15, text);
    CheckFixed2(x, text);
    const int decimals = size > sizeof(double) ? data[sizeof(double)] % 23 : 0;
    CheckRound(x, decimals, text);
  }
  return 0;
}
