// The quick conversions against the general ones they stand in for: wherever a quick one
// answers, its answer must be the same to the bit.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/decimaltext.h"
#include "core/numbertext.h"
#include "tests/core/extendedbits.h"

namespace tessora::detail {
namespace {

using testing::Bits;
using testing::Neighbour;

// Compares the stored bits because == would treat 0 and -0 as equal and hide a lost sign.
bool SameBits(Extended a, Extended b) {
  return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

// Compares the two ways for one text; returns whether the quick way answered.
bool ExpectSameReal(const std::string& text) {
  const auto decimal = ParseDecimalText(text);
  // A text that does not parse is a mistake in the test data, so it is reported as a failure and
  // not as a declined conversion.
  if (!decimal) {
    ADD_FAILURE() << "not a number: " << text;
    return false;
  }
  const auto quick = ShortDecimalToReal(*decimal);
  const auto general = LongDecimalToReal(*decimal);
  // The plain reading answers for a subset of what the short conversion does.
  if (const auto plain = PlainDecimalToReal(text)) {
    // Where the plain reading answers, the short conversion must answer too, and the general
    // result has to match the plain one bit for bit.
    EXPECT_TRUE(quick.has_value()) << text;
    EXPECT_TRUE(general && SameBits(*plain, *general)) << text;
  }
  // Declining is allowed here; each caller decides from the return value whether an answer was
  // due.
  if (!quick) return false;
  EXPECT_TRUE(general.has_value()) << text;
  if (general) {
    EXPECT_TRUE(SameBits(*quick, *general)) << text;
  }
  return true;
}

TEST(ShortDecimalToReal, EdgeTextsGiveTheCorrectlyRoundedValue) {
  // The limits apply to significant digits, so padding zeros do not count:
  // 1234567890123456789000000 has 25 digits but is a 19-digit number times 10^6. The values around
  // 9223372036854775808 lie at 2^63, where the top bit of a 64-bit significand comes into use.
  // 10^27 is the last power of ten such a significand holds exactly, as 5^27 is about 7.45e18
  // while 5^28 exceeds 2^64.
  const std::vector<std::string> answered = {"0.1",
                                             "0.3",
                                             "1.5",
                                             "-2.75",
                                             "1000.25",
                                             "3.14159265358979",
                                             "9999999999999999999",
                                             "9223372036854775807",
                                             "9223372036854775808",
                                             "9223372036854775809",
                                             "4294967297",
                                             "1e27",
                                             "1e-27",
                                             "9999999999999999999e27",
                                             "9999999999999999999e-27",
                                             "0.000000000000000000000000001",
                                             "1234567890123456789e-19",
                                             "0.1234567890123456789e-8",
                                             "-0.000000009223372036854775807",
                                             "123456789.123456789",
                                             "00000.5000000",
                                             " +7.25e+3 ",
                                             "1.1E-5",
                                             "2.2250738585072014e-8",
                                             "5.",
                                             ".5",
                                             "-0",
                                             "+0.000",
                                             "000000000000000000000000000000001.5",
                                             "1234567890123456789000000"};
  for (const std::string& text : answered) EXPECT_TRUE(ExpectSameReal(text)) << text;
  // Beyond 19 digits or 10^27 only the general way answers.
  for (const char* text :
       {"18446744073709551616", "1e28", "1e-28", "12345678901234567890.5", "0.1e-27", "1e4932"}) {
    // 0.1e-27 is here because it equals 1e-28, one power past the limit, although its written
    // exponent is still within it.
    EXPECT_FALSE(ExpectSameReal(text)) << text;
  }
}

TEST(ShortDecimalToReal, RandomTextsMatchTheGeneralConversion) {
  // The fixed seed repeats the same texts on each run. The draws use the remainder directly
  // because the standard fixes this generator's output but not that of its distributions.
  std::mt19937_64 generator(20261216);
  int answered = 0;
  constexpr int kTexts = 200000;
  for (int k = 0; k < kTexts; ++k) {
    const int count = 1 + static_cast<int>(generator() % 19);
    std::string digits(static_cast<std::size_t>(count), '0');
    for (char& ch : digits) ch = static_cast<char>('0' + generator() % 10);
    // The point may fall before the first digit or after the last, so forms like ".5" and "5."
    // occur too. Digits "123" with point 1 give "1.23".
    const int point = static_cast<int>(generator() % (static_cast<unsigned>(count) + 1));
    std::string text(generator() % 2 ? "-" : "");
    text.append(digits, 0, static_cast<std::size_t>(point));
    text.push_back('.');
    text.append(digits, static_cast<std::size_t>(point));
    if (generator() % 2) {
      text.push_back('e');
      // Exponents run from -30 to 30, and the digits after the point lower them further, so some
      // texts fall outside the quick range on purpose.
      text.append(std::to_string(static_cast<int>(generator() % 61) - 30));
    }
    if (ExpectSameReal(text)) ++answered;
    // Stops at the first mismatch, since the same fault would probably repeat for thousands of
    // texts.
    if (HasFailure()) break;
  }
  // Most of them are within the quick way's reach; it must not quietly give up on them.
  EXPECT_GT(answered, kTexts * 3 / 4);
}

struct Digits {
  std::string digits;
  int exponent10 = 0;
  // Set only by ExactDigits; results from PrintedDigits leave it false, so it is not part of the
  // comparison.
  bool exact = false;
};

Digits ExactDigits(Extended value) {
  char digits[18];
  Digits result;
  result.exact = EighteenDigitsExact(value, digits, result.exponent10);
  // The buffer has no terminating zero, so the length has to be given.
  result.digits.assign(digits, 18);
  return result;
}

Digits PrintedDigits(Extended value) {
  char digits[18];
  Digits result;
  EighteenDigitsPrinted(value, digits, result.exponent10);
  result.digits.assign(digits, 18);
  return result;
}

// Returns whether the exact way answered.
bool ExpectSameDigits(Extended value) {
  const Digits exact = ExactDigits(value);
  // The digits are compared only when the exact way has answered; a decline is passed on to the
  // caller.
  if (!exact.exact) return false;
  const Digits printed = PrintedDigits(value);
  EXPECT_EQ(exact.digits, printed.digits) << value.ToDouble();
  // The exponent is compared as well, because rounding 99...95 up gives 10...0, and then the
  // digits alone would not show a missed carry into the next power of ten.
  EXPECT_EQ(exact.exponent10, printed.exponent10) << value.ToDouble();
  return true;
}

TEST(EighteenDigitsExact, EdgeValuesMatchThePrinter) {
  std::vector<Extended> values = {Bits(0x3fb9, 0xe2ac7078af47b9e6),
                                  Bits(0x3fbc, 0xbce5086492111aeb),
                                  Bits(0x3fbf, 0xec1e4a7db69561a5),
                                  Bits(0x3ff5, 0x83126e978d4fdf3b),
                                  Bits(0x3ff8, 0xa2339c0ebedfa440),
                                  Bits(0x3ff8, 0xa3d70a3d70a3d70a),
                                  Bits(0x3ffb, 0xcccccccccccccccd),
                                  0.5,
                                  1,
                                  Bits(0x3ffd, 0xaaaaaaaaaaaaaaab),
                                  Bits(0x3ffe, 0xaaaaaaaaaaaaaaab),
                                  Bits(0x3fff, 0xb504f333f9de6484),
                                  1e15,
                                  999999999999999.5,
                                  100000000000000000.0,
                                  1000000000000000000.0,
                                  10000000000000000000.0,
                                  Bits(0x4079, 0xf0bdc21abb48db20),
                                  Bits(0x407d, 0x96769950b50d88f4),
                                  Bits(0x403a, 0xde0b6b3a763ffff0),
                                  Bits(0x3ffb, 0xcccccccccccccccb),
                                  Bits(0x402d, 0xe0910c1bbef33333),
                                  Bits(0x3ffb, 0xfcd6e9ba37b0513c),
                                  Bits(0x3ffe, 0xffffffffffffff48)};
  // Loops over a copy, because push_back on the vector being walked could reallocate it and
  // invalidate the iterators.
  for (const Extended base : std::vector<Extended>(values)) {
    values.push_back(Neighbour(base, false));
    values.push_back(Neighbour(base, true));
  }
  // Integers with a nineteenth digit of 5 are ties at the eighteenth: they go to even.
  for (const std::uint64_t whole :
       {1000000000000000005u, 1000000000000000015u, 9999999999999999995u, 1234567890123456785u,
        1234567890123456795u, 18446744073709551615u}) {
    // 1000000000000000005 keeps its even eighteenth digit 0, while 1000000000000000015 rounds from
    // 1 up to 2. 9999999999999999995 carries through all its nines to 10^19. The last number is
    // 2^64 - 1, the largest integer that fills a 64-bit significand.
    values.push_back(Extended(whole));
  }
  for (const Extended value : values) {
    EXPECT_TRUE(ExpectSameDigits(value)) << value.ToDouble();
  }
  // Outside the range it handles, the exact way declines.
  for (const Extended value :
       {Bits(0x3fb5, 0xf1c90080baf72cb1), Bits(0x3f9b, 0xa2425ff75e14fc32),
        Bits(0x4080, 0xbc143fa4e250eb31), Bits(0x7ffe, 0xffffffffffffffff),
        Bits(0x0000, 0x0000000000000001), Bits(0x0001, 0x8000000000000000)}) {
    // Among these are the largest finite value and the smallest subnormal and normal ones, so the
    // extremes of the format must be left to the printer.
    EXPECT_FALSE(ExactDigits(value).exact) << value.ToDouble();
  }
}

TEST(EighteenDigitsExact, RandomValuesMatchThePrinter) {
  std::mt19937_64 generator(1216);
  int answered = 0;
  constexpr int kValues = 200000;
  for (int k = 0; k < kValues; ++k) {
    Extended value;
    if (k % 2 == 0) {
      // Any significand, from about 1e-23 to 1e39.
      const std::uint64_t significand = generator() | (std::uint64_t{1} << 63);
      // Gives exponents from -76 to 129. The significand has its top bit set, so subtracting 63
      // below puts the value between 2^exponent and twice that.
      const int exponent = static_cast<int>(generator() % 206) - 76;
      value = Scale(Extended(significand), exponent - 63);
    } else {
      // Short binary fractions, whose decimal expansions end early and often in a tie.
      const std::uint64_t numerator = 1 + generator() % (std::uint64_t{1} << 40);
      // The numerator runs from 1 to 2^40 and is divided by up to 2^99.
      value = Scale(Extended(numerator), -static_cast<int>(generator() % 100));
    }
    if (ExpectSameDigits(value)) ++answered;
    if (HasFailure()) break;
  }
  // The floor is only half because both kinds of value can be too small for the exact way, but it
  // still catches one that declines too often.
  EXPECT_GT(answered, kValues / 2);
}

TEST(RealToText, WholeRoundTripThroughTheQuickPaths) {
  // Texts as the fills and tables write them come back unchanged.
  std::mt19937_64 generator(7);
  // The last digit is drawn from 1 to 9, never 0, because a trailing zero is not written back:
  // "5.0" would return as "5".
  for (int k = 0; k < 20000; ++k) {
    const std::string text =
        std::to_string(generator() % 1000000) + "." + std::to_string(1 + generator() % 9);
    EXPECT_EQ(RealToText(TextToReal(text)), text);
  }
}

}  // namespace
}  // namespace tessora::detail
