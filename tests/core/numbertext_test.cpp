/*
 * Checks the conversions between numbers and text, the power, root and narrowing functions, and
 * the text rules of number boxes, prompts and error boxes. Many tests run a table of rows through
 * one function and put the row's name or text into the trace, so a failure tells which row broke.
 * Real results are often compared with 80-bit patterns from Bits, where an error in the last bit
 * shows; others go through RealToText first, so that only fifteen digits count. Two helpers turn a
 * thrown error into its kind or message, which an ordinary expectation can compare.
 */
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "tests/core/extendedbits.h"

namespace tessora {
namespace {

using testing::Bits;

std::string Repeat(char ch, std::size_t count) { return std::string(count, ch); }

// Takes any callable, so a test can wrap a single call in a lambda. An exception of another type
// is not caught here and fails the test through the framework.
template <typename F>
FloatingPointErrorKind FailureKind(F&& f) {
  try {
    f();
  } catch (const FloatingPointError& error) {
    return error.kind();
  }
  // The function must return something when nothing was thrown, and InvalidOperation is also a
  // kind that tests expect. Without this recorded failure, such a test would pass although no
  // error came.
  ADD_FAILURE() << "no FloatingPointError";
  return FloatingPointErrorKind::InvalidOperation;
}

// `integer` picks the parser whose message is wanted; the parsed value itself is dropped.
std::string ConversionMessage(const std::string& text, bool integer) {
  try {
    if (integer) {
      TextToInt(text);
    } else {
      TextToReal(text);
    }
  } catch (const ConversionError& error) {
    return error.what();
  }
  // Matches no expected message, so a text that is wrongly accepted shows up as a plain mismatch.
  return "(no error)";
}

struct RealTextRow {
  const char* name;
  // A plain double literal serves where a double holds the value exactly, such as 12.5. Values
  // like 0.0001 need Bits, because a double literal would bring its own 53-bit rounding into the
  // test.
  Extended value;
  const char* text;
};

TEST(RealToText, FormatsLikeTheGeneralFifteenDigitForm) {
  // The form is chosen after rounding to fifteen digits. The row "rounds up into exponent form"
  // holds about 999999999999999.9, which rounds to sixteen digits before the point and so prints
  // as 1E15, while 999999999999999 stays fixed. At the lower end 0.0001 is the last fixed value
  // and anything that still rounds below it gets an exponent. Trailing zeros are dropped after the
  // point only: the root of two rounds to 1.41421356237310 and prints one digit shorter, but
  // 100000000000000 keeps its zeros.
  const std::vector<RealTextRow> rows = {
      {"zero", 0.0, "0"},
      {"negative zero", -0.0, "0"},
      {"whole", 5.0, "5"},
      {"negative half", -2.5, "-2.5"},
      {"fraction", 12.5, "12.5"},
      {"one third", Bits(0x3ffd, 0xaaaaaaaaaaaaaaab), "0.333333333333333"},
      {"two thirds", Bits(0x3ffe, 0xaaaaaaaaaaaaaaab), "0.666666666666667"},
      {"root two", Bits(0x3fff, 0xb504f333f9de6484), "1.4142135623731"},
      {"root three", Bits(0x3fff, 0xddb3d742c265539e), "1.73205080756888"},
      {"double sum 0.1 + 0.2", Bits(0x3ffd, 0x999999999999a000), "0.3"},
      {"smallest fixed", Bits(0x3ff1, 0xd1b71758e219652c), "0.0001"},
      {"fixed with three zeros", Bits(0x3ff2, 0x80f98fa376922d95), "0.000123"},
      {"largest exponent form below", Bits(0x3fee, 0xa7c5ac471b478423), "1E-5"},
      {"small with fraction", Bits(0x3fe8, 0xa10fafa06c1bb20d), "1.5E-7"},
      {"fifteen nines", 999999999999999.0, "999999999999999"},
      {"rounds up into exponent form", Bits(0x4030, 0xe35fa9319ffff99a), "1E15"},
      {"ten to fifteen", 1e15, "1E15"},
      {"three times ten to fifteen", 3e15, "3E15"},
      {"eighteen digits", Bits(0x4037, 0xdb4da5d31879a700), "1.23456789012346E17"},
      {"googol", Bits(0x414b, 0x924d692ca61be758), "1E100"},
      {"negative exponent form", -Bits(0x3fe8, 0xa10fafa06c1bb20d), "-1.5E-7"},
      {"rounds up to the fixed border", Bits(0x3ff1, 0xd1b71758e219651d), "0.0001"},
      {"just below the fixed border", Bits(0x3ff1, 0xd1b71758e21716e0), "9.9999999999999E-5"},
      {"one thousandth", Bits(0x3ff5, 0x83126e978d4fdf3b), "0.001"},
      {"fifteen digits before the point", Bits(0x402d, 0xe0910c1bbef33333), "123456789012346"},
      {"padded with zeros after rounding", Bits(0x402d, 0xb5e620f480000083), "100000000000000"},
      // The sixteenth digit rounds half up, not to even.
      {"half rounds up from an even digit", 1234567890123465.0, "1.23456789012347E15"},
      // Rounded to 18 digits first (…4445), then to 15 (…445 -> …45).
      {"rounded twice", Bits(0x3ffb, 0xfcd6e9ba37b0513c), "0.123456789012345"},
      {"carry through nines", Bits(0x3ffe, 0xffffffffffffff48), "1"},
      {"negative carry", Bits(0xc044, 0xd8d726b7177a79e6), "-1E21"},
      {"largest extended", Bits(0x7ffe, 0xffffffffffffffff), "1.18973149535723E4932"},
      {"smallest extended", Bits(0x0000, 0x0000000000000001), "3.64519953188247E-4951"},
      {"large whole", 10000000000000000.0, "1E16"},
      {"negative whole", -1234567.0, "-1234567"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // An expectation, not an assertion, so one bad row does not hide the results of the rows after
    // it.
    EXPECT_EQ(RealToText(row.value), row.text);
  }
}

struct TextRealRow {
  const char* name;
  // A std::string, because some texts are thousands of characters long and are put together with
  // Repeat.
  std::string text;
  Extended value;
};

TEST(TextToReal, ReadsTheGrammar) {
  // A mantissa needs a digit or at least a point: "." and ".e1" read as zero, while "e5" is
  // refused in the test of rejected texts. An exponent letter may stand without digits and then
  // counts for nothing, so "1E" is 1. Values too small for the format become zero without an
  // error, as "1e-4999" does.
  const std::vector<TextRealRow> rows = {
      {"point alone", ".", 0.0},
      {"trailing point", "5.", 5.0},
      {"leading point", ".5", 0.5},
      {"spaces around", " 12 ", 12.0},
      {"leading zeros", "007", 7.0},
      {"plus sign", "+3", 3.0},
      {"exponent", "1e3", 1000.0},
      {"exponent letter without digits", "1E", 1.0},
      {"point before an exponent", ".e1", 0.0},
      {"fraction with leading zeros", "0.0025", Bits(0x3ff6, 0xa3d70a3d70a3d70a)},
      {"fraction and exponent", "12.5e-3", Bits(0x3ff8, 0xcccccccccccccccd)},
      {"trailing zeros in the fraction", "1.2500", 1.25},
      {"exponent sign without digits", "1e+", 1.0},
      {"signed exponent", "1.5E+2", 150.0},
      {"everything", "  -.5e-1  ", Bits(0xbffa, 0xcccccccccccccccd)},
      {"decimal fraction", "0.1", Bits(0x3ffb, 0xcccccccccccccccd)},
      {"exponent 499", "1e499", Bits(0x4678, 0xc7c265ea160544ac)},
      {"exponent reaching 500", "1e500", Bits(0x467b, 0xf9b2ff649b8695d7)},
      {"exponent with leading zeros", "1e0000000000000000003", 1000.0},
      {"exponent read up to 4999", "1e-4999", 0.0},
      {"ten to 400", "1" + Repeat('0', 400), Bits(0x452f, 0xda763fc8cb9ff9e6)},
      {"ten to 309", "1" + Repeat('0', 309), Bits(0x4401, 0xb201833b35d63f73)},
      {"many leading zeros", Repeat('0', 10000) + "1.5", 1.5},
      {"underflow to zero", "0." + Repeat('0', 10000) + "5", 0.0},
      {"denormal", "3.64519953188247460e-4951", Bits(0x0000, 0x0000000000000001)},
      // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: ties go to the even significand.
      {"tie to even, down", "18446744073709551617", 18446744073709551616.0},
      {"tie to even, up", "18446744073709551619", Bits(0x403f, 0x8000000000000002)},
      {"long tail breaks the tie", "18446744073709551617." + Repeat('0', 10000) + "1",
       Bits(0x403f, 0x8000000000000001)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TextToReal(row.text), row.value);
  }
}

TEST(TextToReal, NegativeZeroKeepsItsSignButPrintsAsZero) {
  const Extended value = TextToReal("-0");
  EXPECT_EQ(value, 0.0);
  // The comparison with 0.0 holds for either sign of zero, so the sign bit has to be checked
  // separately.
  EXPECT_TRUE(value.SignBit());
  EXPECT_EQ(RealToText(value), "0");
}

TEST(TextToReal, RejectsWhatIsNotANumber) {
  // Spaces around a number are accepted, but tabs and line ends are not. The exponent rows meet
  // two limits: "1e4999" is refused because the value exceeds the largest extended number, about
  // 1.19E4932, whereas "1e-5000" is refused for its exponent alone, since "1e-4999" reads as zero.
  // The three bytes EF BC 91 are a full-width 1; the parser does not take it, so NumberInputText
  // has to run before it.
  const std::vector<std::string> texts = {"",       "1.2.3",   "1,5",    "12a",
                                          "+",      "-",       "e5",     " ",
                                          "1 2",    "\t1",     "1e5 x",  "--1",
                                          "0x10",   "inf",     "nan",    "\xEF\xBC\x91",
                                          "1e5000", "1e-5000", "1e4999", "1" + Repeat('0', 5000),
                                          "1e1.5",  "1\n"};
  for (const auto& text : texts) {
    // Keeps the text of 5001 characters from flooding the output.
    SCOPED_TRACE(text.size() < 40 ? text : text.substr(0, 40));
    EXPECT_THROW(TextToReal(text), ConversionError);
  }
}

TEST(TextToReal, MessageQuotesTheTextUnchanged) {
  EXPECT_EQ(ConversionMessage("", false), "'' is not a valid floating point value");
  EXPECT_EQ(ConversionMessage("1.2.3", false), "'1.2.3' is not a valid floating point value");
  // The spaces that the parser would skip still appear between the quotes.
  EXPECT_EQ(ConversionMessage(" 1,5 ", false), "' 1,5 ' is not a valid floating point value");
}

TEST(TextToReal, AValueBeyondTheDoubleRangeOverflowsWhenNarrowed) {
  // Ten to the 309th is an ordinary value in the extended format but lies above the largest
  // double, about 1.8E308. Reading it must therefore succeed, and only the narrowing may fail.
  const Extended value = TextToReal("1" + Repeat('0', 309));
  EXPECT_EQ(FailureKind([&] { NarrowToDouble(value); }), FloatingPointErrorKind::Overflow);
}

// Qt sets the process locale from the environment; a comma-decimal one must change nothing.
TEST(NumberText, IgnoresACommaDecimalLocale) {
  // The locale's name on glibc, and the two forms Windows' C library knows.
  bool set = false;
  // setlocale returns null for a name the system does not know and leaves the locale as it was, so
  // the names can be tried in turn.
  for (const char* name : {"de_DE.UTF-8", "de-DE", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name)) {
      set = true;
      break;
    }
  }
  if (!set) GTEST_SKIP() << "no German locale is installed";
  // Proves that the chosen locale really uses a comma; with a point the checks below would pass
  // without testing anything.
  ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  EXPECT_EQ(TextToReal("1.5"), 1.5);
  EXPECT_EQ(TextToReal("2.5e-3"), Bits(0x3ff6, 0xa3d70a3d70a3d70a));
  EXPECT_THROW(TextToReal("1,5"), ConversionError);
  EXPECT_EQ(RealToText(2.5), "2.5");
  EXPECT_EQ(RealToText(Bits(0x3fe8, 0xa10fafa06c1bb20d)), "1.5E-7");
  EXPECT_EQ(RealToText(Bits(0x3ffd, 0xaaaaaaaaaaaaaaab)), "0.333333333333333");
  // The locale belongs to the whole process, so without this line later tests would run with the
  // comma as well.
  std::setlocale(LC_ALL, "C");
}

struct TextIntRow {
  const char* name;
  const char* text;
  std::int32_t value;
};

TEST(TextToInt, ReadsDecimalAndHexadecimal) {
  // Hexadecimal digits give a 32-bit pattern, not a magnitude: $FFFFFFFF is -1, and a minus sign
  // then negates that to 1. Negating $80000000 wraps around to the same smallest value. Leading
  // zeros do not count towards the eight digits, so $000000000FF is still 255.
  const std::vector<TextIntRow> rows = {
      {"largest", "2147483647", 2147483647},
      {"smallest", "-2147483648", INT32_MIN},
      {"leading space", "  12", 12},
      {"plus", "+5", 5},
      {"double zero", "00", 0},
      {"leading zeros", "007", 7},
      {"dollar", "$1F", 31},
      {"0x", "0x10", 16},
      {"0X", "0X10", 16},
      {"x", "x10", 16},
      {"X", "Xff", 255},
      {"hex leading zeros", "$000000000FF", 255},
      {"eight F digits", "$FFFFFFFF", -1},
      {"negated eight F digits", "-$FFFFFFFF", 1},
      {"hex sign bit", "$80000000", INT32_MIN},
      {"negated hex sign bit", "-0x80000000", INT32_MIN},
      {"negative hex", "-$10", -16},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TextToInt(row.text), row.value);
  }
}

TEST(TextToInt, RejectsOtherTexts) {
  // Decimal texts must fit the signed range, so 2147483648 fails although $80000000 is accepted.
  // Unlike TextToReal, this parser refuses a trailing space: "12 " fails. A sign has to come
  // before the hexadecimal prefix and directly before what follows it, so "0x-1" and "- 5" fail
  // too.
  for (const char* text :
       {"", " ", "2147483648", "-2147483649", "99999999999999999999", "12 ", "- 5", "1.0", "1e3",
        "$", "0x", "x", "$100000000", "$1G", "--1", "+-1", "0x-1", "\t1", "$ 1"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TextToInt(text), ConversionError);
  }
  EXPECT_EQ(ConversionMessage("x", true), "'x' is not a valid integer value");
  EXPECT_EQ(ConversionMessage("", true), "'' is not a valid integer value");
}

TEST(IntToText, WritesPlainDecimal) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-5), "-5");
  // The smallest value has no positive counterpart in 32 bits, so code that negates first and then
  // writes digits would go wrong here.
  EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntToText(INT32_MAX), "2147483647");
}

