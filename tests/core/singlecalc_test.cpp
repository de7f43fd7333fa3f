/*
 * Feeds text inputs to the single-calculation functions and compares the texts that come back,
 * byte for byte. A call ends in one of three ways: named outputs with an empty warning, a warning
 * with no outputs, or a thrown error, and the tests are divided along those lines. The table rows
 * hold each call as a lambda, so functions with one, two or three arguments share a loop. Separate
 * tests pin the limits between the outcomes: equal sides, decimal squares and the largest value
 * whose square still fits.
 */
#include "core/singlecalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/numbertext.h"

namespace tessora {
namespace {

using Outputs = std::vector<std::pair<std::string, std::string>>;

// One call that must succeed, with the complete list of outputs it returns. The list is compared
// as a vector, so an output that is added, dropped or moved fails the row just as a changed text
// does.
struct ResultRow {
  const char* name;
  // Stored rather than run while the table is built, so the call happens under the row's trace and
  // a failure shows the row's name.
  std::function<CalcOutcome()> run;
  Outputs outputs;
};

TEST(SingleCalc, WritesResultsAndDerivationLines) {
  // Roots are printed to at most fifteen significant digits without trailing zeros: the root of 2
  // rounds to 1.41421356237310 and so shows as 1.4142135623731. The verdict sentences are compared
  // as they stand, down to the punctuation, which differs between the two verdicts. A hypotenuse
  // shorter than a leg (3, 4, 1) is an ordinary "not right" result and not a refusal.
  const std::vector<ResultRow> rows = {
      {"hypotenuse of 3, 4",
       [] { return CalcXian("3", "4"); },
       {{"Axian", "5（25的平方根）"},
        {"Aprocess1", "c^2=a^2+b^2"},
        {"Aprocess2", "   =3^2+4^2"},
        {"Aprocess3", "   =9+16=25"},
        {"Aprocess4", "∴c=5"}}},
      {"hypotenuse of equal legs",
       [] { return CalcXian("1", "1"); },
       {{"Axian", "1.4142135623731（2的平方根）"},
        {"Aprocess1", "c^2=a^2+b^2"},
        {"Aprocess2", "   =1^2+1^2"},
        {"Aprocess3", "   =1+1=2"},
        {"Aprocess4", "∴c=1.4142135623731"}}},
      {"hypotenuse of 1.5, 2",
       [] { return CalcXian("1.5", "2"); },
       {{"Axian", "2.5（6.25的平方根）"},
        {"Aprocess1", "c^2=a^2+b^2"},
        {"Aprocess2", "   =1.5^2+2^2"},
        {"Aprocess3", "   =2.25+4=6.25"},
        {"Aprocess4", "∴c=2.5"}}},
      {"hypotenuse of zero legs",
       [] { return CalcXian("0", "0"); },
       {{"Axian", "0（0的平方根）"},
        {"Aprocess1", "c^2=a^2+b^2"},
        {"Aprocess2", "   =0^2+0^2"},
        {"Aprocess3", "   =0+0=0"},
        {"Aprocess4", "∴c=0"}}},
      {"long leg from 3, 5",
       [] { return CalcGu("3", "5"); },
       {{"Bgu", "4（16的平方根）"},
        {"Bprocess1", "b^2=c^2-a^2"},
        {"Bprocess2", "   =5^2-3^2"},
        {"Bprocess3", "   =25-9=16"},
        {"Bprocess4", "∴b=4"}}},
      {"long leg of zeros",
       [] { return CalcGu("0", "0"); },
       {{"Bgu", "0（0的平方根）"},
        {"Bprocess1", "b^2=c^2-a^2"},
        {"Bprocess2", "   =0^2-0^2"},
        {"Bprocess3", "   =0-0=0"},
        {"Bprocess4", "∴b=0"}}},
      {"short leg from 4, 5",
       [] { return CalcGou("4", "5"); },
       {{"Cgou", "3（9的平方根）"},
        {"Cprocess1", "a^2=c^2-b^2"},
        {"Cprocess2", "   =5^2-4^2"},
        {"Cprocess3", "   =25-16=9"},
        {"Cprocess4", "∴a=3"}}},
      {"short leg of equal sides",
       [] { return CalcGou("5", "5"); },
       {{"Cgou", "0（0的平方根）"},
        {"Cprocess1", "a^2=c^2-b^2"},
        {"Cprocess2", "   =5^2-5^2"},
        {"Cprocess3", "   =25-25=0"},
        {"Cprocess4", "∴a=0"}}},
      {"right triangle 3, 4, 5",
       [] { return CheckRight("3", "4", "5"); },
       {{"Dyesornot", "此三角形是直角三角形。"},
        {"reason1", "因为3^2+4^2=9+16=5^2=25，"},
        {"reason2", "所以，根据勾股定理，此三角形是直角三角形。"}}},
      {"not right 2, 3, 4",
       [] { return CheckRight("2", "3", "4"); },
       {{"Dyesornot", "此三角形不是直角三角形。"},
        {"reason1", "因为2^2+3^2=4+9≠4^2=16。"},
        {"reason2", "所以，根据勾股定理，此三角形不是直角三角形"}}},
      {"short hypotenuse is no warning",
       [] { return CheckRight("3", "4", "1"); },
       {{"Dyesornot", "此三角形不是直角三角形。"},
        {"reason1", "因为3^2+4^2=9+16≠1^2=1。"},
        {"reason2", "所以，根据勾股定理，此三角形不是直角三角形"}}},
      {"decimal right triangle",
       [] { return CheckRight("0.3", "0.4", "0.5"); },
       {{"Dyesornot", "此三角形是直角三角形。"},
        {"reason1", "因为0.3^2+0.4^2=0.09+0.16=0.5^2=0.25，"},
        {"reason2", "所以，根据勾股定理，此三角形是直角三角形。"}}},
      {"decimal right triangle with a whole hypotenuse",
       [] { return CheckRight("0.6", "0.8", "1"); },
       {{"Dyesornot", "此三角形是直角三角形。"},
        {"reason1", "因为0.6^2+0.8^2=0.36+0.64=1^2=1，"},
        {"reason2", "所以，根据勾股定理，此三角形是直角三角形。"}}},
      {"rounded root two is not exact",
       [] { return CheckRight("1", "1", "1.4142135623731"); },
       {{"Dyesornot", "此三角形不是直角三角形。"},
        {"reason1", "因为1^2+1^2=1+1≠1.4142135623731^2=2.00000000000001。"},
        {"reason2", "所以，根据勾股定理，此三角形不是直角三角形"}}},
      {"more than fifteen digits print rounded",
       [] { return CalcXian("1.23456789012345678", "2"); },
       {{"Axian", "2.35035271296116（5.52415787532388的平方根）"},
        {"Aprocess1", "c^2=a^2+b^2"},
        {"Aprocess2", "   =1.23456789012346^2+2^2"},
        {"Aprocess3", "   =1.52415787532388+4=5.52415787532388"},
        {"Aprocess4", "∴c=2.35035271296116"}}},
      // The root goes through ln and exp, each correctly rounded: the x87 unit's own logarithm
      // was one unit off here and its last digit showed 7.
      {"hypotenuse through the correctly rounded logarithm",
       [] { return CalcXian("443", "6382"); },
       {{"Axian", "6397.35671977106（40926173的平方根）"},
        {"Aprocess1", "c^2=a^2+b^2"},
        {"Aprocess2", "   =443^2+6382^2"},
        {"Aprocess3", "   =196249+40729924=40926173"},
        {"Aprocess4", "∴c=6397.35671977106"}}},
      {"square of 1.5", [] { return CalcSquare("1.5"); }, {{"Emi", "2.25"}}},
      {"square of a lone point", [] { return CalcSquare("."); }, {{"Emi", "0"}}},
      {"square in exponent form", [] { return CalcSquare("100000000"); }, {{"Emi", "1E16"}}},
      {"small square", [] { return CalcSquare("0.001"); }, {{"Emi", "1E-6"}}},
      {"root of 2", [] { return CalcRoot("2"); }, {{"Fsqrt", "1.4142135623731"}}},
      {"root of 16", [] { return CalcRoot("16"); }, {{"Fsqrt", "4"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CalcOutcome outcome = row.run();
    // A non-fatal check, so a row that is refused by mistake shows both its warning and the
    // outputs it lacks.
    EXPECT_EQ(outcome.warning, "");
    EXPECT_EQ(outcome.outputs, row.outputs);
  }
}

// In decimal 0.3^2+0.4^2 is 0.09+0.16, exactly 0.25, yet the same sum over doubles misses 0.5^2. A
// verdict taken from a plain comparison of those sums would be wrong.
TEST(SingleCalc, RightTriangleVerdictDoesNotDependOnBinaryRounding) {
  // The squares of the stored doubles miss each other, which is what made 0.3, 0.4, 0.5 fail.
  const Extended a2 = RealPower(0.3, 2), b2 = RealPower(0.4, 2), c2 = RealPower(0.5, 2);
  // Proves the premise first. If the sums happened to be equal, the cases below could pass with a
  // plain comparison too and would show nothing.
  ASSERT_NE(a2 + b2, c2);
  // The last row mixes notations: 3e-5 and 4e-5 against .00005 gives 9e-10+16e-10=25e-10, so
  // exponents and a missing leading zero must reach the same verdict.
  for (const auto& [a, b, c] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"5", "12", "13"},
                                                                      {"1.5", "2", "2.5"},
                                                                      {"0.03", "0.04", "0.05"},
                                                                      {"3e-5", "4e-5", ".00005"}}) {
    SCOPED_TRACE(a + " " + b + " " + c);
    // The verdict is the first output. A refused call has no outputs, and at() then throws instead
    // of reading past the end.
    EXPECT_EQ(CheckRight(a, b, c).outputs.at(0).second, "此三角形是直角三角形。");
  }
}

// One call that must be refused, with the single message it gives.
struct WarningRow {
  const char* name;
  std::function<CalcOutcome()> run;
  const char* warning;
};

TEST(SingleCalc, RefusesWithTheFirstFailingCheck) {
  // Empty fields are reported in argument order and before any comparison, so two empty inputs
  // name only the first. A field still holding its prompt text counts as empty. The long and short
  // leg also have a check on the computed side: 4 and 5 pass a<=c, but the result 3 is below a,
  // and that gives the warning.
  const std::vector<WarningRow> rows = {
      {"hypotenuse: empty a", [] { return CalcXian("", "4"); }, "勾不能为空！"},
      {"hypotenuse: a is its prompt", [] { return CalcXian("请输入勾", "4"); }, "勾不能为空！"},
      {"hypotenuse: both empty", [] { return CalcXian("", ""); }, "勾不能为空！"},
      {"hypotenuse: b is its prompt", [] { return CalcXian("3", "请输入股"); }, "股不能为空！"},
      {"hypotenuse: a above b", [] { return CalcXian("4", "3"); }, "勾不能大于股！"},
      {"long leg: empty a", [] { return CalcGu("", "5"); }, "勾不能为空！"},
      {"long leg: c is its prompt", [] { return CalcGu("3", "请输入弦"); }, "弦不能为空！"},
      {"long leg: a above c", [] { return CalcGu("6", "5"); }, "勾不能大于弦！"},
      {"long leg: result below a", [] { return CalcGu("4", "5"); }, "勾大于股！"},
      {"long leg: a equals c", [] { return CalcGu("5", "5"); }, "勾大于股！"},
      {"short leg: b is its prompt", [] { return CalcGou("请输入股", "5"); }, "股不能为空！"},
      {"short leg: empty c", [] { return CalcGou("4", ""); }, "弦不能为空！"},
      {"short leg: b above c", [] { return CalcGou("6", "5"); }, "股不能大于弦！"},
      {"short leg: result above b", [] { return CalcGou("3", "5"); }, "勾大于股！计算失败！"},
      {"check: all empty", [] { return CheckRight("", "", ""); }, "勾不能为空！"},
      {"check: b prompt, c empty", [] { return CheckRight("3", "请输入股", ""); }, "股不能为空！"},
      {"check: c is its prompt", [] { return CheckRight("3", "4", "请输入弦"); }, "弦不能为空！"},
      {"check: a above b", [] { return CheckRight("4", "3", "5"); }, "勾不能大于股！"},
      {"square: empty", [] { return CalcSquare(""); }, "底数不能为空！"},
      {"square: prompt", [] { return CalcSquare("请输入底数"); }, "底数不能为空！"},
      {"root: empty", [] { return CalcRoot(""); }, "被开方数不能为空！"},
      {"root: prompt", [] { return CalcRoot("请输入被开方数"); }, "被开方数不能为空！"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CalcOutcome outcome = row.run();
    EXPECT_EQ(outcome.warning, row.warning);
    // A refusal must not leave part of a derivation behind.
    EXPECT_TRUE(outcome.outputs.empty());
  }
}

// The order is judged by value and not by text, and only a strictly greater side is refused: "1"
// and "1.000" are equal and pass. The second call also shows that a hypotenuse below both legs
// raises no warning.
TEST(SingleCalc, EqualValuesPassTheOrderingCheck) {
  EXPECT_EQ(CalcXian("1", "1.000").warning, "");
  EXPECT_EQ(CheckRight("2", "2", "1").warning, "");
}

// Turns a thrown std::runtime_error into its message. A call that returns normally gives a marker
// text, so a missing error shows up as a plain text mismatch. Other exception types pass through
// and fail the test.
template <typename F>
std::string ErrorText(F&& run) {
  try {
    run();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(SingleCalc, StopsWithConversionAndFloatingPointErrors) {
  // This is 2E308, above the largest double of about 1.8E308. The lambdas below capture it by
  // reference, so it has to outlive the table.
  const std::string big = "2" + std::string(308, '0');
  // The overflow limit is that of a double: 1.4e154 squared is 1.96e308 and is too large. With -5
  // and -3 the ordering check passes, since -5 is the smaller value, and the root of 9-25=-16 is
  // then the invalid operation.
  const std::vector<std::pair<std::string, std::function<CalcOutcome()>>> rows = {
      {"'1.2.3' is not a valid floating point value", [] { return CalcXian("1.2.3", "4"); }},
      // The first text converted is the first input of the ordering check.
      {"'x' is not a valid floating point value", [] { return CalcGou("x", "y"); }},
      {"'5 5' is not a valid floating point value", [] { return CheckRight("3", "4", "5 5"); }},
      {"' ' is not a valid floating point value", [] { return CalcSquare(" "); }},
      {"'-' is not a valid floating point value", [] { return CalcRoot("-"); }},
      {"Floating point overflow", [&] { return CalcSquare(big); }},
      {"Floating point overflow", [] { return CalcSquare("1.4e154"); }},
      {"Floating point overflow", [] { return CalcXian("1e308", "1.5e308"); }},
      {"Floating point overflow", [&] { return CheckRight("3", "4", big); }},
      {"Invalid floating point operation", [] { return CalcRoot("-4"); }},
      {"Invalid floating point operation", [] { return CalcGu("-5", "-3"); }},
      {"Invalid floating point operation", [] { return CalcGou("-5", "-3"); }},
  };
  for (const auto& [message, run] : rows) {
    SCOPED_TRACE(message);
    EXPECT_EQ(ErrorText(run), message);
  }
  // The other side of the limit: 1.3e154 squared is 1.69e308, which still fits, so no error may be
  // thrown.
  EXPECT_EQ(CalcSquare("1.3e154").warning, "");
}

}  // namespace
}  // namespace tessora
