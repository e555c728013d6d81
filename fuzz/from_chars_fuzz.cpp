// Fuzz target: the decimal conversion of every build against the standard
// library's own.
//
// DecimalFromChars (fast_float behind the standard's range rules) must give
// exactly what libstdc++'s std::from_chars gives, for a float and for a
// double, on any bytes: the same error code, the same end pointer and, when
// the conversion succeeds, the same bits; on a failure `value` must keep
// what it held. The input is read whole, then every suffix that starts at a
// sign, a digit or a point, so that long inputs test many numerals.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "talbrix/model/numeric.h"

namespace talbrix {
namespace {

template <typename T>
std::string Describe(const char* first, std::from_chars_result result, T value) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%a", static_cast<double>(value));
  return "end at " + std::to_string(result.ptr - first) + ", error " +
         std::to_string(static_cast<int>(result.ec)) + ", value " + buffer.data();
}

template <typename T>
void Compare(std::string_view text, const char* type) {
  const char* first = text.data();
  const char* last = first + text.size();
  // A value that no conversion gives, to see that failures leave it.
  const T untouched = static_cast<T>(-0.125);
  T expected = untouched;
  const std::from_chars_result theirs = std::from_chars(first, last, expected);
  T ours = untouched;
  const std::from_chars_result mine = DecimalFromChars(first, last, ours);
  if (theirs.ec != mine.ec || theirs.ptr != mine.ptr || !fuzz::SameBits(expected, ours)) {
    fuzz::Fail("from_chars_fuzz", std::string("DecimalFromChars disagrees with std::from_chars (") +
                                      type + ")",
               "input: \"" + fuzz::Printable(text) + "\"\n    std: " +
                   Describe(first, theirs, expected) + "\n    ours: " + Describe(first, mine, ours));
  }
}

bool StartsNumeral(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

}  // namespace
}  // namespace talbrix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string_view whole(text);
  for (std::size_t start = 0; start < whole.size() || start == 0; ++start) {
    if (start > 0 && !talbrix::StartsNumeral(whole[start])) continue;
    const std::string_view piece = whole.substr(start);
    talbrix::Compare<float>(piece, "float");
    talbrix::Compare<double>(piece, "double");
    if (whole.empty()) break;
  }
  return 0;
}
