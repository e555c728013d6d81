#pragma once
// Shared by the fuzz targets: reporting a finding, an independent recogniser
// of the decimal number grammar, the "C" locale for the C library's
// conversions, and a UTF-8 check. Nothing here calls the code under test.

#include <locale.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace talbrix::fuzz {

// The text with every byte outside printable ASCII (and the backslash) as \xNN.
inline std::string Printable(std::string_view text, std::size_t limit = 400) {
  std::string out;
  for (const char c : text.substr(0, limit)) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '\\') {
      out += c;
    } else {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02x", u);
      out += hex.data();
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

// Reports a broken property and aborts; libFuzzer saves the input that led
// here as a crash artifact and the run fails.
[[noreturn]] inline void Fail(const char* target, const std::string& what,
                              const std::string& detail) {
  std::fprintf(stderr, "\n*** %s finding: %s\n    %s\n", target, what.c_str(), detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// The locale whose conversions the references use, whatever the
// environment says.
inline locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  if (locale == nullptr) std::abort();
  return locale;
}

// The decimal number grammar as a state machine of its own:
//
//   number := [+-]? ( digit+ ( "." digit* )? | "." digit+ ) ( [eE] [+-]? digit+ )?
//
// Feed() takes one character at a time; Accepting() says whether what was
// fed so far is a complete number.
class NumberMachine {
 public:
  enum State {
    kStart,      // nothing yet
    kSign,       // a sign
    kInt,        // digits before any point                      (accepting)
    kPointOnly,  // a point with no digit before it
    kFrac,       // digits and a point, or a point and digits    (accepting)
    kExpMark,    // e or E after a mantissa
    kExpSign,    // the exponent's sign
    kExpDigits,  // exponent digits                              (accepting)
    kDead,
  };

  void Feed(char c) {
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool point = c == '.';
    const bool mark = c == 'e' || c == 'E';
    switch (state_) {
      case kStart:
        state_ = sign ? kSign : digit ? kInt : point ? kPointOnly : kDead;
        break;
      case kSign:
        state_ = digit ? kInt : point ? kPointOnly : kDead;
        break;
      case kInt:
        state_ = digit ? kInt : point ? kFrac : mark ? kExpMark : kDead;
        break;
      case kPointOnly:
        state_ = digit ? kFrac : kDead;
        break;
      case kFrac:
        state_ = digit ? kFrac : mark ? kExpMark : kDead;
        break;
      case kExpMark:
        state_ = sign ? kExpSign : digit ? kExpDigits : kDead;
        break;
      case kExpSign:
      case kExpDigits:
        state_ = digit ? kExpDigits : kDead;
        break;
      case kDead:
        break;
    }
  }
  [[nodiscard]] bool Accepting() const {
    return state_ == kInt || state_ == kFrac || state_ == kExpDigits;
  }
  [[nodiscard]] bool Dead() const { return state_ == kDead; }

 private:
  State state_ = kStart;
};

// Whether two values have the same bits: tells -0 from +0 and one NaN from
// another, which == does not.
inline bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Blanks are spaces and tabs.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Whether the whole of `s` is one number, without blanks.
inline bool WholeIsNumber(std::string_view s) {
  NumberMachine m;
  for (const char c : s) m.Feed(c);
  return m.Accepting();
}

// Length of the longest beginning of `s` that is a number; 0 when none is.
inline std::size_t LongestNumberPrefix(std::string_view s) {
  NumberMachine m;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < s.size() && !m.Dead(); ++i) {
    m.Feed(s[i]);
    if (m.Accepting()) longest = i + 1;
  }
  return longest;
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
inline bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned lo = 0x80;
    unsigned hi = 0xBF;
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      n = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      n = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      n = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i - 1 < n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      const unsigned low = k == 1 ? lo : 0x80;
      const unsigned high = k == 1 ? hi : 0xBF;
      if (b < low || b > high) return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace talbrix::fuzz
