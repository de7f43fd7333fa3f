/*
 * Converts between text and numbers, does checked arithmetic on extended reals, and filters and
 * normalises typed number characters. Reading a real tries the plain form first and falls back to
 * the full grammar. Printing generates 18 digits, with integers where they fit, then rounds those
 * to 15. Failed conversions and failed arithmetic leave as exceptions, and the error box text
 * recognises the conversion messages by their exact endings, so the two places must agree.
 */
#include "core/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/decimaltext.h"
#include "core/wideint.h"

namespace tessora {

namespace {

const char* FloatingPointMessage(FloatingPointErrorKind kind) {
  switch (kind) {
    case FloatingPointErrorKind::InvalidOperation:
      return "Invalid floating point operation";
    case FloatingPointErrorKind::DivisionByZero:
      return "Floating point division by zero";
    case FloatingPointErrorKind::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// ShortenedConversionMessage looks for this wording, closing quote included; change both together
// or long texts are no longer shortened.
[[noreturn]] void ThrowNotInt(const std::string& text) {
  throw ConversionError("'" + text + "' is not a valid integer value");
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Powers of ten that a 64-bit significand holds exactly: 10^k = 5^k * 2^k and 5^27 < 2^64.
constexpr int kExactPowers = 28;
// Entry k is 10^k. The loop also computes 10^28, which is no longer exact, but that product is
// never stored.
const std::array<Extended, kExactPowers> kPowersOfTen = [] {
  std::array<Extended, kExactPowers> powers{};
  Extended power = 1;
  for (Extended& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// 10^19 is the largest power of ten below 2^64. The multiplication after it wraps, harmlessly for
// an unsigned value that is then dropped.
constexpr std::array<std::uint64_t, 20> kPowersOfTenU64 = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

#if TESSORA_HAVE_INT128
using Uint128 = detail::NativeUint128;

// The exponent must be at most 38, as 10^39 no longer fits 128 bits; the callers check this first.
Uint128 PowerOfTen128(int exponent) {
  Uint128 power = 1;
  for (int k = 0; k < exponent; ++k) power *= 10;
  return power;
}
#endif

}  // namespace

namespace detail {

// Reads optional spaces, sign, digits, point and exponent into digits × 10^exponent, with zeros
// stripped at both ends. Nothing comes back when other characters remain. A lone point passes and
// reads as zero, and an E without digits counts as exponent 0.
std::optional<DecimalText> ParseDecimalText(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  DecimalText result;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    result.negative = text[i] == '-';
    ++i;
  }
  const std::size_t intBegin = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::size_t intEnd = i;
  std::size_t fracBegin = i, fracEnd = i;
  bool point = false;
  if (i < n && text[i] == '.') {
    point = true;
    fracBegin = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    fracEnd = i;
  }
  if (intEnd == intBegin && !point) return std::nullopt;

  // The limit is tested before each digit, so 499 may still take one more: 4999 is the largest
  // exponent read, while 5000 stops at 500 and fails on its last zero.
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    // Reading stops once the value reaches 500; a further digit is then out of place.
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  std::string_view intDigits = text.substr(intBegin, intEnd - intBegin);
  std::string_view fracDigits = text.substr(fracBegin, fracEnd - fracBegin);
  // The point is removed by counting the fraction's digits: "12.50e3" has scale 3 - 2 = 1;
  // dropping the last zero makes it 2, and the result is 125 × 10^2.
  std::int64_t scale = exponent - static_cast<std::int64_t>(fracDigits.size());
  while (!intDigits.empty() && intDigits.front() == '0') intDigits.remove_prefix(1);
  // Zeros that start the fraction are leading zeros only when no whole digits remain; in 1.05 the
  // zero must stay. Dropping them leaves the scale alone, since it counts places from the right.
  if (intDigits.empty()) {
    while (!fracDigits.empty() && fracDigits.front() == '0') fracDigits.remove_prefix(1);
  }
  while (!fracDigits.empty() && fracDigits.back() == '0') {
    fracDigits.remove_suffix(1);
    ++scale;
  }
  // Zeros ending the whole part may go only once the fraction is empty, or 10.5 would lose its
  // inner zero.
  if (fracDigits.empty()) {
    while (!intDigits.empty() && intDigits.back() == '0') {
      intDigits.remove_suffix(1);
      ++scale;
    }
  }
  result.digits.reserve(intDigits.size() + fracDigits.size());
  result.digits.append(intDigits);
  result.digits.append(fracDigits);
  // Zero has no digits and exponent 0 however it was written, but keeps its sign.
  result.exponent = result.digits.empty() ? 0 : scale;
  return result;
}

std::optional<Extended> ShortDecimalToReal(const DecimalText& decimal) {
  // Up to 19 digits fit a 64-bit integer, which the significand holds exactly, and so does a
  // power of ten up to 10^27. One multiplication or division of two exact values rounds once,
  // to nearest, which is the correctly rounded value of the text. Anything else goes the long
  // way.
  if (decimal.digits.size() > 19 || decimal.exponent < -(kExactPowers - 1) ||
      decimal.exponent > kExactPowers - 1) {
    return std::nullopt;
  }
  // Nineteen digits stay below 10^19, which is under 2^64, so this cannot wrap.
  std::uint64_t digits = 0;
  for (const char ch : decimal.digits) digits = digits * 10 + static_cast<std::uint64_t>(ch - '0');
  const Extended whole = digits;
  const Extended value = decimal.exponent >= 0
                             ? whole * kPowersOfTen[static_cast<std::size_t>(decimal.exponent)]
                             : whole / kPowersOfTen[static_cast<std::size_t>(-decimal.exponent)];
  // The sign can come last because rounding to nearest treats both signs alike.
  return decimal.negative ? -value : value;
}

// Nothing here does not mean bad text, only that the caller must try the full reading: spaces,
// exponents and long digit strings all end up there.
std::optional<Extended> PlainDecimalToReal(std::string_view text) {
  // Only a sign, digits and at most one point, with at least one digit: a subset of the full
  // grammar, read straight into an integer and a count of places. The value is the same
  // rational the full reading finds, so the one rounding below gives the same bits.
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t digits = 0;
  int significant = 0, places = 0;
  bool point = false, anyDigit = false;
  for (; p < end; ++p) {
    const char ch = *p;
    if (IsDigit(ch)) {
      anyDigit = true;
      if (point) ++places;
      // Leading zeros use up none of the 19 digits but still count as places: "0.005" gives digits
      // 5 and places 3, hence 5 / 1000.
      if (digits == 0 && ch == '0') continue;
      if (++significant > 19) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(ch - '0');
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit || places >= kExactPowers) return std::nullopt;
  const Extended value = Extended(digits) / kPowersOfTen[static_cast<std::size_t>(places)];
  return negative ? -value : value;
}

// Tries the exact short way before the costlier long one. Nothing means the value is too large;
// zero is settled here with its sign.
std::optional<Extended> DecimalToReal(const DecimalText& decimal) {
  if (decimal.digits.empty()) return Extended(decimal.negative ? -0.0 : 0.0);
  if (const auto value = ShortDecimalToReal(decimal)) return value;
  return LongDecimalToReal(decimal);
}

std::optional<Extended> LongDecimalToReal(const DecimalText& decimal) {
  if (decimal.digits.empty()) return Extended(decimal.negative ? -0.0 : 0.0);
  // Far outside the range the answer is known without converting thousands of digits.
  const std::int64_t magnitude =
      static_cast<std::int64_t>(decimal.digits.size()) + decimal.exponent;  // value < 10^magnitude
  // The first digit is not zero after parsing, so the value is at least 10^(magnitude - 1). Digits
  // 123 with exponent -5 have magnitude -2: 0.00123 lies between 0.001 and 0.01. Too large gives
  // nothing, too small gives a signed zero.
  if (magnitude - 1 > 4932) return std::nullopt;
  if (magnitude < -4952) return Extended(decimal.negative ? -0.0 : 0.0);
  const Extended value = Extended::FromDecimal(decimal.negative, decimal.digits, decimal.exponent);
  if (value.IsInf()) return std::nullopt;
  return value;
}

void EighteenDigitsPrinted(Extended magnitude, char digits[18], int& exponent10) {
  magnitude.Digits(18, digits, exponent10);
}

// False means the value is outside what 128-bit integers can settle here, and the caller must use
// EighteenDigitsPrinted instead. The digits and exponent are written only on success, without a
// terminating null.
bool EighteenDigitsExact(Extended magnitude, char digits[18], int& exponent10) {
#if !TESSORA_HAVE_INT128
  (void)magnitude, (void)digits, (void)exponent10;
  return false;
#else
  // The value is significand × 2^binaryExponent exactly; scaled by 10^scale it is compared with
  // integers, so the digits come out exactly as a correct printer rounds them (ties to even).
  const std::uint64_t significand = magnitude.Significand();
  const int biased = magnitude.BiasedExponent();
  // Subnormal, infinite or not-a-number values are left to the printer.
  if (biased == 0 || biased == Extended::kMaxBiased) return false;
  // The significand is read as a whole number with its leading bit worth 2^63, so 63 comes off
  // along with the bias.
  const int binaryExponent = biased - 16383 - 63;
  // magnitude lies in [2^(binaryExponent + 63), 2^(binaryExponent + 64)); log10(2) < 0.30103.
  int decimalExponent = static_cast<int>(std::floor((binaryExponent + 63) * 0.30102999566398120));

  // The first exponent is an estimate; a quotient with too many or too few digits moves it by one
  // and tries again. For 1000.5 the guess is 2, the quotient 1.0005 × 10^18 is too large, and
  // exponent 3 then gives 1.0005 × 10^17.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int scale = 17 - decimalExponent;  // 10^17 <= magnitude × 10^scale < 10^18 wanted
    Uint128 quotient = 0;
    int rest = 0;  // the dropped part against one half: -1 below, 0 equal, 1 above
    if (scale > 19) {
      // Below about 0.01: significand × 10^scale takes up to 192 bits, held as high × 2^64 + low.
      const int shift = -binaryExponent;
      if (scale > 38 && attempt == 0) {
        ++decimalExponent;  // the first guess may be one too low
        continue;
      }
      // 10^38 is the largest power held, and a shift of at least 65 drops the whole low word, so
      // the quotient comes from high alone.
      if (scale > 38 || shift < 65 || shift >= 192) return false;
      const Uint128 power = PowerOfTen128(scale);
      // Long multiplication in two 64-bit halves of the power: the upper half of the first product
      // is carried into high and its lower half stays as low.
      const Uint128 lowProduct = Uint128{significand} * static_cast<std::uint64_t>(power);
      const Uint128 high =
          Uint128{significand} * static_cast<std::uint64_t>(power >> 64) + (lowProduct >> 64);
      const auto low = static_cast<std::uint64_t>(lowProduct);
      const int highShift = shift - 64;  // 1 ... 127
      quotient = high >> highShift;
      const Uint128 remainderHigh = high & ((Uint128{1} << highShift) - 1);
      const Uint128 halfHigh = Uint128{1} << (highShift - 1);
      // The low word matters only when the high remainder is exactly one half: zero there is a
      // true tie, anything else lies above it.
      rest = remainderHigh < halfHigh ? -1 : remainderHigh > halfHigh ? 1 : low == 0 ? 0 : 1;
    } else if (scale >= 0) {
      // magnitude >= 2^63 never needs a non-negative scale, so the exponent is negative here.
      const int shift = -binaryExponent;
      if (binaryExponent >= 0 || shift >= 128) return false;
      // Both factors are below 2^64, so the product fits 128 bits.
      const Uint128 scaled = Uint128{significand} * kPowersOfTenU64[scale];
      quotient = scaled >> shift;
      const Uint128 remainder = scaled & ((Uint128{1} << shift) - 1);
      const Uint128 half = Uint128{1} << (shift - 1);
      rest = remainder < half ? -1 : remainder == half ? 0 : 1;
    } else {
      const int divisorPower = -scale;
      if (divisorPower > 38) return false;
      Uint128 divisor = PowerOfTen128(divisorPower);
      Uint128 dividend = significand;
      if (binaryExponent >= 0) {
        if (binaryExponent > 63) return false;
        dividend <<= binaryExponent;
      } else {
        const int shift = -binaryExponent;
        // The divisor must stay below 2^127 after the shift; a larger one would lose its top bits
        // and give a wrong quotient.
        if (shift > 63 || (divisor >> (127 - shift)) != 0) return false;
        divisor <<= shift;
      }
      quotient = dividend / divisor;
      const Uint128 remainder = dividend % divisor;
      // Comparing the remainder with what is missing to the divisor tests it against one half
      // without doubling: remainder 3 of 5 leaves 2, so it is above.
      const Uint128 other = divisor - remainder;
      rest = remainder < other ? -1 : remainder == other ? 0 : 1;
    }
    constexpr std::uint64_t kLow = 100000000000000000u, kHigh = 1000000000000000000u;
    if (quotient >= kHigh) {
      ++decimalExponent;
      continue;
    }
    if (quotient < kLow) {
      --decimalExponent;
      continue;
    }
    auto value = static_cast<std::uint64_t>(quotient);
    // On a tie only an odd value moves up, which leaves it even.
    if (rest > 0 || (rest == 0 && (value & 1u) != 0)) ++value;
    // Eighteen nines rounded up make 10^18, one digit too many; 10^17 with the next exponent is
    // the same number.
    if (value == kHigh) {
      value = kLow;
      ++decimalExponent;
    }
    // Fills the digits from the end, two at a time; nine pairs make exactly 18.
    for (int k = 16; k >= 0; k -= 2) {
      const auto pair = static_cast<std::size_t>(value % 100) * 2;
      value /= 100;
      digits[k] = kDigitPairs[pair];
      digits[k + 1] = kDigitPairs[pair + 1];
    }
    exponent10 = decimalExponent;
    return true;
  }
  return false;
#endif
}

void ThrowNotReal(const std::string& text) {
  throw ConversionError("'" + text + "' is not a valid floating point value");
}

}  // namespace detail

FloatingPointError::FloatingPointError(FloatingPointErrorKind kind)
    : std::runtime_error(FloatingPointMessage(kind)), kind_(kind) {}

// The plain reading comes first for speed, and its failure is not yet an error. Malformed text and
// a value too large for the range raise the same error.
Extended TextToReal(const std::string& text) {
  if (const auto value = detail::PlainDecimalToReal(text)) return *value;
  const auto decimal = detail::ParseDecimalText(text);
  if (!decimal) detail::ThrowNotReal(text);
  const auto value = detail::DecimalToReal(*decimal);
  if (!value) detail::ThrowNotReal(text);
  return *value;
}

// Compares values, not characters, so "10" is above "9". If both texts are bad, the error names
// the first.
bool RealTextAbove(const std::string& first, const std::string& second) {
  const Extended a = TextToReal(first);
  const Extended b = TextToReal(second);
  return a > b;
}

// Accepts leading spaces, a sign and the hexadecimal prefixes $, x and 0x in either case. Trailing
// spaces are an error, unlike in the reading of reals.
std::int32_t TextToInt(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Covers empty text as well as a sign or prefix with no digits after it.
  if (i == n) ThrowNotInt(text);

  std::uint64_t magnitude = 0;
  if (hex) {
    for (; i < n; ++i) {
      const int digit = HexValue(text[i]);
      if (digit < 0) ThrowNotInt(text);
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
      // Testing after each digit keeps the magnitude far from wrapping 64 bits, however long the
      // text is.
      if (magnitude > 0xFFFFFFFFu) ThrowNotInt(text);
    }
    // Two's complement: eight F digits are -1, and "-" negates that.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  for (; i < n; ++i) {
    if (!IsDigit(text[i])) ThrowNotInt(text);
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // One more than the largest positive value is let through here, because -2147483648 is valid;
    // the test after the loop refuses it without a minus.
    if (magnitude > 2147483648u) ThrowNotInt(text);
  }
  if (!negative && magnitude > 2147483647u) ThrowNotInt(text);
  // Negated in 64 bits, since 2147483648 does not fit the 32-bit type before the sign is applied.
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

// Gives at most 15 significant digits, without trailing zeros. The value must be finite, as digit
// generation is defined only for finite values.
std::string RealToText(Extended value) {
  // Negative zero equals 0 too, so it prints without a sign.
  if (value == 0) return "0";
  const bool negative = value.SignBit();
  const Extended magnitude = Abs(value);

  // Whole numbers of up to 15 digits print as they are; this skips the digit generation.
  if (magnitude < Extended(1e15) && magnitude == Trunc(magnitude)) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.ToInt64()).ptr;
    return std::string(buffer, end);
  }

  // 18 correctly rounded digits first; the 15-digit rounding below works on them, not on the
  // binary value, so a ...49999 tail can still round up.
  char digits[18];
  int exponent10 = 0;
  if (!detail::EighteenDigitsExact(magnitude, digits, exponent10)) {
    detail::EighteenDigitsPrinted(magnitude, digits, exponent10);
  }
  // e is the number of digits before the point: 123.4 has e = 3, and 0.05 has e = -1, one zero
  // after the point.
  int e = exponent10 + 1;

  int count = 15;
  // Only the sixteenth digit decides, and a 5 goes up. For 0.9999999999999996 all fifteen nines
  // roll over, leaving the digit 1 with e raised from 0 to 1, and the text is "1".
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && digits[k] == '9') {
      digits[k] = '0';
      --k;
    }
    if (k < 0) {
      digits[0] = '1';
      count = 1;
      ++e;
    } else {
      ++digits[k];
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  // Laid out in a buffer first: at most 23 characters ("-1.23456789012345E-4951").
  char text[32];
  char* out = text;
  const auto put = [&out](const char* from, const char* to) {
    while (from != to) *out++ = *from++;
  };
  if (negative) *out++ = '-';
  // Plain notation runs from 0.0001 to below 10^15. With e = -3, 0.000123 prints in full, while
  // 0.0000123 has e = -4 and becomes "1.23E-5".
  if (e >= -3 && e <= 15) {
    if (e >= 1) {
      // Trailing zeros were cut from count, so those before the point are put back here.
      for (int k = 0; k < e; ++k) *out++ = k < count ? digits[k] : '0';
      if (count > e) {
        *out++ = '.';
        put(digits + e, digits + count);
      }
    } else {
      *out++ = '0';
      *out++ = '.';
      for (int k = 0; k < -e; ++k) *out++ = '0';
      put(digits, digits + count);
    }
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      put(digits + 1, digits + count);
    }
    *out++ = 'E';
    out = std::to_chars(out, text + sizeof text, e - 1).ptr;
  }
  return std::string(text, out);
}

std::string IntToText(std::int32_t value) { return std::to_string(value); }

// Arithmetic on Extended reports trouble only through its result; this turns such a result into an
// exception and passes finite values on unchanged.
Extended CheckExtended(Extended value) {
  if (value.IsNaN()) throw FloatingPointError(FloatingPointErrorKind::InvalidOperation);
  if (value.IsInf()) throw FloatingPointError(FloatingPointErrorKind::Overflow);
  return value;
}

double NarrowToDouble(Extended value) {
  const double narrowed = CheckExtended(value).ToDouble();
  // A second test is needed because a finite extended value such as 1e400 becomes infinite only as
  // a double.
  if (std::isinf(narrowed)) throw FloatingPointError(FloatingPointErrorKind::Overflow);
  return narrowed;
}

Extended RealPower(Extended base, Extended exponent) {
  // This comes first, so zero to the power zero is 1.
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  // Whole exponents use repeated squaring, which also works for a negative base, where the
  // logarithm would not.
  if (exponent == Trunc(exponent) && Abs(exponent) <= 2147483647) {
    auto bits = static_cast<std::uint32_t>(Abs(exponent).ToInt64());
    Extended result = 1;
    Extended x = base;
    for (;;) {
      // For 3^5 the bits are 101: the result takes 3, x grows to 9 and 81, and the result becomes
      // 3 × 81 = 243.
      if (bits & 1u) result = CheckExtended(result * x);
      bits >>= 1;
      // Leaving before the next squaring matters: x × x could overflow although the result no
      // longer needs it.
      if (bits == 0) break;
      x = CheckExtended(x * x);
    }
    if (exponent < 0) {
      // Reached for a zero base, and also when the positive power became too small and rounded to
      // zero.
      if (result == 0) throw FloatingPointError(FloatingPointErrorKind::DivisionByZero);
      result = CheckExtended(Extended(1) / result);
    }
    return result;
  }
  // A negative base has no real power for a fractional exponent; a whole exponent beyond the limit
  // above is refused here as well.
  if (base < 0) throw FloatingPointError(FloatingPointErrorKind::InvalidOperation);
  // Only a negative exponent gets here with a zero base: the logarithm divides by zero.
  if (base == 0) throw FloatingPointError(FloatingPointErrorKind::DivisionByZero);
  const Extended product = CheckExtended(exponent * Log(base));
  return CheckExtended(Exp(product));
}

// Negative zero is not below 0, so it passes on to Sqrt.
Extended RealSqrt(Extended x) {
  if (x < 0) throw FloatingPointError(FloatingPointErrorKind::InvalidOperation);
  return Sqrt(x);
}

// True lets the key through. A point passes only while the text has none, and a minus sign does
// not pass at all.
bool NumberKeyFilter(char32_t ch, const std::string& currentText) {
  if (ch == U'.') return currentText.find('.') == std::string::npos;
  return ch == U'\r' || ch == U'\b' || (ch >= U'0' && ch <= U'9');
}

// Stricter than NumberKeyFilter: neither the point nor the return key passes.
bool DigitKeyFilter(char32_t ch) { return ch == U'\b' || (ch >= U'0' && ch <= U'9'); }

bool BlockKeyFilter(char32_t) { return false; }

// Maps full-width digits, the full-width full stop and the ideographic full stop to ASCII; other
// characters come back unchanged, which HasNumberInputForms uses as its test.
char32_t NumberInputChar(char32_t ch) {
  if (ch >= U'\uFF10' && ch <= U'\uFF19') return U'0' + (ch - U'\uFF10');
  if (ch == U'\uFF0E' || ch == U'\u3002') return U'.';
  return ch;
}

namespace {
// In UTF-8 the forms are EF BC 90…99, EF BC 8E and E3 80 82.
std::size_t NextNumberInputForm(std::string_view text, std::size_t from) {
  // EF and E3 begin three-byte characters and never occur as continuation bytes, so in valid UTF-8
  // a hit is the start of a character.
  for (std::size_t i = text.find_first_of("\xEF\xE3", from); i != std::string_view::npos;
       i = text.find_first_of("\xEF\xE3", i + 1)) {
    if (i + 2 >= text.size()) break;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    if (text[i] == '\xEF' ? b1 == 0xBC && (b2 == 0x8E || (b2 >= 0x90 && b2 <= 0x99))
                           : b1 == 0x80 && b2 == 0x82) {
      return i;
    }
  }
  return std::string_view::npos;
}
}  // namespace

bool HasNumberInputForms(std::string_view utf8) {
  return NextNumberInputForm(utf8, 0) != std::string_view::npos;
}

bool HasNumberInputForms(std::u16string_view utf16) {
  return std::any_of(utf16.begin(), utf16.end(),
                     [](char16_t unit) { return NumberInputChar(unit) != unit; });
}

// Copies the stretches between the forms and replaces each three-byte form by one ASCII character:
// EF BC 91 EF BC 8E EF BC 95 becomes "1.5".
std::string NumberInputText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t done = 0;
  for (std::size_t i = NextNumberInputForm(utf8, 0); i != std::string_view::npos;
       i = NextNumberInputForm(utf8, done)) {
    out.append(utf8, done, i - done);
    const auto last = static_cast<unsigned char>(utf8[i + 2]);
    // The last byte holds the digit, 0x90 for 0 up to 0x99 for 9.
    out += utf8[i] == '\xE3' || last == 0x8E ? '.' : static_cast<char>('0' + (last - 0x90));
    done = i + 3;
  }
  out.append(utf8, done);
  return out;
}

std::u16string NumberInputText(std::u16string_view utf16) {
  std::u16string out(utf16);
  // Each form is a single UTF-16 unit, so the length stays the same and surrogate pairs pass
  // through.
  for (char16_t& unit : out) unit = static_cast<char16_t>(NumberInputChar(unit));
  return out;
}

// Empty text does not count as zeros.
bool AllZeros(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch == '0'; });
}

