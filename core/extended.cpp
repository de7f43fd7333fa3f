#include "core/extended.h"

#include <gmp.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/wideint.h"

namespace tessora {

namespace {

using detail::Wide;

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietNaN = std::uint64_t{3} << 62;

// A finite nonzero value as significand × 2^exponent, the significand's leading bit set.
struct Unpacked {
  bool negative = false;
  std::int64_t exponent = 0;
  std::uint64_t significand = 0;
};

Unpacked Unpack(Extended x) {
  Unpacked u;
  u.negative = x.SignBit();
  const int biased = x.BiasedExponent();
  if (biased == 0) {
    const int zeros = std::countl_zero(x.Significand());
    u.significand = x.Significand() << zeros;
    u.exponent = 1 - Extended::kBias - 63 - zeros;
  } else {
    u.significand = x.Significand();
    u.exponent = biased - Extended::kBias - 63;
  }
  return u;
}

Extended Pack(bool negative, int biased, std::uint64_t significand) {
  return Extended::FromBits(
      static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | static_cast<unsigned>(biased)),
      significand);
}

Extended Zero(bool negative) { return Pack(negative, 0, 0); }

int CountLeadingZeros(Wide w) {
  return w.high != 0 ? std::countl_zero(w.high) : 64 + std::countl_zero(w.low);
}

Wide ShiftLeft(Wide w, int n) {
  if (n == 0) return w;
  if (n >= 64) return Wide{w.low << (n - 64), 0};
  return Wide{(w.high << n) | (w.low >> (64 - n)), w.low << n};
}

// Shifted right by n, the bits shifted out kept as one sticky bit at the bottom.
Wide ShiftRightSticky(Wide w, std::int64_t n) {
  if (n <= 0) return w;
  if (n >= 128) return Wide{0, (w.high | w.low) != 0 ? 1u : 0u};
  Wide out;
  bool lost = false;
  if (n >= 64) {
    const int k = static_cast<int>(n - 64);
    lost = w.low != 0 || (k != 0 && (w.high << (64 - k)) != 0);
    out = Wide{0, k == 0 ? w.high : w.high >> k};
  } else {
    const int k = static_cast<int>(n);
    lost = (w.low << (64 - k)) != 0;
    out = Wide{w.high >> k, (w.low >> k) | (w.high << (64 - k))};
  }
  out.low |= lost ? 1u : 0u;
  return out;
}

Wide Add(Wide a, Wide b) {
  const std::uint64_t low = a.low + b.low;
  return Wide{a.high + b.high + (low < a.low ? 1u : 0u), low};
}

Wide Subtract(Wide a, Wide b) {
  return Wide{a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

bool Less(Wide a, Wide b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }

// The bits below a 64-bit result, as the rounding needs them: none, below one half, exactly one
// half, or above, from a remainder and what a whole unit would be.
std::uint64_t FractionBits(Wide remainder, Wide unit) {
  if (remainder.high == 0 && remainder.low == 0) return 0;
  const Wide other = Subtract(unit, remainder);
  if (Less(remainder, other)) return std::uint64_t{1} << 62;
  if (Less(other, remainder)) return std::uint64_t{3} << 62;
  return kLeadingBit;
}

// The one rounding of every operation: the exact value bits × 2^exponent (bits may carry a
// sticky bit at the bottom), to nearest with ties to even at 64 bits, or at the fixed spacing of
// the subnormals below the normal range; infinite above it.
Extended RoundPack(bool negative, std::int64_t exponent, Wide bits) {
  if (bits.high == 0 && bits.low == 0) return Zero(negative);
  const int zeros = CountLeadingZeros(bits);
  bits = ShiftLeft(bits, zeros);
  exponent -= zeros;
  std::int64_t biased = exponent + 127 + Extended::kBias;
  if (biased >= Extended::kMaxBiased) return Extended::Infinity(negative);
  if (biased <= 0) {
    bits = ShiftRightSticky(bits, 1 - biased);
    biased = 0;
  }
  std::uint64_t significand = bits.high;
  if (bits.low > kLeadingBit || (bits.low == kLeadingBit && (significand & 1u) != 0)) {
    if (++significand == 0) {
      significand = kLeadingBit;
      if (++biased >= Extended::kMaxBiased) return Extended::Infinity(negative);
    } else if (biased == 0 && (significand & kLeadingBit) != 0) {
      biased = 1;  // rounded up out of the subnormals
    }
  }
  return Pack(negative, static_cast<int>(biased), significand);
}

Extended AddMagnitudes(Extended a, Extended b, bool subtract) {
  // NaN and infinities are dealt with by the caller; here both are finite.
  const bool bNegative = b.SignBit() != subtract;
  if (a.IsZero() && b.IsZero()) return Zero(a.SignBit() && bNegative);
  if (b.IsZero()) return a;
  if (a.IsZero()) return subtract ? -b : b;
  Unpacked x = Unpack(a), y = Unpack(b);
  y.negative = bNegative;
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    std::swap(x, y);
  }
  // Two spare bits on top for the carry, 62 guard bits below for the aligned smaller one.
  const Wide big{x.significand >> 2, x.significand << 62};
  const Wide small =
      ShiftRightSticky(Wide{y.significand >> 2, y.significand << 62}, x.exponent - y.exponent);
  if (x.negative == y.negative) return RoundPack(x.negative, x.exponent - 62, Add(big, small));
  const Wide difference = Subtract(big, small);
  if (difference.high == 0 && difference.low == 0) return Zero(false);
  return RoundPack(x.negative, x.exponent - 62, difference);
}

// The integer square root of n, n >= 2^126: a double estimate, one Newton step, then exact.
std::uint64_t SquareRoot(Wide n) {
  const double estimate =
      std::sqrt(std::ldexp(static_cast<double>(n.high), 64) + static_cast<double>(n.low));
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t r =
      estimate >= 18446744073709551615.0 ? kMax : static_cast<std::uint64_t>(estimate);
  if (n.high >= r) {
    r = kMax;
  } else {
    std::uint64_t rest = 0;
    const std::uint64_t q = detail::Divide(n.high, n.low, r, &rest);
    r = (r >> 1) + (q >> 1) + (r & q & 1u);
  }
  while (Less(n, detail::Multiply(r, r))) --r;
  while (r != kMax && !Less(n, detail::Multiply(r + 1, r + 1))) ++r;
  return r;
}

// Exact copy of a value into MPFR (at least 64 bits of precision).
void ToMpfr(Extended x, mpfr_t out) {
  if (x.IsNaN()) return mpfr_set_nan(out);
  if (x.IsInf()) return mpfr_set_inf(out, x.SignBit() ? -1 : 1);
  if (x.IsZero()) return mpfr_set_zero(out, x.SignBit() ? -1 : 1);
  const Unpacked u = Unpack(x);
  mpfr_set_uj_2exp(out, u.significand, u.exponent, MPFR_RNDN);
  if (u.negative) mpfr_neg(out, out, MPFR_RNDN);
}

// A value MPFR computed at 128 bits towards zero, with its ternary answer (nonzero when
// inexact). Marking an inexact result in its last bit is rounding to odd, after which the one
// rounding to 64 bits (or the subnormal spacing) is the correct rounding of the exact value.
Extended FromMpfrTowardsZero(const mpfr_t value, int ternary) {
  if (mpfr_nan_p(value)) return Extended::NaN();
  if (mpfr_inf_p(value)) return Extended::Infinity(mpfr_signbit(value) != 0);
  const bool negative = mpfr_signbit(value) != 0;
  if (mpfr_zero_p(value)) return Zero(negative);
  mpz_t integer;
  mpz_init(integer);
  const mpfr_exp_t exponent = mpfr_get_z_2exp(integer, value);
  std::uint64_t words[2] = {0, 0};
  std::size_t count = 0;
  mpz_export(words, &count, 1, sizeof(std::uint64_t), 0, 0, integer);
  mpz_clear(integer);
  Wide bits = count == 2 ? Wide{words[0], words[1]} : Wide{0, words[0]};
  if (ternary != 0) bits.low |= 1u;
  return RoundPack(negative, exponent, bits);
}

class Mpfr {
 public:
  Mpfr() { mpfr_init2(value_, 128); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

}  // namespace

Extended::Extended(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7ff) {
    *this = fraction != 0 ? NaN() : Infinity(negative);
  } else if (field == 0 && fraction == 0) {
    *this = Zero(negative);
  } else if (field == 0) {
    // Exact: a subnormal double is a normal extended value.
    *this = RoundPack(negative, -1074, Wide{0, fraction});
  } else {
    // The common case directly: the leading bit made explicit, the exponent rebiased.
    signAndExponent_ =
        static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (field - 1023 + kBias));
    significand_ = kLeadingBit | (fraction << 11);
  }
}

Extended Extended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  Extended x;
  const int biased = signAndExponent & kMaxBiased;
  const bool leading = (significand & kLeadingBit) != 0;
  if (biased == 0 && leading) {
    signAndExponent = static_cast<std::uint16_t>(signAndExponent | 1u);  // pseudo-denormal
  } else if (biased != 0 && !leading) {
    return NaN();  // unnormal, pseudo-infinity, pseudo-NaN: invalid operands
  }
  x.signAndExponent_ = signAndExponent;
  x.significand_ = significand;
  return x;
}

