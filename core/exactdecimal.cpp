#include "core/exactdecimal.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <limits>

#include "core/decimaltext.h"
#include "core/numbertext.h"

namespace tessora {

namespace {

detail::DecimalText ParseInRange(const std::string& text) {
  auto decimal = detail::ParseDecimalText(text);
  if (!decimal) detail::ThrowNotReal(text);
  // Only a text near the top of the range needs the binary conversion to settle it.
  const std::int64_t magnitude =
      static_cast<std::int64_t>(decimal->digits.size()) + decimal->exponent;
  if (magnitude > 4931 && !detail::DecimalToReal(*decimal)) detail::ThrowNotReal(text);
  return std::move(*decimal);
}

}  // namespace

bool IsRightTriangleExact(const std::string& aText, const std::string& bText,
                          const std::string& cText) {
  const std::array<detail::DecimalText, 3> sides = {ParseInRange(aText), ParseInRange(bText),
                                                    ParseInRange(cText)};
  // Bring the three to one power of ten so the test is on integers: A^2 + B^2 = C^2.
  std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
  for (const auto& side : sides) {
    if (!side.digits.empty()) lowest = std::min(lowest, side.exponent);
  }
  std::array<mpz_class, 3> scaled;
  for (std::size_t k = 0; k < 3; ++k) {
    if (sides[k].digits.empty()) continue;  // stays 0
    scaled[k].set_str(sides[k].digits, 10);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(sides[k].exponent - lowest));
    scaled[k] *= power;
  }
  mpz_class left = scaled[0] * scaled[0];
  mpz_addmul(left.get_mpz_t(), scaled[1].get_mpz_t(), scaled[1].get_mpz_t());
  const mpz_class right = scaled[2] * scaled[2];
  return left == right;
}

}  // namespace tessora
