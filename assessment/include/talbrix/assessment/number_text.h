#pragma once
// Fast number texts for the output of `run`, identical to FormatSingle, and
// the strict reading of a decimal that options and receptor cells share.

#include <cstddef>
#include <optional>
#include <string_view>

namespace talbrix::assessment {

// Room WriteSingle may need.
inline constexpr std::size_t kSingleTextCapacity = 32;

// Writes the text FormatSingle(x) gives into `out`, which has room for
// kSingleTextCapacity characters, and returns the end of the text. Values
// written without an exponent (magnitudes from 1e-4 up to 1e7) take an
// integer-only path: scaling a single by a power of ten up to 10^10 is exact
// in double precision, so rounding the scaled value to a whole number with
// exact halves to even gives the same 7 significant digits as the correctly
// rounded conversion. Every other value is handed to FormatSingle itself.
char* WriteSingle(char* out, float x);

// `text` as a finite double, when it is exactly a decimal number: an
// optional leading minus, digits with an optional point, an optional
// exponent; no blanks, no plus sign, no "inf" or "nan". Correctly rounded.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace talbrix::assessment
