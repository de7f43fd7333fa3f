#pragma once
// What every target checks: a violated invariant aborts, which libFuzzer reports with the input.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tessora::fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "invariant broken: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline void Require(bool ok, const char* what, std::string_view detail) {
  if (!ok) Fail(what, detail);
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
