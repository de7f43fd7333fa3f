#pragma once
// The decimal grammar shared by the binary conversion and the exact arithmetic, so both read
// a text the same way. Internal to the core.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace tessora::detail {

// The value digits × 10^exponent, negated when negative. digits has neither leading nor
// trailing zeros; it is empty for a zero value (exponent is then 0).
struct DecimalText {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// nullopt when the text breaks the grammar. Range is not checked here.
std::optional<DecimalText> ParseDecimalText(std::string_view text);

// Correctly rounded extended value of a parsed text; nullopt beyond the extended range.
std::optional<Extended> DecimalToReal(const DecimalText& decimal);

// TextToReal's first try: a text of a sign, digits and a point only, with up to 19 significant
// digits and 27 places, converted exactly as DecimalToReal would; nullopt for anything else.
std::optional<Extended> PlainDecimalToReal(std::string_view text);

// The two ways DecimalToReal takes: exact integer arithmetic for up to 19 digits scaled by at
// most 10^27 (nullopt for anything else), and the general conversion. Both give the same value
// where the first answers.
std::optional<Extended> ShortDecimalToReal(const DecimalText& decimal);
std::optional<Extended> LongDecimalToReal(const DecimalText& decimal);

// 18 significant digits of a positive finite value, correctly rounded with ties to even, and
// the decimal exponent of the first digit. The exact one works on the value's bits for values
// from about 10^-21 to 10^38 and returns false outside (and everywhere without a 128-bit
// integer); the printed one takes any value.
bool EighteenDigitsExact(Extended magnitude, char digits[18], int& exponent10);
void EighteenDigitsPrinted(Extended magnitude, char digits[18], int& exponent10);

// "'text' is not a valid floating point value"
[[noreturn]] void ThrowNotReal(const std::string& text);

}  // namespace tessora::detail
