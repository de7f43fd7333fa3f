#pragma once
// The processor's own 80-bit extended type, for the targets that hold the core's arithmetic
// against it. Only x86 has it, and so only x86 builds these targets.

#include <cstdint>
#include <cstring>
#include <limits>

#include "core/extended.h"

namespace tessora::fuzz {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the fuzz targets compare with the x87 extended type");

inline long double ToNative(Extended x) {
  long double value = 0;
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signAndExponent = x.SignAndExponent();
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent, 2);
  return value;
}

inline Extended FromNative(long double value) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &value, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return Extended::FromBits(signAndExponent, significand);
}

// Two results agree when their bits do; any two not-a-numbers agree, the core never shows one.
inline bool SameResult(Extended ours, long double native) {
  const Extended theirs = FromNative(native);
  if (ours.IsNaN() || theirs.IsNaN()) return ours.IsNaN() && theirs.IsNaN();
  return ours.SignAndExponent() == theirs.SignAndExponent() &&
         ours.Significand() == theirs.Significand();
}

// A canonical 80-bit pattern from 10 bytes: the leading bit set exactly above the subnormals.
inline Extended Canonical(const std::uint8_t* bytes) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  constexpr std::uint64_t kLeading = std::uint64_t{1} << 63;
  significand = (signAndExponent & 0x7fff) == 0 ? significand & ~kLeading : significand | kLeading;
  return Extended::FromBits(signAndExponent, significand);
}

}  // namespace tessora::fuzz
