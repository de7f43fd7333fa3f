// Log and Exp of the core's extended type against MPFR's correctly rounded result in the 80-bit
// format itself: 64 bits of precision, the x87 exponent range, subnormals emulated. The core
// gets there another way (a wider result rounded to odd, then its own rounding), so an error in
// either shows. A selector byte picks the function and the operand's range, then 10 bytes.
#include <mpfr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/extended.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/native80.h"

namespace {

using tessora::Extended;

std::string Hex(Extended x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04x:%016llx", x.SignAndExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return buffer;
}

// The 80-bit format in MPFR's terms while it lives: 2^-16445 = 0.1b × 2^-16444 is the least
// subnormal, and below 2^16384 = 0.1b × 2^16385 everything is finite. The core's own use of
// MPFR gets the default range back afterwards.
class X87Range {
 public:
  X87Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
  }
  ~X87Range() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  X87Range(const X87Range&) = delete;
  X87Range& operator=(const X87Range&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

Extended Reference(bool log, Extended x) {
  const X87Range range;
  mpfr_t in, out;
  mpfr_inits2(64, in, out, static_cast<mpfr_ptr>(nullptr));
  // x fits: it is an 80-bit value and the range is the 80-bit one.
  mpfr_set_ld(in, tessora::fuzz::ToNative(x), MPFR_RNDN);
  int ternary = log ? mpfr_log(out, in, MPFR_RNDN) : mpfr_exp(out, in, MPFR_RNDN);
  ternary = mpfr_check_range(out, ternary, MPFR_RNDN);
  mpfr_subnormalize(out, ternary, MPFR_RNDN);
  // Exact: the result is an 80-bit value, and so is long double here.
  const Extended result = tessora::fuzz::FromNative(mpfr_get_ld(out, MPFR_RNDN));
  mpfr_clears(in, out, static_cast<mpfr_ptr>(nullptr));
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  // Every input counts: a short one is padded with zero bytes, a long one cut.
  std::uint8_t data[12] = {};
  std::memcpy(data, input, std::min(size, sizeof data));
  const bool log = (data[0] & 1) != 0;
  Extended x = tessora::fuzz::Canonical(data + 2);
  // Most exponents of a random pattern put exp beyond the range at once: the selector keeps x
  // where exp is finite and not zero (|x| < 2^14), or lets it roam.
  if ((data[1] & 3) != 0 && !log) {
    const int biased = 0x3fff - 70 + (data[1] >> 2) % 84;
    x = Extended::FromBits(static_cast<std::uint16_t>((x.SignAndExponent() & 0x8000) | biased),
                           x.Significand() | (std::uint64_t{1} << 63));
  }
  const Extended ours = log ? Log(x) : Exp(x);
  const Extended expected = Reference(log, x);
  const bool same = ours.IsNaN() ? expected.IsNaN()
                                 : ours.SignAndExponent() == expected.SignAndExponent() &&
                                       ours.Significand() == expected.Significand();
  tessora::fuzz::Require(same, log ? "log" : "exp",
                         Hex(x) + " ours " + Hex(ours) + " reference " + Hex(expected));
  return 0;
}