Extended Extended::Infinity(bool negative) {
  return FromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | kMaxBiased), kLeadingBit);
}

// The default not-a-number of the 80-bit format: negative, quiet, no payload.
Extended Extended::NaN() {
  Extended x;
  x.signAndExponent_ = 0xffff;
  x.significand_ = kQuietNaN;
  return x;
}

Extended Extended::operator-() const {
  Extended x = *this;
  x.signAndExponent_ ^= 0x8000u;
  return x;
}

Extended operator+(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInf()) return b.IsInf() && a.SignBit() != b.SignBit() ? Extended::NaN() : a;
  if (b.IsInf()) return b;
  return AddMagnitudes(a, b, false);
}

Extended operator-(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInf()) return b.IsInf() && a.SignBit() == b.SignBit() ? Extended::NaN() : a;
  if (b.IsInf()) return -b;
  return AddMagnitudes(a, b, true);
}

Extended operator*(Extended a, Extended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInf() || b.IsInf()) {
    return a.IsZero() || b.IsZero() ? Extended::NaN() : Extended::Infinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  const Wide product = detail::Multiply(x.significand, y.significand);
  return RoundPack(negative, x.exponent + y.exponent, product);
}

Extended operator/(Extended a, Extended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInf()) return b.IsInf() ? Extended::NaN() : Extended::Infinity(negative);
  if (b.IsInf()) return Zero(negative);
  if (b.IsZero()) return a.IsZero() ? Extended::NaN() : Extended::Infinity(negative);
  if (a.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // The dividend scaled so that the quotient has exactly 64 bits: 2^63 <= q < 2^64.
  const bool halve = x.significand >= y.significand;
  const std::uint64_t high = halve ? x.significand >> 1 : x.significand;
  const std::uint64_t low = halve ? x.significand << 63 : 0;
  std::uint64_t remainder = 0;
  const std::uint64_t quotient = detail::Divide(high, low, y.significand, &remainder);
  const Wide bits{quotient, FractionBits(Wide{0, remainder}, Wide{0, y.significand})};
  return RoundPack(negative, x.exponent - y.exponent - (halve ? 63 : 64) - 64, bits);
}

