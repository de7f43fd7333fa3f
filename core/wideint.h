#pragma once
// The one place that knows what the compiler offers for wide integers. The extended type is built
// on these few operations; with a native 128-bit integer they are single instructions, without
// one the portable versions below give the same answers.

#include <bit>
#include <cstdint>

namespace tessora::detail {

#if defined(__SIZEOF_INT128__)
#define TESSORA_HAVE_INT128 1
// NOLINTNEXTLINE(modernize-use-using): __extension__ quiets -Wpedantic only on a typedef.
__extension__ typedef unsigned __int128 NativeUint128;
#else
#define TESSORA_HAVE_INT128 0
#endif

// An unsigned 128-bit value as two halves.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

// The full product a × b.
constexpr Wide PortableMultiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  return Wide{p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
              (middle << 32) | (p00 & 0xffffffffu)};
}

// (high × 2^64 + low) / divisor for high < divisor, so the quotient fits 64 bits; the
// remainder goes to *remainder. Two steps of schoolbook division on 32-bit digits after
// normalising the divisor (Knuth's algorithm D as Hacker's Delight writes it).
constexpr std::uint64_t PortableDivide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                       std::uint64_t* remainder) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(divisor);
  divisor <<= shift;
  const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xffffffffu;
  const std::uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
  const std::uint64_t bottom = low << shift;
  const std::uint64_t n1 = bottom >> 32, n0 = bottom & 0xffffffffu;

  std::uint64_t q1 = top / d1, r = top - q1 * d1;
  while (q1 >= kBase || q1 * d0 > ((r << 32) | n1)) {
    --q1;
    r += d1;
    if (r >= kBase) break;
  }
  const std::uint64_t mid = (top << 32) + n1 - q1 * divisor;
  std::uint64_t q0 = mid / d1;
  r = mid - q0 * d1;
  while (q0 >= kBase || q0 * d0 > ((r << 32) | n0)) {
    --q0;
    r += d1;
    if (r >= kBase) break;
  }
  if (remainder != nullptr) *remainder = ((mid << 32) + n0 - q0 * divisor) >> shift;
  return (q1 << 32) | q0;
}

inline Wide Multiply(std::uint64_t a, std::uint64_t b) {
#if TESSORA_HAVE_INT128
  const NativeUint128 product = NativeUint128{a} * b;
  return Wide{static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return PortableMultiply(a, b);
#endif
}

inline std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                            std::uint64_t* remainder) {
#if TESSORA_HAVE_INT128
  const NativeUint128 dividend = (NativeUint128{high} << 64) | low;
  const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
  // The remainder is below the divisor, so its low 64 bits are all of it: no second division.
  *remainder = low - quotient * divisor;
  return quotient;
#else
  return PortableDivide(high, low, divisor, remainder);
#endif
}

}  // namespace tessora::detail
