/*
 * Runs IsRightTriangleExact on decimal texts and expects an answer free of rounding: true when the
 * squares of the first two add up to the square of the third. One table covers short texts, a
 * second test builds operands of thousands of digits, and a third expects a ConversionError for
 * texts that cannot be read or lie out of range.
 */
#include "core/exactdecimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbertext.h"

namespace tessora {
namespace {

struct TriangleRow {
  const char* name;
  std::string a, b, c;
  bool right;
};

// Signs vanish in the squares, so -3, 4, -5 passes. The third text is the hypotenuse by position:
// 3, 4, 1 is false.
TEST(IsRightTriangleExact, ComparesTheDecimalValuesExactly) {
  const std::vector<TriangleRow> rows = {
      {"3 4 5", "3", "4", "5", true},
      {"5 12 13", "5", "12", "13", true},
      {"halves", "1.5", "2", "2.5", true},
      {"tenths that binary cannot hold", "0.3", "0.4", "0.5", true},
      {"tenths to a whole", "0.6", "0.8", "1", true},
      {"mixed notations", "3e-1", ".4", "0.50000", true},
      {"spaces and signs", " -3 ", "+4", "-5", true},
      {"far apart exponents", "3e-400", "4e-400", "5e-400", true},
      {"zeros", "0", ".", "-0", true},
      {"one zero leg", "0", "7", "7.0", true},
      {"root two rounded", "1", "1", "1.4142135623731", false},
      {"2 3 4", "2", "3", "4", false},
      {"short hypotenuse", "3", "4", "1", false},
      {"one digit off at the end", "0.3", "0.4", "0.5000000000000000000001", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsRightTriangleExact(row.a, row.b, row.c), row.right);
  }
}

TEST(IsRightTriangleExact, HandlesLongPastedTexts) {
  // (3k, 4k, 5k) for a 10,000-digit k, written with a point inside.
  const std::string k = "1" + std::string(4998, '7') + "3";
  // Schoolbook multiplication from the last digit: for factor 4 the final 3 gives 12, so 2 is
  // written and 1 carried. With factors up to 5 the carry stays below 5, so one leading digit is
  // enough.
  auto times = [&](int factor) {
    std::string digits;
    int carry = 0;
    for (auto it = k.rbegin(); it != k.rend(); ++it) {
      const int value = (*it - '0') * factor + carry;
      digits.insert(digits.begin(), char('0' + value % 10));
      carry = value / 10;
    }
    if (carry) digits.insert(digits.begin(), char('0' + carry));
    return digits;
  };
  const std::string a = times(3), b = times(4), c = times(5);
  // k starts with 17, so 3k, 4k and 5k have equally many digits and "0." scales them alike, which
  // keeps the triple right-angled.
  auto withPoint = [](const std::string& digits) { return "0." + digits + "e2"; };
  EXPECT_TRUE(IsRightTriangleExact(withPoint(a), withPoint(b), withPoint(c)));
  std::string off = c;
  // 5k ends in 5, which becomes 6; the other branch keeps a final 9 a single digit.
  off.back() = off.back() == '9' ? '8' : char(off.back() + 1);
  EXPECT_FALSE(IsRightTriangleExact(withPoint(a), withPoint(b), withPoint(off)));
}

TEST(IsRightTriangleExact, RejectsTextsThatAreNotNumbers) {
  EXPECT_THROW(IsRightTriangleExact("3", "4", "1.2.3"), ConversionError);
  EXPECT_THROW(IsRightTriangleExact("", "4", "5"), ConversionError);
  EXPECT_THROW(IsRightTriangleExact("3", "1e5000", "5"), ConversionError);
  // Out of the extended range, as TextToReal says, though the grammar allows it.
  EXPECT_THROW(IsRightTriangleExact("3", "4", "1e4999"), ConversionError);
  EXPECT_THROW(IsRightTriangleExact("3", "4", "1.2e4932"), ConversionError);
  // The largest extended value is about 1.1897e4932, between these two texts.
  EXPECT_NO_THROW(IsRightTriangleExact("3", "4", "1.1e4932"));
  try {
    IsRightTriangleExact("3", "4x", "5");
    FAIL();
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'4x' is not a valid floating point value");
  }
}

}  // namespace
}  // namespace tessora
