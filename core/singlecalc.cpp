/*
 * Works out right triangles, squares and square roots from typed texts and words the derivation
 * for the output controls. Each calculation refuses blank inputs first, checks the order of the
 * sides where it has two to compare, and only then rounds the inputs to 64-bit reals. Squares,
 * sums and differences stay in extended precision; roots are narrowed back to 64 bits. No state is
 * shared, and outputs are built last, so an exception leaves no partial result.
 */
#include "core/singlecalc.h"

#include "core/exactdecimal.h"
#include "core/numbertext.h"

namespace tessora {

namespace {

// Has to run before any conversion: the prompt is not a number, so TextToReal would throw instead
// of the panel getting its warning.
bool IsBlank(const std::string& text, const char* prompt) { return text.empty() || text == prompt; }

CalcOutcome Warning(const char* text) { return CalcOutcome{text, {}}; }

std::string T(Extended value) { return RealToText(value); }

// Throws ConversionError for a malformed text and FloatingPointError for a number beyond the
// double range.
double Stored(const std::string& text) { return NarrowToDouble(TextToReal(text)); }

// Exponent 2 takes the multiplication path of RealPower, so a negative x is accepted.
Extended Square(double x) { return RealPower(x, 2); }

}  // namespace

CalcOutcome CalcXian(const std::string& aText, const std::string& bText) {
  if (IsBlank(aText, kPromptA)) return Warning("勾不能为空！");
  if (IsBlank(bText, kPromptB)) return Warning("股不能为空！");
  // Equal legs pass. The comparison uses the extended values, before rounding to double could make
  // two close texts equal.
  if (RealTextAbove(aText, bText)) return Warning("勾不能大于股！");

  const double a = Stored(aText);
  const double b = Stored(bText);
  const Extended a2 = Square(a);
  const Extended b2 = Square(b);
  const Extended s = CheckExtended(a2 + b2);
  // 0.5 takes the logarithm path of RealPower; s is a sum of squares, so its base is never
  // negative. For 6 and 8, s is 100 and c is 10.
  const double c = NarrowToDouble(RealPower(s, 0.5));
  // Squared back from the rounded c, whereas Aprocess3 shows s, the sum itself.
  const Extended c2 = Square(c);

  return CalcOutcome{{},
                     {{"Axian", T(c) + "（" + T(c2) + "的平方根）"},
                      {"Aprocess1", "c^2=a^2+b^2"},
                      {"Aprocess2", "   =" + T(a) + "^2+" + T(b) + "^2"},
                      {"Aprocess3", "   =" + T(a2) + "+" + T(b2) + "=" + T(s)},
                      {"Aprocess4", "∴c=" + T(c)}}};
}

CalcOutcome CalcGu(const std::string& aText, const std::string& cText) {
  if (IsBlank(aText, kPromptA)) return Warning("勾不能为空！");
  if (IsBlank(cText, kPromptC)) return Warning("弦不能为空！");
  if (RealTextAbove(aText, cText)) return Warning("勾不能大于弦！");

  const double a = Stored(aText);
  const double c = Stored(cText);
  const Extended c2 = Square(c);
  const Extended a2 = Square(a);
  // Negative inputs can pass the order check and still make d negative: a = -5, c = 3 gives 9 - 25
  // = -16, and RealSqrt throws.
  const Extended d = CheckExtended(c2 - a2);
  const double b = NarrowToDouble(RealSqrt(d));
  // b is known only now, so this rule cannot be checked earlier: a = 4, c = 5 gives b = 3 and is
  // refused.
  if (a > b) return Warning("勾大于股！");
  const Extended b2 = Square(b);

  return CalcOutcome{{},
                     {{"Bgu", T(b) + "（" + T(b2) + "的平方根）"},
                      {"Bprocess1", "b^2=c^2-a^2"},
                      {"Bprocess2", "   =" + T(c) + "^2-" + T(a) + "^2"},
                      {"Bprocess3", "   =" + T(c2) + "-" + T(a2) + "=" + T(d)},
                      {"Bprocess4", "∴b=" + T(b)}}};
}

CalcOutcome CalcGou(const std::string& bText, const std::string& cText) {
  if (IsBlank(bText, kPromptB)) return Warning("股不能为空！");
  if (IsBlank(cText, kPromptC)) return Warning("弦不能为空！");
  if (RealTextAbove(bText, cText)) return Warning("股不能大于弦！");

  const double b = Stored(bText);
  const double c = Stored(cText);
  const Extended c2 = Square(c);
  const Extended b2 = Square(b);
  const Extended d = CheckExtended(c2 - b2);
  const double a = NarrowToDouble(RealSqrt(d));
  // Here the computed leg is the one that may be too long: b = 3, c = 5 gives a = 4.
  if (a > b) return Warning("勾大于股！计算失败！");
  const Extended a2 = Square(a);

  return CalcOutcome{{},
                     {{"Cgou", T(a) + "（" + T(a2) + "的平方根）"},
                      {"Cprocess1", "a^2=c^2-b^2"},
                      {"Cprocess2", "   =" + T(c) + "^2-" + T(b) + "^2"},
                      {"Cprocess3", "   =" + T(c2) + "-" + T(b2) + "=" + T(d)},
                      {"Cprocess4", "∴a=" + T(a)}}};
}

// c is not compared with the legs: 3, 4, 2 gets the negative verdict, not a warning.
CalcOutcome CheckRight(const std::string& aText, const std::string& bText,
                       const std::string& cText) {
  if (IsBlank(aText, kPromptA)) return Warning("勾不能为空！");
  if (IsBlank(bText, kPromptB)) return Warning("股不能为空！");
  if (IsBlank(cText, kPromptC)) return Warning("弦不能为空！");
  if (RealTextAbove(aText, bText)) return Warning("勾不能大于股！");

  const double a = Stored(aText);
  const double b = Stored(bText);
  const double c = Stored(cText);
  const Extended a2 = Square(a);
  const Extended b2 = Square(b);
  const Extended c2 = Square(c);
  // The verdict is taken on the decimal values typed, not on their binary approximations:
  // 0.3, 0.4, 0.5 is a right triangle although the rounded squares differ.
  const bool right = IsRightTriangleExact(aText, bText, cText);

  // Shown numbers have at most 15 digits, so they can look equal under a negative verdict: 1, 1,
  // 1.41421356237309505 shows 1+1 and 2.
  const std::string squares = "因为" + T(a) + "^2+" + T(b) + "^2=" + T(a2) + "+" + T(b2);
  if (right) {
    return CalcOutcome{{},
                       {{"Dyesornot", "此三角形是直角三角形。"},
                        {"reason1", squares + "=" + T(c) + "^2=" + T(c2) + "，"},
                        {"reason2", "所以，根据勾股定理，此三角形是直角三角形。"}}};
  }
  return CalcOutcome{{},
                     {{"Dyesornot", "此三角形不是直角三角形。"},
                      {"reason1", squares + "≠" + T(c) + "^2=" + T(c2) + "。"},
                      {"reason2", "所以，根据勾股定理，此三角形不是直角三角形"}}};
}

CalcOutcome CalcSquare(const std::string& xText) {
  if (IsBlank(xText, kPromptBase)) return Warning("底数不能为空！");
  const double x = Stored(xText);
  // The square may fit extended but not double: 1E200 gives 1E400, and narrowing throws overflow.
  const double y = NarrowToDouble(Square(x));
  return CalcOutcome{{}, {{"Emi", T(y)}}};
}

CalcOutcome CalcRoot(const std::string& xText) {
  if (IsBlank(xText, kPromptRadicand)) return Warning("被开方数不能为空！");
  const double x = Stored(xText);
  // A negative x throws here; zero is accepted.
  const double r = NarrowToDouble(RealSqrt(x));
  return CalcOutcome{{}, {{"Fsqrt", T(r)}}};
}

}  // namespace tessora
