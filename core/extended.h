#pragma once
// The core's extended real: a 64-bit significand with an explicit leading bit, a 15-bit exponent
// with subnormals, infinities and not-a-number, every operation rounded once to nearest with ties
// to even. These are the semantics of the 80-bit extended format, kept in integers so that every
// processor and compiler gives the same bits.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

namespace tessora {

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxBiased = 0x7fff;

  constexpr Extended() = default;  // +0
  // Exact: every 64-bit integer and every double has an extended value.
  template <std::integral Int>
  constexpr Extended(Int value)  // NOLINT(google-explicit-constructor): exact widening
      : Extended(value < 0, value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value)) {}
  Extended(double value);  // NOLINT(google-explicit-constructor): exact widening

  // The value with these fields: sign and biased exponent in the upper 16 bits, as in the
  // 80-bit memory layout. A pseudo-denormal (leading bit set with a zero exponent) is the normal
  // value it stands for; a pattern with the leading bit clear above the subnormals is
  // not-a-number, as the x87 unit refuses it as an operand.
  static Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand);
  std::uint16_t SignAndExponent() const { return signAndExponent_; }
  std::uint64_t Significand() const { return significand_; }
  int BiasedExponent() const { return signAndExponent_ & kMaxBiased; }

  static Extended Infinity(bool negative = false);
  static Extended NaN();

  bool IsNaN() const { return BiasedExponent() == kMaxBiased && (significand_ << 1) != 0; }
  bool IsInf() const { return BiasedExponent() == kMaxBiased && (significand_ << 1) == 0; }
  bool IsFinite() const { return BiasedExponent() != kMaxBiased; }
  bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
  bool SignBit() const { return (signAndExponent_ & 0x8000u) != 0; }

  Extended operator-() const;
  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  // IEEE comparison: -0 equals +0, not-a-number is unordered and equals nothing.
  friend bool operator==(Extended a, Extended b);
  friend std::partial_ordering operator<=>(Extended a, Extended b);

  friend Extended Abs(Extended x);
  // Towards zero to a whole number.
  friend Extended Trunc(Extended x);
  friend Extended Sqrt(Extended x);
  // Correctly rounded natural logarithm and exponential.
  friend Extended Log(Extended x);
  friend Extended Exp(Extended x);
  // x × 2^n, rounded once.
  friend Extended Scale(Extended x, int n);

  // Rounded to nearest double with ties to even; beyond the double range infinite.
  double ToDouble() const;
  // Towards zero; the value must be finite with a magnitude below 2^63.
  std::int64_t ToInt64() const;

  // Correctly rounded value of a decimal text of digits and an exponent: digits × 10^exponent.
  // digits are ASCII '0'…'9'. Infinite beyond the range.
  static Extended FromDecimal(bool negative, const std::string& digits, std::int64_t exponent);
  // The first `count` significant decimal digits of a positive finite value, correctly rounded
  // with ties to even (count <= 40), and the decimal exponent of the first digit.
  void Digits(int count, char* digits, int& exponent10) const;

 private:
  constexpr Extended(bool negative, std::uint64_t magnitude)
      : signAndExponent_(negative && magnitude != 0 ? 0x8000u : 0u) {
    if (magnitude == 0) return;
    const int zeros = std::countl_zero(magnitude);
    significand_ = magnitude << zeros;
    signAndExponent_ = static_cast<std::uint16_t>(signAndExponent_ | (kBias + 63 - zeros));
  }

  std::uint16_t signAndExponent_ = 0;
  std::uint64_t significand_ = 0;
};

// Declared here too, so that Log(2) finds them: a friend alone is found only through an
// argument that already is an Extended.
Extended Abs(Extended x);
Extended Trunc(Extended x);
Extended Sqrt(Extended x);
Extended Log(Extended x);
Extended Exp(Extended x);
Extended Scale(Extended x, int n);

}  // namespace tessora
