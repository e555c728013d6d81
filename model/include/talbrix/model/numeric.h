#pragma once
// The numeric conventions every part of the model, the report, the window and
// the record file share: rounding, the two text-to-number conversions and the
// number texts. None of these functions throws or allocates beyond the
// returned string.

#include <charconv>
#include <string>
#include <string_view>

namespace talbrix {

// Rounds x to `decimals` decimals (0 ≤ decimals ≤ 22): y = x × 10^n in one
// double multiplication (y = x for n = 0), the nearest whole number to y with
// exact halves to the even one, divided by 10^n. RoundHalfEven(0.35, 1) = 0.4
// because 0.35 × 10 is exactly 3.5 in double precision. Non-finite x is
// returned unchanged.
double RoundHalfEven(double x, int decimals) noexcept;

// The common logarithm as the model forms it: (k × ln x) / ln 10, each step
// a correctly rounded double operation.
double ScaledLog10(double k, double x);

// 10^(0.1 × level): a level in dB as energy, the form in which levels are
// added (the vehicle classes of a period, a contribution and its
// background). ScaledLog10(10, sum) turns the sum back into a level.
double LevelEnergy(double level);

// std::from_chars of a float or a double in the general format, with the
// same values, end pointer and error codes on every standard library: libc++
// (the WebAssembly build) has no floating-point from_chars, so every build
// converts through fast_float and reports ranges as the standard says. A
// number beyond the type's range, or one so small that its nearest value is
// zero, gives result_out_of_range and leaves `value` unchanged; "inf" and
// "nan" are read as the standard reads them.
std::from_chars_result DecimalFromChars(const char* first, const char* last,
                                        double& value) noexcept;
std::from_chars_result DecimalFromChars(const char* first, const char* last,
                                        float& value) noexcept;

enum class ParseError {
  None,
  Empty,       // empty, or blanks only
  NotANumber,  // anything outside the accepted grammar
  OutOfRange,  // a number beyond the single-precision range
};

struct ParsedSingle {
  float value = 0;
  ParseError error = ParseError::None;
  [[nodiscard]] bool ok() const noexcept { return error == ParseError::None; }
};

// The strict conversion a run applies to every field. Accepts exactly:
// blanks* [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)? blanks*,
// where blanks are spaces and tabs. The value is the single-precision number
// nearest to the decimal written (a magnitude too small for a subnormal gives
// a signed zero). Never reads beyond `text`; never consults the locale.
ParsedSingle ParseSingle(std::string_view text) noexcept;

// The lenient conversion of the field rules: skips leading blanks and reads
// the longest beginning that forms [+-]? (digits [. digits?] | . digits)
// ([eE] [+-]? digits)?. Returns 0 when there is none; ±infinity when the
// number is beyond the double range, so callers must test for it.
double LeadingNumber(std::string_view text) noexcept;

// The text of a single-precision value: the nearest decimal of 7 significant
// digits, without trailing zeros or grouping, "-" only for negative values;
// a negative zero is written "0". Magnitudes that need an exponent (below
// 1e-4, or 1e7 and above) take the C library's "%g" form of the same digits.
// Infinities are written "inf" and "-inf", a NaN "nan" whatever its sign bit.
std::string FormatSingle(float x);

// The same with 15 significant digits for a double.
std::string FormatDouble(double x);

// ParseSingle(FormatDouble(x)): the single a run reads from a field that
// holds the text of x. Computed without forming the text whenever the
// nearest single to x is certainly the nearest single to its 15-digit
// decimal as well (x is then far from a midpoint between two singles, which
// the at most 5e-15 relative change of the decimal cannot cross); otherwise,
// and for zero, non-finite and extreme magnitudes, through the text itself.
ParsedSingle ParseFormattedDouble(double x);

// The fixed form with exactly `decimals` decimals (0 to 17), such as "69.0"
// for 69 and one decimal: the decimal nearest to the binary value, exact
// halves of it to the even digit; a value that rounds to zero is written
// without a sign. Infinities are written "inf" and "-inf", a NaN "nan"
// whatever its sign bit.
std::string FormatFixed(double x, int decimals);

// The fixed two-decimal form "0.00": FormatFixed(x, 2).
std::string FormatFixed2(double x);

// The same with one decimal, "0.0"; the report tables' levels.
std::string FormatFixed1(double x);

}  // namespace talbrix
