/*
 * Decodes GB18030 or UTF-16 bytes into a UTF-8 string in one forward pass. Each decoder works out
 * a code point and hands it to the shared UTF-8 writer; runs of ASCII in GB18030 text skip that
 * step and are copied whole. Two-byte codes go through a direct table, four-byte codes through a
 * linear index and a list of runs. The first malformed, unassigned or cut-off sequence ends the
 * decoding with nothing, so no partial text comes back.
 */
#include "core/gb18030.h"

#include <algorithm>
#include <cstdint>

#include "core/gb18030_table.h"

namespace tessora {

// The leading byte tells the length and each further byte carries six bits: U+4E2D becomes E4 B8
// AD.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

namespace {


// The code point of a four-byte code's linear index, or 0 where none is assigned.
char32_t FourByteCode(std::uint32_t index) {
  constexpr std::uint32_t kSupplementary = 189000;  // 90 30 81 30 is U+10000
  if (index >= kSupplementary) {
    const std::uint32_t offset = index - kSupplementary;
    return offset < 0x100000 ? 0x10000 + offset : 0;
  }
  const detail::GbRun* const begin = detail::kGbFourByteRuns;
  const detail::GbRun* const end = begin + detail::kGbFourByteRunCount;
  // The runs must be sorted by index: the search finds the first run that starts after the index,
  // so only the one before it can hold the code. An index in a gap between runs fails the length
  // test and gives 0.
  const detail::GbRun* run = std::upper_bound(
      begin, end, index, [](std::uint32_t i, const detail::GbRun& r) { return i < r.index; });
  if (run == begin) return 0;
  --run;
  return index - run->index < run->length ? run->code + (index - run->index) : 0;
}

}  // namespace

std::optional<std::string> Gb18030ToUtf8(std::string_view bytes) {
  std::string out;
  // No code takes more bytes in UTF-8 than half as many again as in GB18030; pages reserved
  // and never written cost no memory.
  out.reserve(bytes.size() + bytes.size() / 2);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    if (*p < 0x80) {
      const auto* run = p;
      while (run < end && *run < 0x80) ++run;
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
      p = run;
      continue;
    }
    const unsigned lead = *p;
    if (lead == 0x80 || lead == 0xFF || end - p < 2) return std::nullopt;
    const unsigned second = p[1];
    if (second >= 0x30 && second <= 0x39) {
      if (end - p < 4 || p[2] < 0x81 || p[2] > 0xFE || p[3] < 0x30 || p[3] > 0x39) {
        return std::nullopt;
      }
      // A mixed-radix number whose bytes have 126, 10, 126 and 10 values: 81 30 81 31 gives 1, and
      // 81 30 82 30 gives 10.
      const std::uint32_t index = (((lead - 0x81) * 10 + (second - 0x30)) * 126 + (p[2] - 0x81)) * 10 +
                                  (p[3] - 0x30);
      const char32_t code = FourByteCode(index);
      if (code == 0) return std::nullopt;
      AppendUtf8(out, code);
      p += 4;
      continue;
    }
    if (second < 0x40 || second == 0x7F || second == 0xFF) return std::nullopt;
    // Trail 0x7F has no place in the table, so later trails move down by one: 0x7E is at 62 and
    // 0x80 at 63.
    const int at = static_cast<int>(lead - 0x81) * detail::kGbTrails +
                   static_cast<int>(second < 0x7F ? second - 0x40 : second - 0x41);
    char32_t code = detail::kGbTwoByte[at];
    if (code == 0) return std::nullopt;
    // 0xFFFF marks a code point kept in the wide list, whose entries have room for values above 16
    // bits.
    if (code == 0xFFFF) {
      const detail::GbWide* const wide = detail::kGbTwoByteWide;
      const detail::GbWide* const wideEnd = wide + detail::kGbTwoByteWideCount;
      const detail::GbWide* hit =
          std::find_if(wide, wideEnd, [at](const detail::GbWide& w) { return w.at == at; });
      if (hit == wideEnd) return std::nullopt;
      code = hit->code;
    }
    AppendUtf8(out, code);
    p += 2;
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  const auto unit = [&](std::size_t i) -> char32_t {
    const unsigned char a = p[2 * i], b = p[2 * i + 1];
    return littleEndian ? char32_t(a | (b << 8)) : char32_t(b | (a << 8));
  };
  for (std::size_t i = 0; i < units; ++i) {
    char32_t code = unit(i);
    if (code >= 0xD800 && code <= 0xDFFF) {
      if (code > 0xDBFF || i + 1 == units) return std::nullopt;
      const char32_t low = unit(i + 1);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
      // step of i then passes the low half.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace tessora