TEST(RealPower, TakesItsCasesInOrder) {
  // The zero exponent is decided before the zero base, which makes 0 to the power 0 equal to 1. A
  // negative base is fine with a whole exponent and keeps its sign for odd ones; with a fractional
  // exponent it raises an error, as RaisesTheFloatingPointErrors expects.
  EXPECT_EQ(RealPower(0, 0), 1.0);
  EXPECT_EQ(RealPower(-7, 0), 1.0);
  EXPECT_EQ(RealPower(0, 0.5), 0.0);
  EXPECT_EQ(RealPower(-3, 2), 9.0);
  EXPECT_EQ(RealPower(-2, 3), -8.0);
  EXPECT_EQ(RealPower(2, 10), 1024.0);
  EXPECT_EQ(RealPower(2, -2), 0.25);
  // Compared as text, so a deviation beyond the fifteenth digit is tolerated for fractional
  // exponents; the whole exponents above must be exact.
  EXPECT_EQ(RealToText(RealPower(25, 0.5)), "5");
  EXPECT_EQ(RealToText(RealPower(2, 0.5)), "1.4142135623731");
  EXPECT_EQ(RealToText(RealPower(10, 1.5)), "31.6227766016838");
}

TEST(RealPower, SquareIsOneRoundedProduct) {
  // The square of a 53-bit double can need up to 106 bits, more than the 64 of an extended
  // significand, so the product really is rounded. A result obtained through logarithms could
  // differ in the last bits. The square of -7.77e-200 is also far below the range of a double,
  // which shows that the work is not done in double.
  for (double x : {1.1, 0.3, 1.23456789012345678, 3.0e150, -7.77e-200}) {
    SCOPED_TRACE(x);
    const Extended wide = x;
    EXPECT_EQ(RealPower(wide, 2), wide * wide);
  }
}

