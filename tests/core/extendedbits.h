#pragma once
// Test values written as 80-bit patterns, so an expectation means the same on every processor.

#include <cstdint>

#include "core/extended.h"

namespace tessora::testing {

// Sign and biased exponent, then the 64-bit significand with its explicit leading bit.
inline Extended Bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return Extended::FromBits(signAndExponent, significand);
}

// The neighbour of a positive normal value one unit in the last place towards zero or away.
inline Extended Neighbour(Extended x, bool up) {
  std::uint16_t exponent = x.SignAndExponent();
  std::uint64_t significand = x.Significand();
  if (up) {
    if (++significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  } else if (significand-- == std::uint64_t{1} << 63 && exponent > 1) {
    significand |= std::uint64_t{1} << 63;
    --exponent;
  }
  return Extended::FromBits(exponent, significand);
}

}  // namespace tessora::testing
