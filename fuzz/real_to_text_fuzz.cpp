// RealToText on any finite 80-bit pattern: the text follows the general format, matches an
// independent 18-then-15-digit rounding, and reads back to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/numbertext.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/native80.h"

namespace {

// The 18 leading digits from the C library, rounded to 15 by hand, then laid out.
std::string Reference(long double value) {
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  std::string digits;
  for (const char* p = buffer; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;  // value = 0.d1d2... * 10^exponent
  digits.resize(16);
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int k = 14;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k < 0) {
      digits = "1";
      ++exponent;
    } else {
      ++digits[k];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = std::signbit(value) ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent >= -3 && exponent <= 15) {
    if (exponent >= 1) {
      for (int k = 0; k < exponent; ++k) text.push_back(k < count ? digits[k] : '0');
      if (count > exponent) text += "." + digits.substr(exponent);
    } else {
      text += "0." + std::string(-exponent, '0') + digits;
    }
  } else {
    text += digits.substr(0, 1);
    if (count > 1) text += "." + digits.substr(1);
    text += "E" + std::to_string(exponent - 1);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  if (size != 10) return -1;
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, data, 8);
  std::memcpy(&signAndExponent, data + 8, 2);
  // Unnormals (a zero integer bit above the smallest exponent) are no value the processor
  // produces; it refuses them as operands.
  if ((signAndExponent & 0x7FFF) != 0 && (significand >> 63) == 0) return -1;
  // Nor are pseudo-denormals (the integer bit set with a zero exponent): the processor reads one
  // as the normal value of the same bits, and so does the core's type, but the C library's
  // printf drops the integer bit, so the reference would be of another value.
  if ((signAndExponent & 0x7FFF) == 0 && (significand >> 63) != 0) return -1;
  long double value = 0;
  std::memcpy(&value, data, 10);
  if (!std::isfinite(value)) return -1;

  const std::string text = RealToText(fuzz::FromNative(value));
  const std::string detail = text + " for " + Reference(value);
  fuzz::Require(!fuzz::SpellsNonFinite(text), "RealToText spelled a non-finite value", detail);
  fuzz::Require(text == Reference(value), "RealToText digits", detail);
  Extended back;
  try {
    back = TextToReal(text);
  } catch (const ConversionError&) {
    fuzz::Fail("RealToText output not readable", detail);
  }
  fuzz::Require(RealToText(back) == text, "RealToText read back", detail);
  return 0;
}