TEST(RealPower, RaisesTheFloatingPointErrors) {
  EXPECT_EQ(FailureKind([] { RealPower(-4, 0.5); }), FloatingPointErrorKind::InvalidOperation);
  EXPECT_EQ(FailureKind([] { RealPower(0, -1); }), FloatingPointErrorKind::DivisionByZero);
  EXPECT_EQ(FailureKind([] { RealPower(0, -0.5); }), FloatingPointErrorKind::DivisionByZero);
  // The base is about 1E3000, valid by itself; its square, about 1E6000, is beyond the largest
  // extended value.
  EXPECT_EQ(FailureKind([] { RealPower(Bits(0x66ec, 0xdc724cd44411af53), 2); }),
            FloatingPointErrorKind::Overflow);
  EXPECT_EQ(FailureKind([] { RealPower(10, 5000.5); }), FloatingPointErrorKind::Overflow);
}

TEST(RealSqrt, IsCorrectlyRounded) {
  EXPECT_EQ(RealSqrt(0), 0.0);
  EXPECT_EQ(RealSqrt(16), 4.0);
  // The square needs 63 significant bits. Written as a double literal it would be rounded before
  // the root was taken, hence the 64-bit integer.
  EXPECT_EQ(RealSqrt(std::uint64_t{9223372030926249001}), 3037000499.0);  // an exact 64-bit square
  EXPECT_EQ(RealToText(RealSqrt(2)), "1.4142135623731");
  // The correctly rounded root of 2: its square and those of its neighbours straddle 2 so that
  // no other 64-bit significand is nearer.
  EXPECT_EQ(RealSqrt(2), Bits(0x3fff, 0xb504f333f9de6484));
  EXPECT_EQ(RealSqrt(3), Bits(0x3fff, 0xddb3d742c265539e));
  // The smallest value is 2^-16445, so its root is 2^-8222.5, or root two times 2^-8223. That
  // gives the significand of root two again and the biased exponent 16383 - 8223 = 8160, which is
  // 0x1fe0.
  EXPECT_EQ(RealSqrt(Bits(0x0000, 0x0000000000000001)), Bits(0x1fe0, 0xb504f333f9de6484));
  // The exact root lies a hair below the midpoint between the all-ones significand and the next
  // power of two, so it must round down to all ones.
  EXPECT_EQ(RealSqrt(Bits(0x7ffe, 0xffffffffffffffff)), Bits(0x5ffe, 0xffffffffffffffff));
  EXPECT_EQ(FailureKind([] { RealSqrt(-1); }), FloatingPointErrorKind::InvalidOperation);
}