bool operator==(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return false;
  if (a.IsZero() && b.IsZero()) return true;
  return a.signAndExponent_ == b.signAndExponent_ && a.significand_ == b.significand_;
}

std::partial_ordering operator<=>(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
  if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
  if (a.SignBit() != b.SignBit()) {
    return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Canonical encodings of one sign order as (exponent, significand), reversed when negative.
  if (a.SignBit()) std::swap(a, b);
  return a.BiasedExponent() != b.BiasedExponent() ? a.BiasedExponent() <=> b.BiasedExponent()
                                                  : a.significand_ <=> b.significand_;
}

Extended Abs(Extended x) {
  x.signAndExponent_ &= 0x7fffu;
  return x;
}

Extended Trunc(Extended x) {
  if (!x.IsFinite() || x.IsZero()) return x;
  const int unbiased = x.BiasedExponent() - Extended::kBias;
  if (unbiased >= 63) return x;
  if (unbiased < 0) return Zero(x.SignBit());
  x.significand_ &= ~((std::uint64_t{1} << (63 - unbiased)) - 1);
  return x;
}

Extended Sqrt(Extended x) {
  if (x.IsNaN()) return Extended::NaN();
  if (x.IsZero()) return x;
  if (x.SignBit()) return Extended::NaN();
  if (x.IsInf()) return x;
  const Unpacked u = Unpack(x);
  // An even power of two apart, so the root's exponent is whole: 2^126 <= n < 2^128.
  const bool odd = (u.exponent & 1) != 0;
  const Wide n = odd ? Wide{u.significand >> 1, u.significand << 63} : Wide{u.significand, 0};
  const std::int64_t exponent = u.exponent - (odd ? 63 : 64);
  const std::uint64_t root = SquareRoot(n);
  const Wide square = detail::Multiply(root, root);
  const Wide remainder = Subtract(n, square);
  // The exact root lies above root + 1/2 exactly when n - root^2 > root; it is never equal.
  std::uint64_t fraction = 0;
  if (remainder.high != 0 || remainder.low != 0) {
    fraction = Less(Wide{0, root}, remainder) ? std::uint64_t{3} << 62 : std::uint64_t{1} << 62;
  }
  return RoundPack(false, exponent / 2 - 64, Wide{root, fraction});
}

Extended Log(Extended x) {
  if (x.IsNaN() || (x.SignBit() && !x.IsZero())) return Extended::NaN();
  if (x.IsZero()) return Extended::Infinity(true);
  if (x.IsInf()) return x;
  Mpfr in, out;
  ToMpfr(x, in.get());
  const int ternary = mpfr_log(out.get(), in.get(), MPFR_RNDZ);
  return FromMpfrTowardsZero(out.get(), ternary);
}

Extended Exp(Extended x) {
  if (x.IsNaN()) return Extended::NaN();
  if (x.IsInf()) return x.SignBit() ? Zero(false) : x;
  Mpfr in, out;
  ToMpfr(x, in.get());
  const int ternary = mpfr_exp(out.get(), in.get(), MPFR_RNDZ);
  return FromMpfrTowardsZero(out.get(), ternary);
}

Extended Scale(Extended x, int n) {
  if (!x.IsFinite() || x.IsZero()) return x;
  const Unpacked u = Unpack(x);
  return RoundPack(u.negative, u.exponent + n, Wide{0, u.significand});
}

double Extended::ToDouble() const {
  if (IsNaN()) return std::numeric_limits<double>::quiet_NaN();
  const std::uint64_t sign = SignBit() ? kLeadingBit : 0;
  if (IsInf()) return std::bit_cast<double>(sign | (std::uint64_t{0x7ff} << 52));
  if (IsZero()) return std::bit_cast<double>(sign);
  const Unpacked u = Unpack(*this);
  const std::int64_t top = u.exponent + 63;  // 2^top <= |value| < 2^(top + 1)
  const std::uint64_t infinity = sign | (std::uint64_t{0x7ff} << 52);
  if (top > 1023) return std::bit_cast<double>(infinity);
  // Bits kept: 53 in the normal range, fewer among the subnormals.
  const std::int64_t kept = top >= -1022 ? 53 : 53 - (-1022 - top);
  if (kept < 0) return std::bit_cast<double>(sign);
  const int dropped = static_cast<int>(64 - kept);
  std::uint64_t result = dropped == 64 ? 0 : u.significand >> dropped;
  const std::uint64_t rest =
      dropped == 64 ? u.significand : u.significand & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (result & 1u) != 0)) ++result;
  if (top < -1022) return std::bit_cast<double>(sign | result);  // a carry reaches the normals
  std::int64_t field = top + 1023;
  if (result == std::uint64_t{1} << 53) {
    result >>= 1;
    ++field;
  }
  if (field >= 0x7ff) return std::bit_cast<double>(infinity);
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(field) << 52) |
                               (result & ((std::uint64_t{1} << 52) - 1)));
}

