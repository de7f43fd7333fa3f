/*
 * Times the number conversions in both directions and the exact right-triangle test, on short
 * everyday texts and on texts of about 10,000 digits. Long inputs come from a seeded generator, so
 * every run measures the same digits. Inputs are built before the timed loop, and each result goes
 * through DoNotOptimize so that the call is not dropped as unused.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/exactdecimal.h"
#include "core/numbertext.h"

namespace {

// The count must be at least 1, because the first digit is overwritten; making it 7 rules out a
// leading zero.
std::string RandomDigits(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string digits(count, '0');
  for (auto& ch : digits) ch = static_cast<char>('0' + generator() % 10);
  digits.front() = '7';
  return digits;
}

void BM_TextToReal(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(tessora::TextToReal(text));
}
BENCHMARK_CAPTURE(BM_TextToReal, whole, std::string("12345"));
BENCHMARK_CAPTURE(BM_TextToReal, decimal, std::string("3.14159265358979"));
BENCHMARK_CAPTURE(BM_TextToReal, twenty_chars, std::string(" -1.2345678901234e-7"));
// The whole part has 100 digits and the fraction 9,900, so the value stays near 10^100.
BENCHMARK_CAPTURE(BM_TextToReal, digits_10000, RandomDigits(100, 1) + "." + RandomDigits(9900, 7));
BENCHMARK_CAPTURE(BM_TextToReal, fraction_10000, "0." + RandomDigits(10000, 2));
// Near the bottom of the range the conversion must look at every digit.
BENCHMARK_CAPTURE(BM_TextToReal, tiny_10000, "0." + RandomDigits(10000, 9) + "e-4900");

void BM_RealToText(benchmark::State& state, tessora::Extended value) {
  for (auto _ : state) benchmark::DoNotOptimize(tessora::RealToText(value));
}
BENCHMARK_CAPTURE(BM_RealToText, whole, 25.0);
// The division is done in Extended; a plain 1 / 3 would be integer division and give 0.
BENCHMARK_CAPTURE(BM_RealToText, third, tessora::Extended(1) / 3);
BENCHMARK_CAPTURE(BM_RealToText, exponent_form, tessora::TextToReal("1.5e-7"));
BENCHMARK_CAPTURE(BM_RealToText, huge, tessora::TextToReal("1.18e4000"));

void BM_IsRightTriangleExact(benchmark::State& state) {
  // Three 10,000-digit texts; the test must read every digit either way.
  const std::string a = "0." + RandomDigits(10000, 3);
  const std::string b = RandomDigits(50, 4) + "." + RandomDigits(9950, 8);
  const std::string c = RandomDigits(40, 5) + "." + RandomDigits(9960, 6);
  for (auto _ : state) benchmark::DoNotOptimize(tessora::IsRightTriangleExact(a, b, c));
}
BENCHMARK(BM_IsRightTriangleExact)->Unit(benchmark::kMicrosecond);

void BM_IsRightTriangleExactShort(benchmark::State& state) {
  // 0.09 + 0.16 = 0.25 holds exactly in decimal, although 0.3 and 0.4 have no exact binary form.
  for (auto _ : state) benchmark::DoNotOptimize(tessora::IsRightTriangleExact("0.3", "0.4", "0.5"));
}
BENCHMARK(BM_IsRightTriangleExactShort);

}  // namespace