TEST(NarrowToDouble, RoundsAndOverflowsAtTheDoubleRange) {
  EXPECT_EQ(NarrowToDouble(Bits(0x43fe, 0x8e679c2f5e44ff8f)), 1e308);
  EXPECT_EQ(NarrowToDouble(Bits(0x3ffb, 0xcccccccccccccccd)), 0.1);
  // A value far below the smallest double narrows to zero without an error; only the upper end
  // raises one.
  EXPECT_EQ(NarrowToDouble(Bits(0x0c17, 0x9c3d73864f3805c0)), 0.0);
  // The text is slightly above DBL_MAX but less than half a unit away, so it rounds back to
  // DBL_MAX. The next text is past that halfway point and has to overflow.
  EXPECT_EQ(NarrowToDouble(TextToReal("1.7976931348623158e308")), DBL_MAX);
  EXPECT_EQ(FailureKind([] { NarrowToDouble(TextToReal("1.797693134862316e308")); }),
            FloatingPointErrorKind::Overflow);
  EXPECT_EQ(FailureKind([] { NarrowToDouble(Bits(0xc401, 0xb201833b35d63f73)); }),
            FloatingPointErrorKind::Overflow);
  // Doubling the largest value leaves the extended range, and CheckExtended turns that result into
  // an error. The largest value itself passes through unchanged.
  EXPECT_EQ(FailureKind([] { CheckExtended(Bits(0x7ffe, 0xffffffffffffffff) * 2); }),
            FloatingPointErrorKind::Overflow);
  EXPECT_EQ(CheckExtended(Bits(0x7ffe, 0xffffffffffffffff)), Bits(0x7ffe, 0xffffffffffffffff));
}

