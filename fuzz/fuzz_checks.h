#pragma once
// What every target checks: a violated invariant aborts, which libFuzzer reports with the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tessora::fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "invariant broken: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline void Require(bool ok, const char* what, std::string_view detail) {
  if (!ok) Fail(what, detail);
}

// The texts of the bytes, separated by newlines. With a limit, there are exactly that many:
// the last takes the rest of the bytes, newlines and all, and missing ones are empty.
inline std::vector<std::string> SplitLines(const std::uint8_t* data, std::size_t size,
                                           std::size_t limit = 0) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' && (limit == 0 || lines.size() < limit)) {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  if (limit > 0) lines.resize(limit);
  return lines;
}

// A text of one control byte stands for one of the known texts (or for the empty text), so the
// fuzzer reaches them at once; any other text is taken as it is.
inline std::string Pick(const std::string& text, const std::vector<std::string>& known) {
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x20 && !known.empty()) {
    const std::size_t i = static_cast<unsigned char>(text[0]) % (known.size() + 1);
    return i < known.size() ? known[i] : std::string();
  }
  return text;
}

// What what() can show of a message: a text with a NUL character ends there.
inline std::string CString(const std::string& text) { return text.substr(0, text.find('\0')); }

// A number text never spells an infinity or a not-a-number, in any case.
inline bool SpellsNonFinite(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    std::string lower;
    for (std::size_t k = i; k < i + 3; ++k) lower.push_back(static_cast<char>(text[k] | 0x20));
    if (lower == "inf" || lower == "nan") return true;
  }
  return false;
}

}  // namespace tessora::fuzz
