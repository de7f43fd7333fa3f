/*
 * Tests the way from four typed texts to a list of right triangles with whole sides:
 * CheckTripleRange turns the texts into bounds or a warning, TripleRangeNeedsQuestion judges how
 * wide they are, and FindTriples does the search. Search runs FindTriples and hands back plain
 * tuples, which are compared, order included, with worked rows or with two slower reference
 * searches, PairLoop and DivisorLoop. The last tests cover cancelling and the row limit, where a
 * search must end without rows.
 */
#include "core/triples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/numbertext.h"

namespace tessora {
namespace {

using Row = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

std::vector<Row> Rows(const TripleSearchResult& result) {
  std::vector<Row> rows;
  for (const Triple& t : result.rows) rows.emplace_back(t.a, t.b, t.c);
  return rows;
}

std::vector<Row> Search(std::int32_t aMin, std::int32_t aMax, std::int32_t bMin,
                        std::int32_t bMax) {
  const TripleSearchResult result = FindTriples({aMin, aMax, bMin, bMax});
  // EXPECT, not ASSERT: a fatal assertion can only stand in a function returning void.
  EXPECT_EQ(result.status, TripleSearchStatus::Completed);
  return Rows(result);
}

std::uint64_t FloorSqrt(std::uint64_t n) {
  // A double holds 53 bits, so for a larger n this is only a first guess, which the loops move to
  // the largest r with r * r <= n. For n = 10^16 + 1 the guess is 100000000, whose square is one
  // short of n, so PairLoop rejects the pair. Sums here stay below 2^63, so (r + 1)^2 cannot wrap.
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// The plain definition: every pair of legs in range, tested exactly.
std::vector<Row> PairLoop(std::int64_t aMin, std::int64_t aMax, std::int64_t bMin,
                          std::int64_t bMax) {
  std::vector<Row> rows;
  // Legs start at 1, since a = 0 would pass the test with c = b. The 64-bit counter can step past
  // an aMax of 2147483647 and end the loop.
  for (std::int64_t a = std::max<std::int64_t>(aMin, 1); a <= aMax; ++a) {
    // Starting b at a lists each pair once, shorter leg first.
    for (std::int64_t b = std::max(bMin, a); b <= bMax; ++b) {
      const std::uint64_t s = std::uint64_t(a * a) + std::uint64_t(b * b);
      const std::uint64_t c = FloorSqrt(s);
      if (c * c == s) rows.emplace_back(a, b, c);
    }
  }
  return rows;
}

// For legs whose partners are far too many to loop over: c - b = d must divide a^2.
std::vector<Row> DivisorLoop(std::int64_t aMin, std::int64_t aMax, std::int64_t bMax) {
  std::vector<Row> rows;
  for (std::int64_t a = aMin; a <= aMax; ++a) {
    // a^2 = (c - b)(c + b), so a divisor d gives c + b = a^2 / d. Nothing is cut at 1 and there is
    // no bMin: callers must pass aMin >= 1 and compare with a search whose bMin is at most aMin.
    const std::uint64_t square = std::uint64_t(a) * std::uint64_t(a);
    std::vector<Row> forA;
    // c - b is less than a in a triangle; d = a would give b = 0.
    for (std::uint64_t d = 1; d < std::uint64_t(a); ++d) {
      // d and a^2 / d must be both odd or both even, or b and c would not be whole. For a = 8, d =
      // 1 gives 64 - 1 = 63 and is skipped, while d = 2 gives b = (32 - 2) / 2 = 15 and c = 17.
      if (square % d != 0 || (square / d - d) % 2 != 0) continue;
      const std::uint64_t b = (square / d - d) / 2;
      // For a = 8, d = 4 gives b = 6; that triangle belongs to a = 6.
      if (b >= std::uint64_t(a) && b <= std::uint64_t(bMax)) {
        forA.emplace_back(a, b, (square / d + d) / 2);
      }
    }
    rows.insert(rows.end(), forA.rbegin(), forA.rend());  // larger d, smaller b
  }
  return rows;
}

TEST(CheckTripleRangeTest, FirstFailingCheckGivesItsWarning) {
  const std::string kAEmpty = "勾的最小值和最大值不能为空！";
  const std::string kAZero = "勾的最小值和最大值不能为0！";
  const std::string kBEmpty = "股的最小值和最大值不能为空！";
  const std::string kBZero = "股的最小值和最大值不能为0！";
  const std::string kMinsCrossed = "勾的最小值不能大于股的最小值！";
  const std::string kMaxesCrossed = "勾的最大值不能大于股的最大值！";
  const std::string kARangeReversed = "勾的最小值不能大于最大值！";
  const std::string kBRangeReversed = "股的最小值不能大于最大值！";
  struct Case {
    const char* name;
    std::string aMin, aMax, bMin, bMax, warning;
  };
  // Cases that break two rules at once pin which is checked first. Texts that are no integers,
  // such as 1.5 or x, do not stop the empty and zero checks, and the minimums are compared before
  // either maximum is converted, so z and w in MinsCrossedBeforeMaxConverted raise nothing.
  const Case cases[] = {
      {"AllEmpty", "", "", "", "", kAEmpty},
      {"AMaxEmptyBeforeBZero", "1", "", "0", "0", kAEmpty},
      {"AMinZero", "0", "20", "1", "20", kAZero},
      {"AMinDoubleZero", "00", "20", "1", "20", kAZero},
      {"AMinPlusZero", "+0", "20", "1", "20", kAZero},
      {"AMinSpacedZero", "  0", "20", "1", "20", kAZero},
      {"AMaxZeroAfterRejectedMin", "1.5", "0", "1", "20", kAZero},
      {"AZeroBeforeBEmpty", "1", "0", "", "", kAZero},
      {"BMinEmpty", "1", "20", "", "20", kBEmpty},
      {"BMaxEmptyWithRejectedA", "x", "y", "1", "", kBEmpty},
      {"BMaxZero", "1", "20", "1", "-0", kBZero},
      {"BMinHexZero", "1", "20", "$0", "20", kBZero},
      {"MinsCrossed", "3", "20", "1", "20", kMinsCrossed},
      {"MinsCrossedBeforeMaxConverted", "5", "z", "3", "w", kMinsCrossed},
      {"MinsCrossedBeforeARangeReversed", "5", "3", "1", "20", kMinsCrossed},
      {"MaxesCrossed", "1", "30", "1", "20", kMaxesCrossed},
      {"MaxesCrossedBeforeRangesReversed", "5", "4", "6", "3", kMaxesCrossed},
      {"ARangeReversed", "5", "3", "6", "20", kARangeReversed},
      {"ARangeReversedBeforeBRangeReversed", "5", "3", "6", "5", kARangeReversed},
      {"BRangeReversed", "1", "3", "10", "5", kBRangeReversed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckTripleRange(c.aMin, c.aMax, c.bMin, c.bMax).warning, c.warning);
  }
}

TEST(CheckTripleRangeTest, PassingChecksGiveTheBounds) {
  struct Case {
    const char* name;
    std::string aMin, aMax, bMin, bMax;
    TripleBounds bounds;
  };
  // Equal values pass each comparison. Zero is refused but negative bounds are not, and the
  // integer syntax also takes leading spaces, a sign and hexadecimal, where $A is 10.
  const Case cases[] = {
      {"Plain", "1", "20", "1", "20", {1, 20, 1, 20}},
      {"EqualValuesPass", "7", "7", "7", "7", {7, 7, 7, 7}},
      {"NegativeBoundsInOrder", "-5", "10", "-3", "20", {-5, 10, -3, 20}},
      {"LeadingSpaceSignAndHex", " 3", "+5", "$A", "0x7FFFFFFF", {3, 5, 10, 2147483647}},
      {"Extremes",
       "-2147483648",
       "2147483647",
       "-2147483648",
       "2147483647",
       {-2147483648, 2147483647, -2147483648, 2147483647}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TripleCheck check = CheckTripleRange(c.aMin, c.aMax, c.bMin, c.bMax);
    EXPECT_EQ(check.warning, "");
    EXPECT_EQ(check.bounds.aMin, c.bounds.aMin);
    EXPECT_EQ(check.bounds.aMax, c.bounds.aMax);
    EXPECT_EQ(check.bounds.bMin, c.bounds.bMin);
    EXPECT_EQ(check.bounds.bMax, c.bounds.bMax);
  }
}

TEST(CheckTripleRangeTest, RejectedBoundsThrowInConversionOrder) {
  struct Case {
    const char* name;
    std::string aMin, aMax, bMin, bMax, message;
  };
  // The texts are converted in the order aMin, bMin, aMax, bMax, and the first bad one is named.
  // In BeforeTheRangeChecks 5 > 3 is a reversed range, yet abc is reported, because the ranges are
  // compared after all four conversions.
  const Case cases[] = {
      {"AMinDecimal", "1.5", "20", "1", "20", "'1.5' is not a valid integer value"},
      {"SpacesAreNotEmpty", " ", "20", "1", "20", "' ' is not a valid integer value"},
      {"AMinBeforeBMin", "x", "20", "y", "20", "'x' is not a valid integer value"},
      {"BMinBeforeAMax", "1", "z", "y", "20", "'y' is not a valid integer value"},
      {"AMaxBeforeBMax", "1", "z", "1", "w", "'z' is not a valid integer value"},
      {"BMaxTrailingSpace", "1", "20", "1", "20 ", "'20 ' is not a valid integer value"},
      {"BMaxBeyond32Bits", "1", "20", "1", "2147483648",
       "'2147483648' is not a valid integer value"},
      {"BeforeTheRangeChecks", "5", "3", "6", "abc", "'abc' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      CheckTripleRange(c.aMin, c.aMax, c.bMin, c.bMax);
      // Without this line a call that returns normally would pass the test.
      ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(TripleRangeNeedsQuestionTest, AskedFromSpan3999Or9999) {
  struct Case {
    const char* name;
    TripleBounds bounds;
    bool asked;
  };
  // The span is max - min: 4000 - 1 = 3999 asks, 3999 - 1 = 3998 does not. The full 32-bit range
  // spans 4294967295, which would wrap to -1 in 32 bits and look narrow.
  const Case cases[] = {
      {"BothSpansBelow", {1, 3999, 1, 9999}, false},
      {"ASpan3999", {1, 4000, 1, 9999}, true},
      {"BSpan9999", {1, 3999, 1, 10000}, true},
      {"SpansNotMaxima", {100000, 103998, 200000, 209998}, false},
      {"ASpanBeyond32Bits", {-2147483648, 2147483647, 1, 1}, true},
      {"BSpanBeyond32Bits", {1, 1, -2147483648, 2147483647}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TripleRangeNeedsQuestion(c.bounds), c.asked);
  }
}

TEST(FindTriplesTest, WorkedExamples) {
  struct Case {
    const char* name;
    TripleBounds bounds;
    std::vector<Row> rows;
  };
  // Rows come sorted by a, then b, and only the legs are held to the bounds, so 15, 20, 25 belongs
  // to the ranges up to 20. a is the shorter leg: BMaxBelowAMin finds nothing although 12 and 9
  // are legs of a triangle.
  const Case cases[] = {
      {"UpTo20",
       {1, 20, 1, 20},
       {{3, 4, 5}, {5, 12, 13}, {6, 8, 10}, {8, 15, 17}, {9, 12, 15}, {12, 16, 20}, {15, 20, 25}}},
      {"ShiftedRanges", {3, 5, 4, 12}, {{3, 4, 5}, {5, 12, 13}}},
      // Every b from max(bMin, a) is tried, not from bMin + k.
      {"BMinAboveAMin",
       {1, 10, 10, 30},
       {{5, 12, 13}, {7, 24, 25}, {8, 15, 17}, {9, 12, 15}, {10, 24, 26}}},
      {"NoTriple", {1, 2, 1, 2}, {}},
      // 1 + 10^16 is not a perfect square, although its root rounds to a whole double.
      {"NearSquareIsNoTriple", {1, 1, 100000000, 100000000}, {}},
      // Legs of 0 and below are no triangle.
      {"RangesThroughZero", {-5, 5, -5, 5}, {{3, 4, 5}}},
      {"AllNegative", {-20, -1, -20, -1}, {}},
      {"BMaxBelowAMin", {10, 20, 1, 9}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& b = c.bounds;
    EXPECT_EQ(Search(b.aMin, b.aMax, b.bMin, b.bMax), c.rows);
  }
}

TEST(FindTriplesTest, CountLine) {
  EXPECT_EQ(TripleCountText(7), "共计算得到7组勾股数");
  EXPECT_EQ(TripleCountText(0), "共计算得到0组勾股数");
  EXPECT_EQ(TripleCountText(20000000), "共计算得到20000000组勾股数");
}

TEST(FindTriplesTest, MatchesPairLoopOnRandomRanges) {
  const std::uint32_t seed = 20261215;
  // The distributions may map the same seed to other numbers under another standard library, so
  // the trace below also prints the bounds.
  std::cout << "random range seed " << seed << "\n";
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> start(-30, 400);
  std::uniform_int_distribution<std::int32_t> length(0, 150);
  for (int round = 0; round < 300; ++round) {
    const std::int32_t aMin = start(random);
    const std::int32_t aMax = aMin + length(random);
    const std::int32_t bMin = start(random);
    const std::int32_t bMax = bMin + 2 * length(random);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round << ": " << aMin << ".."
                                    << aMax << " / " << bMin << ".." << bMax);
    ASSERT_EQ(Search(aMin, aMax, bMin, bMax), PairLoop(aMin, aMax, bMin, bMax));
  }
}

// Near 2^31 the squares need 62 bits, the other leg of d = 1 passes 2^32, and a 32-bit loop
// counter would wrap at the last value instead of ending.
TEST(FindTriplesTest, RangesEndingAt32BitMaximum) {
  constexpr std::int32_t kMax = 2147483647;
  EXPECT_EQ(Search(kMax - 1500, kMax, kMax - 1500, kMax),
            PairLoop(kMax - 1500, kMax, kMax - 1500, kMax));
  // Equal legs give c^2 = 2 * a^2, which is never a perfect square.
  EXPECT_EQ(Search(kMax, kMax, kMax, kMax), std::vector<Row>{});
  // PairLoop would face some 2 * 10^12 pairs here; DivisorLoop tries at most 999 divisors for each
  // a.
  EXPECT_EQ(Search(1, 1000, 1, kMax), DivisorLoop(1, 1000, kMax));
  // From a = 65536 on, the longest other leg (a^2 - 1) / 2 lies beyond bMax.
  EXPECT_EQ(Search(65500, 65600, 1, kMax), DivisorLoop(65500, 65600, kMax));
}

TEST(FindTriplesTest, CancelLeavesNoRows) {
  int calls = 0;
  // A false from the callback ends the search; the count of 1 shows that it is not asked again.
  const TripleSearchResult atOnce = FindTriples({1, 100, 1, 100}, [&](double) {
    ++calls;
    return false;
  });
  EXPECT_EQ(atOnce.status, TripleSearchStatus::Cancelled);
  EXPECT_TRUE(atOnce.rows.empty());
  EXPECT_EQ(calls, 1);

  // A search far too long to finish, cancelled on its third report.
  std::vector<double> fractions;
  const TripleSearchResult midway =
      FindTriples({1, 2147483647, 1, 2147483647}, [&](double fraction) {
        fractions.push_back(fraction);
        return fractions.size() < 3;
      });
  EXPECT_EQ(midway.status, TripleSearchStatus::Cancelled);
  EXPECT_TRUE(midway.rows.empty());
  ASSERT_EQ(fractions.size(), 3U);
  EXPECT_EQ(fractions[0], 0.0);
  EXPECT_LT(fractions[1], fractions[2]);
  EXPECT_LT(fractions[2], 1.0);
}

TEST(FindTriplesTest, ResultBeyondLimitIsRefusedWhole) {
  const TripleBounds upTo20{1, 20, 1, 20};  // seven triples
  // The third argument is the row limit. Seven triples fit a limit of 7, while a limit of 6
  // refuses the result instead of cutting it to six rows.
  EXPECT_EQ(FindTriples(upTo20, {}, 7).status, TripleSearchStatus::Completed);
  const TripleSearchResult refused = FindTriples(upTo20, {}, 6);
  EXPECT_EQ(refused.status, TripleSearchStatus::TooMany);
  EXPECT_TRUE(refused.rows.empty());
  // The warning names the limit the search enforces.
  EXPECT_NE(std::string(kTooManyTriplesWarning).find(std::to_string(kMaxTripleRows)),
            std::string::npos);
}

}  // namespace
}  // namespace tessora
