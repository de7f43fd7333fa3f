// TextToReal against a plain reading of its grammar, with the C library doing the rounding;
// an accepted value also survives RealToText and the reading back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/numbertext.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/native80.h"

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// nullopt for a text outside the grammar or a value beyond the extended range.
std::optional<long double> Reference(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  std::string number;
  if (i < n && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
  std::string mantissa;
  while (i < n && IsDigit(text[i])) mantissa.push_back(text[i++]);
  if (i < n && text[i] == '.') {
    mantissa.push_back(text[i++]);
    while (i < n && IsDigit(text[i])) mantissa.push_back(text[i++]);
  }
  // Empty or blank text, a lone sign and a bare "e5" all end here.
  if (mantissa.empty()) return std::nullopt;
  // A lone point counts as zero. strtold would convert nothing from "-." and return +0, losing the
  // sign that "-0" keeps.
  if (mantissa == ".") mantissa = "0";
  number += mantissa;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    std::string sign;
    if (i < n && (text[i] == '+' || text[i] == '-')) sign = text[i++];
    long exponent = 0;
    // The exponent stops growing at 500 or more, so it peaks at 4999 and cannot overflow. For
    // "1e5000" the loop stops at 500, and the leftover "0" fails the end-of-text check below.
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    // An exponent without digits counts as zero: "1e+" becomes "1e+0".
    number += "e" + sign + std::to_string(exponent);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  const long double value = std::strtold(number.c_str(), nullptr);
  // Only overflow is refused; a value too small for the type comes back as zero or a subnormal and
  // stays valid.
  if (std::isinf(value)) return std::nullopt;
  return value;
}

bool SameReal(long double x, tessora::Extended y) {
  // The sign is compared separately because -0 == +0 holds.
  return x == tessora::fuzz::ToNative(y) && std::signbit(x) == y.SignBit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<long double> expected = Reference(text);
  Extended value;
  try {
    value = TextToReal(text);
  } catch (const ConversionError& e) {
    fuzz::Require(!expected, "TextToReal rejected a valid text", text);
    fuzz::Require(e.what() == fuzz::CString("'" + text + "' is not a valid floating point value"),
                  "ConversionError message", e.what());
    return 0;
  }
  fuzz::Require(expected.has_value(), "TextToReal accepted an invalid text", text);
  fuzz::Require(SameReal(*expected, value), "TextToReal value", text);
  const std::string shown = RealToText(value);
  fuzz::Require(!fuzz::SpellsNonFinite(shown), "RealToText spelled a non-finite value", shown);
  // Texts are compared, not values, so digits lost in printing do not matter. This TextToReal is
  // outside the try, so a rejected text ends the run.
  fuzz::Require(RealToText(TextToReal(shown)) == shown, "RealToText read back", shown);
  return 0;
}