TEST(FloatingPointError, NamesItsKind) {
  EXPECT_STREQ(FloatingPointError(FloatingPointErrorKind::InvalidOperation).what(),
               "Invalid floating point operation");
  EXPECT_STREQ(FloatingPointError(FloatingPointErrorKind::DivisionByZero).what(),
               "Floating point division by zero");
  EXPECT_STREQ(FloatingPointError(FloatingPointErrorKind::Overflow).what(),
               "Floating point overflow");
}

// Simulates typing at the end of the text: each key is judged against what has been typed so far,
// and only digits and points are added. For "1.5." the last point is refused because the text
// already holds one. Backspace and Enter would change nothing here even though the filter admits
// them.
std::string TypeIntoNumberBox(const std::u32string& keys) {
  std::string text;
  for (char32_t ch : keys) {
    if (NumberKeyFilter(ch, text) && ch >= U'0' && ch <= U'9') text.push_back(char(ch));
    if (NumberKeyFilter(ch, text) && ch == U'.') text.push_back('.');
  }
  return text;
}

TEST(KeyRules, NumberKeyFilterTakesDigitsOnePointBackspaceAndEnter) {
  EXPECT_EQ(TypeIntoNumberBox(U"1.5."), "1.5");
  EXPECT_TRUE(NumberKeyFilter(U'.', ""));
  // The whole text counts, even a selected point that the key would replace.
  EXPECT_FALSE(NumberKeyFilter(U'.', "1.5"));
  EXPECT_TRUE(NumberKeyFilter(U'7', "1.5"));
  EXPECT_TRUE(NumberKeyFilter(U'\b', "1.5"));
  EXPECT_TRUE(NumberKeyFilter(U'\r', ""));
  // The control codes 3, 0x16 and 0x18 are what Ctrl+C, Ctrl+V and Ctrl+X send as characters. The
  // full-width 1 is refused as well, so NumberInputChar must map a character before the filter
  // sees it.
  for (char32_t ch : {U'-', U'+', U'E', U'e', U',', U' ', U'中', U'\x03', U'\x16', U'\x18', U'\x7f',
                      U'\t', U'\uff11'}) {
    SCOPED_TRACE(static_cast<std::uint32_t>(ch));
    EXPECT_FALSE(NumberKeyFilter(ch, ""));
  }
}

