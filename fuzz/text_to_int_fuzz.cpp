// TextToInt against a plain reading of its grammar, and IntToText read back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/numbertext.h"
#include "fuzz/fuzz_checks.h"

namespace {

// Gives the value TextToInt must return, or nullopt where it must throw. Leading spaces are
// skipped, then come one optional sign, one optional hex prefix and the digits, in that order.
std::optional<std::int32_t> Reference(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const std::string rest = text.substr(i);
  std::string digits;
  int base = 10;
  for (const char* prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.rfind(prefix, 0) == 0) {
      digits = rest.substr(std::string(prefix).size());
      base = 16;
      break;
    }
  }
  if (base == 10) digits = rest;
  // A sign or prefix with no digit after it, such as "-" or "0x", is no number.
  if (digits.empty()) return std::nullopt;
  unsigned long long value = 0;
  for (const char ch : digits) {
    int digit;
    if (ch >= '0' && ch <= '9') {
      digit = ch - '0';
    } else if (base == 16 && ch >= 'a' && ch <= 'f') {
      digit = ch - 'a' + 10;
    } else if (base == 16 && ch >= 'A' && ch <= 'F') {
      digit = ch - 'A' + 10;
    } else {
      // Trailing spaces end here too, since only leading ones are skipped.
      return std::nullopt;
    }
    value = value * base + digit;
    // Checking after each digit keeps value within 32 bits, so the next multiplication cannot
    // overflow however long the text is.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Hex digits give a 32-bit pattern, negated modulo 2^32: "$FFFFFFFF" is -1 and "-$FFFFFFFF" is
  // 1.
  if (base == 16) {
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  const long long signedValue = negative ? -static_cast<long long>(value) : value;
  // The range is tested with the sign applied, so "-2147483648" passes and "2147483648" does not.
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(signedValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = Reference(text);
  std::int32_t value = 0;
  try {
    value = TextToInt(text);
  } catch (const ConversionError& e) {
    fuzz::Require(!expected, "TextToInt rejected a valid text", text);
    fuzz::Require(e.what() == fuzz::CString("'" + text + "' is not a valid integer value"),
                  "ConversionError message", e.what());
    return 0;
  }
  fuzz::Require(expected.has_value(), "TextToInt accepted an invalid text", text);
  fuzz::Require(*expected == value, "TextToInt value", text);
  // The value is compared, not the text, because "$10" comes back as decimal 16.
  fuzz::Require(TextToInt(IntToText(value)) == value, "IntToText read back", text);
  return 0;
}
