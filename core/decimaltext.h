#pragma once
// The decimal grammar shared by the binary conversion and the exact arithmetic, so both read
// a text the same way. Internal to the core.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
std::optional<long double> DecimalToReal(const DecimalText& decimal);

// "'text' is not a valid floating point value"
[[noreturn]] void ThrowNotReal(const std::string& text);

}  // namespace tessora::detail