std::int64_t Extended::ToInt64() const {
  if (IsZero() || !IsFinite()) return 0;
  const Unpacked u = Unpack(*this);
  std::uint64_t magnitude = 0;
  if (u.exponent >= 0) {
    magnitude = u.exponent >= 64 ? 0 : u.significand << u.exponent;
  } else if (u.exponent > -64) {
    magnitude = u.significand >> -u.exponent;
  }
  return u.negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

Extended Extended::FromDecimal(bool negative, const std::string& digits, std::int64_t exponent) {
  if (digits.empty()) return Zero(negative);
  std::string text;
  text.reserve(digits.size() + 24);
  if (negative) text.push_back('-');
  text.append(digits);
  text.push_back('e');
  text.append(std::to_string(exponent));
  Mpfr value;
  const int ternary = mpfr_strtofr(value.get(), text.c_str(), nullptr, 10, MPFR_RNDZ);
  return FromMpfrTowardsZero(value.get(), ternary);
}

void Extended::Digits(int count, char* digits, int& exponent10) const {
  Mpfr value;
  ToMpfr(*this, value.get());
  char buffer[48];
  mpfr_exp_t exponent = 0;
  mpfr_get_str(buffer, &exponent, 10, static_cast<std::size_t>(count), value.get(), MPFR_RNDN);
  for (int k = 0; k < count; ++k) digits[k] = buffer[k];
  exponent10 = static_cast<int>(exponent - 1);
}

}  // namespace tessora