TEST(KeyRules, DigitKeyFilterTakesDigitsAndBackspace) {
  for (char32_t ch : {U'0', U'5', U'9', U'\b'}) EXPECT_TRUE(DigitKeyFilter(ch));
  // In contrast to NumberKeyFilter, the point and Enter are refused, and no text is passed because
  // the answer depends on the key alone.
  for (char32_t ch : {U'.', U'\r', U'-', U'a', U' ', U'\x16'}) EXPECT_FALSE(DigitKeyFilter(ch));
}

TEST(KeyRules, BlockKeyFilterDropsEverything) {
  for (char32_t ch : {U'\b', U'\r', U'1', U'a', U'.', U'中'}) EXPECT_FALSE(BlockKeyFilter(ch));
}

TEST(NumberInput, InputMethodFormsStandForDigitsAndThePoint) {
  // The first and last full-width digits are tested along with their direct neighbours FF0F and
  // FF1A below, which would catch a range that is one too wide.
  EXPECT_EQ(NumberInputChar(U'\uFF10'), U'0');
  EXPECT_EQ(NumberInputChar(U'\uFF19'), U'9');
  EXPECT_EQ(NumberInputChar(U'\uFF0E'), U'.');
  EXPECT_EQ(NumberInputChar(U'\u3002'), U'.');
  // Neighbours of the forms, and characters an input method also sends, stay as they are.
  for (char32_t ch : {U'\uFF0F', U'\uFF1A', U'\uFF0D', U'\uFF0C', U'\u3001', U'\u3003', U'中',
                      U'5', U'.', U'a', U'\U0001F600'}) {
    SCOPED_TRACE(static_cast<std::uint32_t>(ch));
    EXPECT_EQ(NumberInputChar(ch), ch);
  }

  struct Case {
    const char* text;
    const char* normal;
  };
  // In UTF-8 each form takes three bytes and its replacement one, so the result gets shorter:
  // "３。５" goes from nine bytes to three. A form cut off at the end of the text must be copied as
  // it is, without reading past the end.
  for (const Case& c : std::initializer_list<Case>{
           {"", ""},
           {"12.5", "12.5"},
           {"３。５", "3.5"},
           {"１２．５", "12.5"},
           {"。５", ".5"},
           {"０１２３４５６７８９", "0123456789"},
           {"勾３股", "勾3股"},
           // Other characters that share a first byte with the forms, and cut-off forms.
           {"\xEF\xBC\x8F\xEF\xBC\x9A\xE3\x80\x81", "\xEF\xBC\x8F\xEF\xBC\x9A\xE3\x80\x81"},
           {"1\xEF\xBC", "1\xEF\xBC"},
           {"\xE3\x80", "\xE3\x80"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberInputText(std::string_view(c.text)), c.normal);
    // The predicate must be true exactly when the conversion changes the text, so the expected
    // answer is derived from the row itself.
    EXPECT_EQ(HasNumberInputForms(std::string_view(c.text)), std::string_view(c.text) != c.normal);
  }
  EXPECT_EQ(NumberInputText(std::u16string_view(u"３。５x．")), u"3.5x.");
  EXPECT_TRUE(HasNumberInputForms(std::u16string_view(u"1。")));
  EXPECT_FALSE(HasNumberInputForms(std::u16string_view(u"1.中")));
}

TEST(PromptText, EntryEmptiesAPromptAndExitRestoresIt) {
  const std::string prompt = "请输入勾";
  // The entry and exit functions return a new state only when something has to change; an empty
  // result means that text and colour stay as they are.
  const auto entered = PromptTextEntry(prompt, prompt);
  // An assertion, because the lines after it dereference the result.
  ASSERT_TRUE(entered);
  EXPECT_EQ(entered->text, "");
  EXPECT_FALSE(entered->grey);
  EXPECT_FALSE(PromptTextEntry("3", prompt));
  EXPECT_FALSE(PromptTextEntry("", prompt));

  const auto left = PromptTextExit("", prompt);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->text, prompt);
  EXPECT_TRUE(left->grey);
  EXPECT_FALSE(PromptTextExit("3", prompt));
  EXPECT_FALSE(PromptTextExit("  ", prompt));  // spaces are text
}

