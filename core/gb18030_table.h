#pragma once
// The generated tables of core/gb18030.cpp (scripts/gen-gb18030 writes gb18030_table.cpp).

#include <cstdint>

namespace tessora::detail {

struct GbWide {
  std::uint16_t at;
  char32_t code;
};
struct GbRun {
  std::uint32_t index;
  char32_t code;
  std::uint32_t length;
};

inline constexpr int kGbLeads = 126;   // 0x81 ... 0xFE
inline constexpr int kGbTrails = 190;  // 0x40 ... 0x7E, 0x80 ... 0xFE
extern const std::uint16_t kGbTwoByte[kGbLeads * kGbTrails];
extern const GbWide kGbTwoByteWide[];
extern const int kGbTwoByteWideCount;
extern const GbRun kGbFourByteRuns[];
extern const int kGbFourByteRunCount;

}  // namespace tessora::detail
