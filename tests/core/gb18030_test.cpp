#include "core/gb18030.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#if defined(__linux__) && __has_include(<iconv.h>)
#include <iconv.h>
#define TESSORA_TEST_HAS_GLIBC_ICONV 1
#endif

namespace tessora {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

// The four bytes of a four-byte code by its linear index.
std::string FourByte(std::uint32_t index) {
  const int b4 = 0x30 + static_cast<int>(index % 10);
  index /= 10;
  const int b3 = 0x81 + static_cast<int>(index % 126);
  index /= 126;
  const int b2 = 0x30 + static_cast<int>(index % 10);
  index /= 10;
  return Bytes({0x81 + static_cast<int>(index), b2, b3, b4});
}

TEST(Gb18030, TextsSpreadsheetsWrite) {
  const struct {
    std::string bytes, utf8;
  } cases[] = {
      {"3,4\r\n", "3,4\r\n"},
      {Bytes({0xB9, 0xB4, ',', 0xB9, 0xC9, ',', 0xCF, 0xD2}), "勾,股,弦"},
      {Bytes({0xA1, 0xA3}), "。"},                      // the ideographic full stop
      {Bytes({0xA3, 0xB0, 0xA3, 0xAE}), "０．"},         // full-width digit and point
      {Bytes({0x81, 0x30, 0x81, 0x30}), "\u0080"},       // the first four-byte code
      {Bytes({0x84, 0x31, 0xA4, 0x39}), "\uFFFF"},       // the last one of the basic plane
      {Bytes({0x90, 0x30, 0x81, 0x30}), "\U00010000"},  // the first beyond it
      {Bytes({0xE3, 0x32, 0x9A, 0x35}), "\U0010FFFF"},  // the last of all
      {Bytes({0xFE, 0x51}), "\U00020087"},               // a two-byte code beyond the plane
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Gb18030ToUtf8(c.bytes), std::optional<std::string>(c.utf8)) << c.utf8;
  }
}

TEST(Gb18030, ByteSequencesThatAreNoCode) {
  const std::string cases[] = {
      Bytes({0x80}),                    // no lead byte
      Bytes({0xFF, 0xA1}),              // nor this
      Bytes({'3', 0xB9}),               // cut off after the lead byte
      Bytes({0xB9, 0x7F}),              // DEL is no trail byte
      Bytes({0xB9, 0x20}),              // nor a space
      Bytes({0x81, 0x30, 0x81}),        // a four-byte code cut off
      Bytes({0x81, 0x30, 0x20, 0x30}),  // with a wrong third byte
      Bytes({0x81, 0x30, 0x81, 0x41}),  // with a wrong fourth byte
      Bytes({0x84, 0x31, 0xA5, 0x30}),  // past the basic plane's codes
      Bytes({0xE3, 0x32, 0x9A, 0x36}),  // past U+10FFFF
      Bytes({0xFE, 0x39, 0xFE, 0x39}),  // the last four-byte pattern
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(Gb18030ToUtf8(bytes), std::nullopt) << testing::PrintToString(bytes);
  }
}

TEST(Gb18030, Utf16InBothByteOrders) {
  const std::u16string text = u"勾\t股\r\n3\U0001F600";
  std::string little, big;
  for (const char16_t unit : text) {
    little += static_cast<char>(unit & 0xFF);
    little += static_cast<char>(unit >> 8);
    big += static_cast<char>(unit >> 8);
    big += static_cast<char>(unit & 0xFF);
  }
  EXPECT_EQ(Utf16ToUtf8(little, true), std::optional<std::string>("勾\t股\r\n3\U0001F600"));
  EXPECT_EQ(Utf16ToUtf8(big, false), std::optional<std::string>("勾\t股\r\n3\U0001F600"));
  const std::string bad[] = {
      Bytes({'3', 0, '4'}),           // odd length
      Bytes({0x3D, 0xD8}),            // a high surrogate at the end
      Bytes({0x3D, 0xD8, '3', 0}),    // one without its low partner
      Bytes({0x00, 0xDE, '3', 0}),    // a low surrogate alone
  };
  for (const std::string& bytes : bad) {
    EXPECT_EQ(Utf16ToUtf8(bytes, true), std::nullopt) << testing::PrintToString(bytes);
  }
}

#ifdef TESSORA_TEST_HAS_GLIBC_ICONV
// What glibc's iconv makes of one code, or nothing when it refuses it.
class Iconv {
 public:
  Iconv() : handle_(iconv_open("UTF-8", "GB18030")) {}
  ~Iconv() { iconv_close(handle_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  std::optional<std::string> operator()(const std::string& bytes) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size(), outLeft = sizeof out;
    char* at = out;
    if (iconv(handle_, &in, &inLeft, &at, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
      return std::nullopt;
    }
    return std::string(out, sizeof out - outLeft);
  }

 private:
  iconv_t handle_;
};
#endif

TEST(Gb18030, EveryCodeDecodesAsGlibcDoes) {
#ifndef TESSORA_TEST_HAS_GLIBC_ICONV
  GTEST_SKIP() << "the reference is the GNU C library's iconv, which this system does not have";
#else
  Iconv reference;
  std::int64_t differences = 0;
  const auto compare = [&](const std::string& bytes) {
    const std::optional<std::string> ours = Gb18030ToUtf8(bytes), theirs = reference(bytes);
    if (ours != theirs && ++differences <= 10) {
      ADD_FAILURE() << testing::PrintToString(bytes) << ": " << testing::PrintToString(ours)
                    << " instead of " << testing::PrintToString(theirs);
    }
  };
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      if (trail < 0x30 || trail > 0x39) compare(Bytes({lead, trail}));
    }
  }
  // Every four-byte pattern from 81 30 81 30 to FE 39 FE 39: the basic plane, the gap after
  // it, the supplementary planes and the patterns past them.
  const std::uint32_t patterns = 126 * 10 * 126 * 10;
  for (std::uint32_t index = 0; index < patterns; ++index) compare(FourByte(index));
  EXPECT_EQ(differences, 0);
#endif
}

}  // namespace
}  // namespace tessora
