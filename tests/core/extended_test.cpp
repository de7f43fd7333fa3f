// The extended type's arithmetic on the cases where a soft implementation goes wrong: ties,
// carries out of the significand, the subnormals and both ends of the range. The expected
// values are 80-bit patterns, the same on every processor.
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/wideint.h"
#include "tests/core/extendedbits.h"

namespace tessora {
namespace {

using testing::Bits;

const Extended kOne = 1;
// An exponent field of 0 has the same scale as a field of 1, so this single low bit is worth
// 2^-16445, and kMinNormal is 2^63 of these units, 2^-16382.
const Extended kTrueMin = Bits(0x0000, 0x0000000000000001);
const Extended kMinNormal = Bits(0x0001, 0x8000000000000000);
const Extended kMax = Bits(0x7ffe, 0xffffffffffffffff);
const Extended kInfinity = Bits(0x7fff, 0x8000000000000000);
// The bits of a third repeat as 1010…, and the part cut off after 64 bits is more than half a
// unit, so the last digit rounds up from a to b.
const Extended kThird = Bits(0x3ffd, 0xaaaaaaaaaaaaaaab);

// Gives sign and exponent, a colon and the significand in fixed-width hex, so that a failed
// comparison prints the pattern itself. The cast matches %llx on platforms where the 64-bit type
// is unsigned long.
std::string Hex(Extended x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04x:%016llx", x.SignAndExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return buffer;
}

// Same bits, or both not-a-number.
void ExpectSame(Extended actual, Extended expected) {
  // Patterns are compared instead of values because == takes 0.0 and -0.0 as equal, which would
  // hide a wrong sign of zero. Not-a-number takes its own branch, where any sign and payload will
  // do.
  if (expected.IsNaN()) {
    EXPECT_TRUE(actual.IsNaN()) << Hex(actual);
  } else {
    EXPECT_EQ(Hex(actual), Hex(expected));
  }
}

struct Case {
  const char* name;
  // Held as a function so that the arithmetic runs inside the loop, under the SCOPED_TRACE that
  // names the case, and not while the table is being built.
  std::function<Extended()> compute;
  Extended expected;
};

// With 64 significand bits the step above one is 2^-63, so adding 2^-64 is an exact tie. Below one
// the step is 2^-64, so there the tie is at 2^-65. Scale(3, -65) is three quarters of the upper
// step and must round up.
TEST(Extended, RoundsEachOperationOnceToNearestEven) {
  // The sticky-bit case subtracts 2^-65 + 2^-128 from one. The first part alone would be a tie and
  // round back to one; the tiny second part puts the result below the tie, so 1 - 2^-64 is due. An
  // implementation that drops the bits shifted out while aligning the operands fails here.
  const std::vector<Case> cases = {
      {"one third", [] { return kOne / 3; }, kThird},
      {"a third squared", [] { return kThird * kThird; }, Bits(0x3ffb, 0xe38e38e38e38e38f)},
      {"a rounded third times three", [] { return kThird * 3; }, kOne},
      {"half an ulp above one ties down to even", [] { return kOne + Scale(kOne, -64); }, kOne},
      {"above half an ulp rounds up", [] { return kOne + Scale(Extended(3), -65); },
       Bits(0x3fff, 0x8000000000000001)},
      {"half an ulp above an odd one ties up to even",
       [] { return (kOne + Scale(kOne, -63)) + Scale(kOne, -64); },
       Bits(0x3fff, 0x8000000000000002)},
      {"half an ulp below one ties up to one", [] { return kOne - Scale(kOne, -65); }, kOne},
      {"a carry out of the significand",
       [] { return Bits(0x3fff, 0xffffffffffffffff) + Scale(kOne, -64); },
       Bits(0x4000, 0x8000000000000000)},
      {"far apart: a sticky bit below the tie decides",
       [] { return kOne - Bits(0x3fbe, 0x8000000000000001); }, Bits(0x3ffe, 0xffffffffffffffff)},
      {"far apart: the smaller one is lost", [] { return kOne - Scale(kOne, -200); }, kOne},
      {"exact cancellation is +0", [] { return kThird - kThird; }, Extended(0.0)},
      {"-0 + -0 is -0", [] { return Extended(-0.0) + Extended(-0.0); }, Extended(-0.0)},
      {"the largest 64-bit integer",
       [] { return Extended(std::numeric_limits<std::uint64_t>::max()); },
       Bits(0x403e, 0xffffffffffffffff)},
      {"the smallest 64-bit integer",
       [] { return Extended(std::numeric_limits<std::int64_t>::min()); },
       Bits(0xc03e, 0x8000000000000000)},
      {"a double widens exactly", [] { return Extended(kThird.ToDouble()); },
       Bits(0x3ffd, 0xaaaaaaaaaaaaa800)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSame(c.compute(), c.expected);
  }
}

// Below the least normal value the step stays at 2^-16445, so precision shrinks and results round
// in whole units of kTrueMin: 1.5 units tie to 2, and 2.5 units tie to 2 as well, the even
// neighbour each time.
TEST(Extended, KeepsSubnormalsAndOverflowsAtTheRangeEnds) {
  // The root of the largest value is 2^8192 × (1 - 2^-65 - about 2^-131). That is just under the
  // tie between 1 - 2^-64 and 1, so the significand stays all ones; a root that loses the last
  // term would round up to a power of two.
  const std::vector<Case> cases = {
      {"least normal less least subnormal", [] { return kMinNormal - kTrueMin; },
       Bits(0x0000, 0x7fffffffffffffff)},
      {"least normal halved", [] { return kMinNormal / 2; }, Bits(0x0000, 0x4000000000000000)},
      {"least normal over three", [] { return kMinNormal / 3; }, Bits(0x0000, 0x2aaaaaaaaaaaaaab)},
      {"half the least subnormal ties to zero", [] { return kTrueMin * 0.5; }, Extended(0.0)},
      {"one and a half least subnormals tie to two", [] { return kTrueMin * 1.5; },
       Bits(0x0000, 0x0000000000000002)},
      {"two and a half least subnormals tie to two", [] { return kTrueMin * 2.5; },
       Bits(0x0000, 0x0000000000000002)},
      {"a subnormal sum rounds up into the normals",
       [] { return Bits(0x0000, 0x7fffffffffffffff) + kTrueMin; }, kMinNormal},
      {"the root of the least subnormal", [] { return Sqrt(kTrueMin); },
       Bits(0x1fe0, 0xb504f333f9de6484)},
      {"the root of the largest", [] { return Sqrt(kMax); }, Bits(0x5ffe, 0xffffffffffffffff)},
      {"the largest twice overflows", [] { return kMax + kMax; }, kInfinity},
      {"halves of the largest add back to it", [] { return kMax * 0.5 + kMax * 0.5; }, kMax},
      {"a product beyond the range", [] { return kMax * 1.5; }, kInfinity},
      {"a quotient beyond the range", [] { return kMax / 0.5; }, kInfinity},
      {"a quotient below the subnormals", [] { return kTrueMin / 3; }, Extended(0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSame(c.compute(), c.expected);
  }
}

// Invalid operations return a value here and throw nothing; the throwing wrappers are tested in
// numbertext_test.cpp.
TEST(Extended, InvalidOperationsGiveNotANumberAndDivisionByZeroAnInfinity) {
  const Extended zero = 0;
  EXPECT_TRUE((kInfinity - kInfinity).IsNaN());
  EXPECT_TRUE((zero * kInfinity).IsNaN());
  EXPECT_TRUE((zero / zero).IsNaN());
  EXPECT_TRUE((kInfinity / kInfinity).IsNaN());
  EXPECT_TRUE(Sqrt(Extended(-1)).IsNaN());
  EXPECT_TRUE(Log(Extended(-1)).IsNaN());
  ExpectSame(kOne / zero, kInfinity);
  // The divisor is +0, so the infinity takes its sign from the dividend.
  ExpectSame(-kOne / zero, -kInfinity);
  ExpectSame(Log(zero), -kInfinity);
  // The root of -0 is -0 under IEEE 754, so the check for negative operands must let it through.
  ExpectSame(Sqrt(Extended(-0.0)), Extended(-0.0));
  // Not-a-number is unordered: no comparison holds but "not equal".
  const Extended nan = Extended::NaN();
  EXPECT_FALSE(nan == nan);
  // One condition for the four ordered comparisons: if a single one holds, the expectation fails.
  EXPECT_FALSE(nan < kOne || nan > kOne || nan <= kOne || nan >= kOne);
  EXPECT_TRUE(Extended(0.0) == Extended(-0.0));
  // For negative values the order of the magnitudes is reversed, which a comparison of raw
  // patterns would get wrong.
  EXPECT_TRUE(-kMax < -kOne && -kOne < -kTrueMin && -kTrueMin < Extended(-0.0));
  EXPECT_TRUE(kTrueMin < kMinNormal && kMinNormal < kOne && kMax < kInfinity);
}

TEST(Extended, NarrowsToDoubleToNearestEven) {
  struct Row {
    const char* name;
    Extended value;
    double expected;
  };
  // DBL_MAX is 0xfffffffffffff800 × 2^960, and the next step would be 2^1024. The tie between them
  // is 0xfffffffffffffc00 × 2^960: it goes to the even side, which is infinity, while the pattern
  // one lower still narrows to DBL_MAX. At the other end the least double is 2^-1074, so 2^-1075
  // ties to zero and 3 × 2^-1076 rounds up.
  const std::vector<Row> rows = {
      {"a third", kThird, 1.0 / 3.0},
      {"half the least double subnormal ties to zero", Scale(kOne, -1075), 0.0},
      {"three quarters of it rounds up", Scale(Extended(3), -1076), 4.9406564584124654e-324},
      {"just below the least normal rounds to it", Scale(Extended(0xffffffffffffffffu), -1086),
       DBL_MIN},
      {"just below the tie above the largest",
       Scale(Extended(std::uint64_t{0xfffffffffffffbff}), 960), DBL_MAX},
      {"the tie above the largest overflows",
       Scale(Extended(std::uint64_t{0xfffffffffffffc00}), 960),
       std::numeric_limits<double>::infinity()},
      {"beyond the double range", kMax, std::numeric_limits<double>::infinity()},
      {"below the double range", kMinNormal, 0.0},
      {"negative", -kThird, -1.0 / 3.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.value.ToDouble(), row.expected);
  }
  // The loop compares with ==, which cannot see the sign of a zero, so it is checked separately.
  EXPECT_TRUE(std::signbit(Extended(-0.0).ToDouble()));
}

// Correctly rounded, so the same everywhere; the x87 unit's own logarithm is one unit off in
// the half logarithm of 443^2 + 6382^2, which the hypotenuse of those legs goes through.
TEST(Extended, LogAndExpAreCorrectlyRounded) {
  // The range ends follow from the logarithms. The least subnormal has logarithm -11398.8, so
  // exp(-11390) is about e^8.8, or 6670 units (0x1a0e), and exp(-11400) is under half a unit and
  // gives zero. At the top the limit is 16384 × log 2, about 11356.5, between the last two finite
  // arguments tried. Log(kMax) has the significand of log 2 because kMax is so close to 2^16384
  // that the difference is lost in rounding.
  const std::vector<Case> cases = {
      {"log 2", [] { return Log(2); }, Bits(0x3ffe, 0xb17217f7d1cf79ac)},
      {"log 10", [] { return Log(10); }, Bits(0x4000, 0x935d8dddaaa8ac17)},
      {"log 1", [] { return Log(1); }, Extended(0.0)},
      {"log of the least subnormal", [] { return Log(kTrueMin); },
       Bits(0xc00c, 0xb21b38b6aa03736c)},
      {"log of the largest", [] { return Log(kMax); }, Bits(0x400c, 0xb17217f7d1cf79ac)},
      {"half log of 443^2 + 6382^2", [] { return Log(Extended(443 * 443 + 6382 * 6382)) * 0.5; },
       Bits(0x4002, 0x8c37dec1a7fd0c07)},
      {"exp 1", [] { return Exp(1); }, Bits(0x4000, 0xadf85458a2bb4a9b)},
      {"exp -1", [] { return Exp(-1); }, Bits(0x3ffd, 0xbc5ab1b16779be35)},
      {"exp 0", [] { return Exp(0); }, kOne},
      {"exp of that half log", [] { return Exp(Bits(0x4002, 0x8c37dec1a7fd0c07)); },
       Bits(0x400b, 0xc7eada8fe5347bfe)},
      {"exp into the subnormals", [] { return Exp(-11355.5); }, Bits(0x0000, 0x590b8716326fa3c1)},
      {"exp deep in the subnormals", [] { return Exp(-11390); }, Bits(0x0000, 0x0000000000001a0e)},
      {"exp below the subnormals", [] { return Exp(-11400); }, Extended(0.0)},
      {"exp near the top", [] { return Exp(11356); }, Bits(0x7ffe, 0x97ae01b5ed4a38fc)},
      {"exp beyond the top", [] { return Exp(11357); }, kInfinity},
      {"exp of minus infinity", [] { return Exp(-kInfinity); }, Extended(0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSame(c.compute(), c.expected);
  }
}

// Without a native 128-bit integer the type runs on these; they must agree with it.
TEST(WideInt, PortableMultiplyAndDivideAgreeWithTheNativeOnes) {
  // The fixed seed gives the same operands on every run, so a failure can be repeated.
  std::mt19937_64 generator(80);
  constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
  std::vector<std::uint64_t> edges = {1,
                                      2,
                                      3,
                                      0xffffffffu,
                                      0x100000000u,
                                      kMax64,
                                      kMax64 - 1,
                                      std::uint64_t{1} << 63,
                                      (std::uint64_t{1} << 63) + 1};
  for (int k = 0; k < 100000; ++k) {
    // The first 81 rounds pair each of the nine edge values with each other: k % 9 picks a, k / 9
    // picks b. After that, shifting a random number right by 0 to 63 bits spreads the operands
    // over all lengths instead of nearly always using the full width.
    const std::uint64_t a = k < 81 ? edges[k % 9] : generator() >> (generator() % 64);
    const std::uint64_t b = k < 81 ? edges[k / 9] : generator() >> (generator() % 64);
    const detail::Wide product = detail::PortableMultiply(a, b);
    const detail::Wide expected = detail::Multiply(a, b);
    ASSERT_EQ(product.high, expected.high) << a << " " << b;
    ASSERT_EQ(product.low, expected.low) << a << " " << b;
    // A random b can be shifted down to zero. Its product has been checked by then, but it cannot
    // divide.
    if (b == 0) continue;
    // The quotient of high:low by b fits 64 bits exactly when high < b, and a remainder modulo b
    // is below b; a = 7 and b = 3 give high = 1.
    const std::uint64_t high = a % b;  // the quotient must fit 64 bits
    const std::uint64_t low = generator();
    std::uint64_t remainder = 0, expectedRemainder = 0;
    const std::uint64_t quotient = detail::PortableDivide(high, low, b, &remainder);
    ASSERT_EQ(quotient, detail::Divide(high, low, b, &expectedRemainder))
        << high << " " << low << " " << b;
    ASSERT_EQ(remainder, expectedRemainder);
    // Either way, quotient × b + remainder is the dividend.
    const detail::Wide back = detail::PortableMultiply(quotient, b);
    const std::uint64_t backLow = back.low + remainder;
    EXPECT_EQ(backLow, low);
    // The 64-bit sum of back.low and the remainder may wrap, and a wrapped sum is smaller than
    // back.low: 2^64 - 1 plus 2 gives 1. The lost carry then belongs to the high half.
    EXPECT_EQ(back.high + (backLow < back.low ? 1u : 0u), high);
  }
}

}  // namespace
}  // namespace tessora
