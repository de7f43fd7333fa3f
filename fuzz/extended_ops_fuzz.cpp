// The core's extended type against the processor's x87 extended type, operation by operation:
// the same bits for every result, subnormals, overflow and ties included. A selector byte picks
// the operation and how the operands are shaped, then two 10-byte operands follow (or the bytes
// of a double, an integer or a decimal text).
#include <locale.h>  // NOLINT(modernize-deprecated-headers): strtold_l is POSIX

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/extended.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/native80.h"

namespace {

using tessora::Extended;
using tessora::fuzz::Canonical;
using tessora::fuzz::Require;
using tessora::fuzz::SameResult;
using tessora::fuzz::ToNative;

std::string Hex(Extended x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04x:%016llx", x.SignAndExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return buffer;
}

std::string Detail(const char* op, Extended x, Extended y, Extended ours, long double native) {
  return std::string(op) + " " + Hex(x) + " " + Hex(y) + " ours " + Hex(ours) + " x87 " +
         Hex(tessora::fuzz::FromNative(native));
}

// Moves an operand to where the interesting cases are: near the other operand's exponent (for
// cancellation and ties), into or just above the subnormals, or near the top of the range, with
// trailing zero bits so that exact halves occur.
Extended Shape(Extended x, Extended other, std::uint8_t shape) {
  std::uint16_t exponent = x.SignAndExponent();
  std::uint64_t significand = x.Significand();
  const int sign = exponent & 0x8000;
  int biased = exponent & 0x7fff;
  switch (shape & 7) {
    case 1:
      biased = (other.SignAndExponent() & 0x7fff) + (significand & 0x7f) - 63;
      break;
    case 2:
      biased = static_cast<int>(significand & 0x7f);
      break;
    case 3:
      biased = 0x7ffe - static_cast<int>(significand & 0x3f);
      break;
    case 4:
      biased = 0x3fff + static_cast<int>(significand & 0x7f) - 63;
      break;
    default:
      break;
  }
  if (biased < 0 || biased > 0x7ffe) biased = 0x3fff;
  if ((shape & 0x18) != 0) significand &= ~std::uint64_t{0} << (((shape >> 3) & 3) * 20);
  constexpr std::uint64_t kLeading = std::uint64_t{1} << 63;
  significand = biased == 0 ? significand & ~kLeading : significand | kLeading;
  return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

void CheckDecimal(const std::uint8_t* data, std::size_t size) {
  // Digits from the bytes (at most 60) and a decimal exponent reaching the whole range.
  if (size < 3) return;
  const bool negative = (data[0] & 1) != 0;
  const auto exponent =
      static_cast<std::int64_t>(static_cast<std::int16_t>(data[1] | data[2] << 8) % 5000);
  std::string digits;
  for (std::size_t i = 3; i < size && digits.size() < 60; ++i)
    digits.push_back(static_cast<char>('0' + data[i] % 10));
  while (!digits.empty() && digits.front() == '0') digits.erase(digits.begin());
  if (digits.empty()) return;
  const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
  const Extended ours = Extended::FromDecimal(negative, digits, exponent);
  const long double native = strtold_l(text.c_str(), nullptr, CLocale());
  Require(SameResult(ours, native), "decimal to extended", text + " ours " + Hex(ours));
}

void CheckDigits(Extended x) {
  x = Abs(x);
  if (!x.IsFinite() || x.IsZero()) return;
  char ours[18];
  int ourExponent = 0;
  x.Digits(18, ours, ourExponent);
  char scientific[48];
  const auto end = std::to_chars(scientific, scientific + sizeof scientific, ToNative(x),
                                 std::chars_format::scientific, 17)
                       .ptr;
  std::string theirs(1, scientific[0]);
  theirs.append(scientific + 2, 17);
  int theirExponent = 0;
  std::from_chars(scientific + 20 + (scientific[20] == '+' ? 1 : 0), end, theirExponent);
  Require(std::string(ours, 18) == theirs && ourExponent == theirExponent, "18 digits",
          Hex(x) + " ours " + std::string(ours, 18) + "e" + std::to_string(ourExponent) +
              " printed " + std::string(scientific, end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 1) return -1;
  const std::uint8_t op = input[0] % 16;
  if (op == 13) {
    CheckDecimal(input + 1, size - 1);
    return 0;
  }
  // Every other input counts: a short one is padded with zero bytes, a long one cut.
  std::uint8_t bytes[21] = {};
  std::memcpy(bytes, input + 1, std::min(size - 1, sizeof bytes));
  const std::uint8_t shape = bytes[0];
  const std::uint8_t* data = bytes + 1;
  if (op == 10 || op == 11 || op == 12) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, 8);
    if (op == 10) {  // from a double, exactly
      double d = 0;
      std::memcpy(&d, &bits, 8);
      const Extended ours = d;
      Require(SameResult(ours, static_cast<long double>(d)), "from double", Hex(ours));
    } else if (op == 11) {  // from a signed 64-bit integer
      const auto n = static_cast<std::int64_t>(bits);
      const Extended ours = n;
      Require(SameResult(ours, static_cast<long double>(n)), "from int64", Hex(ours));
    } else {  // from an unsigned 64-bit integer
      const Extended ours = bits;
      Require(SameResult(ours, static_cast<long double>(bits)), "from uint64", Hex(ours));
    }
    return 0;
  }
  const Extended y0 = Canonical(data + 10);
  const Extended x = Shape(Canonical(data), y0, static_cast<std::uint8_t>(shape & 0x1f));
  const Extended y = Shape(y0, x, static_cast<std::uint8_t>(shape >> 3 & 0x1f));
  const long double nx = ToNative(x), ny = ToNative(y);
  switch (op) {
    case 0:
      Require(SameResult(x + y, nx + ny), "add", Detail("+", x, y, x + y, nx + ny));
      break;
    case 1:
      Require(SameResult(x - y, nx - ny), "subtract", Detail("-", x, y, x - y, nx - ny));
      break;
    case 2:
      Require(SameResult(x * y, nx * ny), "multiply", Detail("*", x, y, x * y, nx * ny));
      break;
    case 3:
      Require(SameResult(x / y, nx / ny), "divide", Detail("/", x, y, x / y, nx / ny));
      break;
    case 4:
      Require(SameResult(Sqrt(x), std::sqrt(nx)), "sqrt",
              Detail("sqrt", x, y, Sqrt(x), std::sqrt(nx)));
      break;
    case 5: {
      const bool same = (x == y) == (nx == ny) && (x < y) == (nx < ny) && (x <= y) == (nx <= ny) &&
                        (x > y) == (nx > ny) && (x >= y) == (nx >= ny) && (x != y) == (nx != ny);
      Require(same, "compare", Detail("<=>", x, y, x, nx));
      break;
    }
    case 6: {  // to double, rounded to nearest, ties to even, subnormal and overflowing
      const double ours = x.ToDouble(), theirs = static_cast<double>(nx);
      const bool same = std::isnan(ours) ? std::isnan(theirs) : std::memcmp(&ours, &theirs, 8) == 0;
      Require(same, "to double", Hex(x));
      break;
    }
    case 7: {  // whole part, and the integer of a value below 2^63
      Require(SameResult(Trunc(x), std::trunc(nx)), "trunc",
              Detail("trunc", x, y, Trunc(x), std::trunc(nx)));
      if (x.IsFinite() && Abs(x) < Extended(9223372036854775807.0)) {
        Require(x.ToInt64() == static_cast<std::int64_t>(nx), "to int64", Hex(x));
      }
      break;
    }
    case 8: {  // negation, magnitude, scaling by a power of two
      Require(SameResult(-x, -nx) && SameResult(Abs(x), std::fabs(nx)), "negate", Hex(x));
      const int n = static_cast<int>(static_cast<std::int16_t>(y.Significand() & 0xffff)) / 2;
      Require(SameResult(Scale(x, n), std::ldexp(nx, n)), "scale",
              Detail("scale", x, y, Scale(x, n), std::ldexp(nx, n)));
      break;
    }
    case 9:
      CheckDigits(x);
      break;
    default: {  // a chain as the power function takes it: squares, sums and a quotient
      const Extended ours = Sqrt(x * x + y * y) / (x - y);
      const long double theirs = std::sqrt(nx * nx + ny * ny) / (nx - ny);
      Require(SameResult(ours, theirs), "chain", Detail("chain", x, y, ours, theirs));
      break;
    }
  }
  return 0;
}
