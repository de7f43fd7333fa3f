#pragma once
// Number text: the only ways text becomes a number and a number becomes text, the shared
// arithmetic with its floating-point checks, the key rules of entry fields, the grey-prompt
// rule and the text rule of the error box. Locale-independent: "." is always the separator.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace tessora {

// A text that is not a number of the required form. what() names the text unchanged:
// "'1.2.3' is not a valid floating point value" or "'x' is not a valid integer value".
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FloatingPointErrorKind { InvalidOperation, DivisionByZero, Overflow };

// what(): "Invalid floating point operation", "Floating point division by zero" or
// "Floating point overflow".
class FloatingPointError : public std::runtime_error {
 public:
  explicit FloatingPointError(FloatingPointErrorKind kind);
  FloatingPointErrorKind kind() const noexcept { return kind_; }

 private:
  FloatingPointErrorKind kind_;
};

// Decimal text to 80-bit extended, correctly rounded. Throws ConversionError.
Extended TextToReal(const std::string& text);
// Decimal or hexadecimal ("$", "x", "0x") 32-bit integer. Throws ConversionError.
std::int32_t TextToInt(const std::string& text);
// TextToReal(first) > TextToReal(second), converting first before second, so a failure names
// the first-listed text: C++ leaves the order of the two operands of ">" to the compiler.
bool RealTextAbove(const std::string& first, const std::string& second);
// General format, at most 15 significant digits; "1E15", "1.5E-7" outside [0.0001, 1E15).
std::string RealToText(Extended value);
std::string IntToText(std::int32_t value);

// Squares by repeated multiplication; other exponents through the logarithm.
// Throws FloatingPointError (invalid operation for a negative base on the logarithm path,
// overflow beyond the extended range).
Extended RealPower(Extended base, Extended exponent);
// Correctly rounded square root. Throws FloatingPointError (invalid operation) for x < 0.
Extended RealSqrt(Extended x);
// Stores an extended value as a 64-bit real, rounding to nearest. Throws FloatingPointError
// (overflow) when the rounded value is beyond the double range.
double NarrowToDouble(Extended value);
// Raises FloatingPointError (overflow) when an extended result is infinite; returns it otherwise.
Extended CheckExtended(Extended value);

// Key rules: true when the typed character passes, false when it is dropped.
// Enter is U'\r' (13), Backspace U'\b' (8).
bool NumberKeyFilter(char32_t ch, const std::string& currentText);
bool DigitKeyFilter(char32_t ch);
bool BlockKeyFilter(char32_t ch);

// Chinese input methods type numbers in forms of their own: the full-width digits "０"…"９"
// (U+FF10…U+FF19), the full-width full stop "．" (U+FF0E) and, in Chinese mode, the ideographic
// full stop "。" (U+3002). Wherever a number text enters the program (typed, composed, pasted,
// dropped, read from a file) they stand for "0"…"9" and "."; the rules of the input then apply
// as to the plain characters. Every other character stays as it is, and each form is one
// UTF-16 unit as its plain character is, so positions in a text do not move.
char32_t NumberInputChar(char32_t ch);
bool HasNumberInputForms(std::string_view utf8);
bool HasNumberInputForms(std::u16string_view utf16);
std::string NumberInputText(std::string_view utf8);
std::u16string NumberInputText(std::u16string_view utf16);

// True for a text of one or more "0" and nothing else: a count, row or step that is zero.
bool AllZeros(const std::string& text);

// The grey prompt of an empty input box. A change tells the box its new text and colour.
struct PromptChange {
  std::string text;
  bool grey = false;  // false: black RGB(0, 0, 0); true: grey RGB(128, 128, 128)
};
// Focus arrives: a box that shows its prompt is emptied and turns black.
std::optional<PromptChange> PromptTextEntry(const std::string& text, const std::string& prompt);
// Focus leaves: an empty box shows its prompt in grey again.
std::optional<PromptChange> PromptTextExit(const std::string& text, const std::string& prompt);

// The text the error box shows for an error message: "." is appended when the message is not
// empty and its last character sorts after "." (every non-ASCII character does). The text a
// ConversionError names is shown by its first 40 characters and "…" when it is longer.
std::string ErrorBoxText(const std::string& message);

}  // namespace tessora