TEST(ErrorBoxText, AppendsAPointAfterCharactersThatSortAfterIt) {
  // The last character decides: "!", ")", "," , "-" and the space sort before the point and get
  // none, while "/" sorts directly after it and does. The quoted text is counted in characters,
  // not bytes: forty nines stay whole, but 39 ones followed by two Chinese characters make 41, so
  // the first of the two is kept and the second gives way to the ellipsis.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Floating point overflow", "Floating point overflow."},
      {"'1.2.3' is not a valid floating point value",
       "'1.2.3' is not a valid floating point value."},
      {"ends in a point.", "ends in a point."},
      {"", ""},
      {"paren)", "paren)"},
      {"bang!", "bang!"},
      {"dash-", "dash-"},
      {"comma,", "comma,"},
      {"space ", "space "},
      {"slash/", "slash/."},
      {"digit 9", "digit 9."},
      {"中文", "中文."},
      // A long text by its first 40 characters, cut between characters, however long.
      {"'" + std::string(40, '9') + "' is not a valid floating point value",
       "'" + std::string(40, '9') + "' is not a valid floating point value."},
      {"'" + std::string(52428800, '9') + "' is not a valid floating point value",
       "'" + std::string(40, '9') + "…' is not a valid floating point value."},
      {"'" + std::string(39, '1') + "勾股' is not a valid integer value",
       "'" + std::string(39, '1') + "勾…' is not a valid integer value."},
  };
  for (const auto& [message, shown] : rows) {
    // One message is over 50 million characters long, so the trace shows only its beginning.
    SCOPED_TRACE(message.substr(0, 60));
    EXPECT_EQ(ErrorBoxText(message), shown);
  }
}

}  // namespace
}  // namespace tessora