// The prompt is recognised only by its text, so a user's entry identical to it is cleared as well.
// Nothing means no change.
std::optional<PromptChange> PromptTextEntry(const std::string& text, const std::string& prompt) {
  if (text != prompt) return std::nullopt;
  return PromptChange{std::string(), false};
}

// The counterpart of PromptTextEntry: text left empty gets the prompt back, and the flag is true
// instead of false.
std::optional<PromptChange> PromptTextExit(const std::string& text, const std::string& prompt) {
  if (!text.empty()) return std::nullopt;
  return PromptChange{prompt, true};
}

namespace {

// A conversion error names the text it could not convert, which may be anything pasted: a
// long one is shown by its first 40 characters and "…", so the box comes at once and fits the
// screen whatever the text.
std::string ShortenedConversionMessage(const std::string& message) {
  constexpr std::size_t kShownChars = 40;
  static const std::string kEnds[] = {"' is not a valid floating point value",
                                      "' is not a valid integer value"};
  if (message.size() < 2 || message.front() != '\'') return message;
  for (const std::string& end : kEnds) {
    // The ending includes the closing quote, so one more character is needed for the opening
    // quote; otherwise the length taken below would wrap.
    if (message.size() < end.size() + 1 ||
        message.compare(message.size() - end.size(), end.size(), end) != 0) {
      continue;
    }
    const std::string_view text(message.data() + 1, message.size() - 1 - end.size());
    std::size_t cut = 0, chars = 0;
    // Each turn takes one whole UTF-8 character by stepping over its continuation bytes, so the
    // cut never splits one.
    while (cut < text.size() && chars < kShownChars) {
      ++cut;
      while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
      ++chars;
    }
    if (cut == text.size()) return message;
    return "'" + std::string(text.substr(0, cut)) + "…" + end;
  }
  return message;
}

}  // namespace

std::string ErrorBoxText(const std::string& message) {
  // Shortening comes before the full stop is added, because the endings are matched at the very
  // end of the message.
  std::string shown = ShortenedConversionMessage(message);
  // Compared as unsigned bytes: every byte of a multi-byte UTF-8 character is above '.'.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += ".";
  return shown;
}

}  // namespace tessora
