#include "core/triples.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <span>

#include "core/numbertext.h"

namespace tessora {

const char* const kTooManyTriplesWarning = "勾股数组超过20000000组，请缩小勾和股的范围！";

namespace {

// A bound that TextToInt rejects is not 0; it is reported when it is converted for the
// comparisons.
bool ReadsAsZero(const std::string& text) {
  try {
    return TextToInt(text) == 0;
  } catch (const ConversionError&) {
    return false;
  }
}

std::uint64_t FloorSqrt(std::uint64_t n) {
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  // The double root can be one off either way for n near 2^63.
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// Enough to factor every positive 32-bit signed value: 46340^2 < 2^31 - 1 < 46341^2.
constexpr std::uint32_t kLargestSievePrime = 46341;

const std::vector<std::uint32_t>& SmallPrimes() {
  static const std::vector<std::uint32_t> primes = [] {
    std::vector<bool> composite(kLargestSievePrime + 1);
    std::vector<std::uint32_t> found;
    for (std::uint32_t p = 2; p <= kLargestSievePrime; ++p) {
      if (composite[p]) continue;
      found.push_back(p);
      for (std::uint32_t m = p * p; m <= kLargestSievePrime; m += p) composite[m] = true;
    }
    return found;
  }();
  return primes;
}

struct PrimePower {
  std::uint32_t prime = 0;
  std::uint32_t exponent = 0;
};

// Finds the small prime divisors of a run of consecutive numbers at once: sieving a block costs
// far less per number than trial division, which matters for long 勾 ranges of large values.
class BlockSieve {
 public:
  static constexpr std::uint32_t kBlock = 1U << 12;

  explicit BlockSieve(std::uint32_t size) : counts_(size), primes_(std::size_t{size} * kSlots) {}

  // Sieves lo ... lo + count - 1 (count <= the size); returns the work done, in loop steps.
  std::uint64_t Sieve(std::uint64_t lo, std::uint32_t count) {
    const std::uint64_t hi = lo + count - 1;
    std::fill_n(counts_.begin(), count, 0);
    std::uint64_t work = count;
    for (const std::uint32_t p : SmallPrimes()) {
      if (std::uint64_t{p} * p > hi) break;
      ++work;
      for (std::uint64_t m = (lo + p - 1) / p * p; m <= hi; m += p) {
        const auto i = static_cast<std::size_t>(m - lo);
        primes_[i * kSlots + counts_[i]++] = static_cast<std::uint16_t>(p);
        ++work;
      }
    }
    return work;
  }

  // The factors of n = lo + i, the number at index i of the last block sieved.
  std::span<const PrimePower> Factor(std::uint32_t i, std::uint32_t n) {
    std::uint32_t k = 0;
    for (; k < counts_[i]; ++k) {
      const std::uint32_t p = primes_[std::size_t{i} * kSlots + k];
      std::uint32_t e = 0;
      do {
        n /= p;
        ++e;
      } while (n % p == 0);
      factors_[k] = {p, e};
    }
    // What remains has no factor up to its square root: it is 1 or a prime.
    if (n > 1) factors_[k++] = {n, 1};
    return {factors_.data(), k};
  }

 private:
  // 2 * 3 * 5 * ... * 29 > 2^31, so no number in range has more than nine distinct primes,
  // and the primes sieved are all below 2^16.
  static constexpr std::size_t kSlots = 9;
  std::vector<std::uint8_t> counts_;
  std::vector<std::uint16_t> primes_;
  std::array<PrimePower, kSlots> factors_{};
};

struct FactorPair {
  std::uint64_t d = 0, e = 0;
};

// Appends every triple with the leg a and the other leg in [bLo, bHi], bLo >= a, in no
// particular order, and returns the work done. For a factor pair d * e = a^2 with d < e of
// equal parity, b = (e - d) / 2 and c = (e + d) / 2 satisfy c^2 - b^2 = d * e = a^2, and every
// triple arises so (d = c - b, e = c + b). Only the pairs with d up to the one giving b = bLo
// are built, so the time follows the triples found rather than the 股 span. `pairs` and
// `next` are scratch space kept between calls.
std::uint64_t AddLegsOf(std::uint64_t a, std::span<const PrimePower> factors, std::uint64_t bLo,
                        std::uint64_t bHi, std::vector<FactorPair>& pairs,
                        std::vector<FactorPair>& next, std::vector<Triple>& out) {
  // d <= isqrt(bLo^2 + a^2) - bLo is exactly (d + bLo)^2 <= bLo^2 + a^2, that is b >= bLo;
  // it also keeps d below a, so d < e.
  const std::uint64_t dMax = FloorSqrt(bLo * bLo + a * a) - bLo;
  if (dMax == 0) return 1;
  pairs.assign(1, {1, 1});
  std::uint64_t work = 1;
  for (const PrimePower& f : factors) {
    const std::uint32_t full = 2 * f.exponent;
    // e is built by multiplication alongside d: a 64-bit division per pair would cost more
    // than all the rest.
    std::array<std::uint64_t, 63> power;  // 2^62 > a^2
    power[0] = 1;
    for (std::uint32_t j = 1; j <= full; ++j) power[j] = power[j - 1] * f.prime;
    // d and e both even: each takes at least one of the factors 2.
    const std::uint32_t lowest = f.prime == 2 ? 1 : 0;
    const std::uint32_t highest = f.prime == 2 ? full - 1 : full;
    next.clear();
    for (const FactorPair& pair : pairs) {
      for (std::uint32_t j = lowest; j <= highest; ++j) {
        const std::uint64_t d = pair.d * power[j];
        if (d > dMax) break;
        next.push_back({d, pair.e * power[full - j]});
      }
    }
    work += next.size();
    pairs.swap(next);
  }
  for (const FactorPair& pair : pairs) {
    const std::uint64_t b = (pair.e - pair.d) / 2;
    if (b > bHi) continue;
    out.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                   static_cast<std::uint32_t>((pair.e + pair.d) / 2)});
  }
  return work;
}

// Loop steps between looks at the clock; a few microseconds of work.
constexpr std::uint64_t kWorkBetweenClockLooks = 1U << 12;
constexpr auto kProgressInterval = std::chrono::milliseconds(10);

}  // namespace

TripleCheck CheckTripleRange(const std::string& aMinText, const std::string& aMaxText,
                             const std::string& bMinText, const std::string& bMaxText) {
  TripleCheck check;
  if (aMinText.empty() || aMaxText.empty()) {
    check.warning = "勾的最小值和最大值不能为空！";
  } else if (ReadsAsZero(aMinText) || ReadsAsZero(aMaxText)) {
    check.warning = "勾的最小值和最大值不能为0！";
  } else if (bMinText.empty() || bMaxText.empty()) {
    check.warning = "股的最小值和最大值不能为空！";
  } else if (ReadsAsZero(bMinText) || ReadsAsZero(bMaxText)) {
    check.warning = "股的最小值和最大值不能为0！";
  }
  if (!check.warning.empty()) return check;

  TripleBounds& b = check.bounds;
  b.aMin = TextToInt(aMinText);
  b.bMin = TextToInt(bMinText);
  if (b.aMin > b.bMin) {
    check.warning = "勾的最小值不能大于股的最小值！";
    return check;
  }
  b.aMax = TextToInt(aMaxText);
  b.bMax = TextToInt(bMaxText);
  if (b.aMax > b.bMax) {
    check.warning = "勾的最大值不能大于股的最大值！";
  } else if (b.aMin > b.aMax) {
    check.warning = "勾的最小值不能大于最大值！";
  } else if (b.bMin > b.bMax) {
    check.warning = "股的最小值不能大于最大值！";
  }
  return check;
}

bool TripleRangeNeedsQuestion(const TripleBounds& bounds) {
  const std::int64_t aSpan = std::int64_t{bounds.aMax} - bounds.aMin;
  const std::int64_t bSpan = std::int64_t{bounds.bMax} - bounds.bMin;
  return aSpan >= 3999 || bSpan >= 9999;
}

TripleSearchResult FindTriples(const TripleBounds& bounds, const TripleProgress& progress) {
  return FindTriples(bounds, progress, kMaxTripleRows);
}

TripleSearchResult FindTriples(const TripleBounds& bounds, const TripleProgress& progress,
                               std::size_t maxRows) {
  if (progress && !progress(0.0)) return {TripleSearchStatus::Cancelled, {}};

  // Legs below 1 make no triangle, and b >= a keeps each pair once with the shorter leg first.
  std::int64_t aLo = std::max<std::int64_t>(bounds.aMin, 1);
  const std::int64_t aHi = std::min(bounds.aMax, bounds.bMax);
  if (bounds.bMin > 0) {
    // The longest other leg of a is (a^2 - 1) / 2, so smaller a cannot reach bMin.
    const std::uint64_t need = 2 * std::uint64_t(bounds.bMin) + 1;
    std::uint64_t r = FloorSqrt(need);
    if (r * r < need) ++r;
    aLo = std::max(aLo, static_cast<std::int64_t>(r));
  }
  TripleSearchResult result;
  if (aLo > aHi) return result;

  const auto bHi = static_cast<std::uint64_t>(bounds.bMax);
  const double span = static_cast<double>(aHi - aLo + 1);
  BlockSieve sieve(
      static_cast<std::uint32_t>(std::min<std::int64_t>(BlockSieve::kBlock, aHi - aLo + 1)));
  // A few rows per leg is typical. Reserving them up front spares the copies of a growing
  // vector, and pages of it that stay unused are never touched.
  result.rows.reserve(static_cast<std::size_t>(
      std::min<std::int64_t>({static_cast<std::int64_t>(maxRows), 4 * (aHi - aLo + 1), 1 << 20})));
  std::vector<Triple> found;
  std::vector<FactorPair> pairs;
  std::vector<FactorPair> next;
  std::uint64_t work = 0;
  auto lastReport = std::chrono::steady_clock::now();

  for (auto lo = static_cast<std::uint64_t>(aLo); lo <= static_cast<std::uint64_t>(aHi);
       lo += BlockSieve::kBlock) {
    const auto count = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(BlockSieve::kBlock, static_cast<std::uint64_t>(aHi) - lo + 1));
    work += sieve.Sieve(lo, count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint64_t a = lo + i;
      const std::uint64_t bLo = std::max<std::uint64_t>(a, std::max(bounds.bMin, 0));
      found.clear();
      work += AddLegsOf(a, sieve.Factor(i, static_cast<std::uint32_t>(a)), bLo, bHi, pairs, next,
                        found);
      if (!found.empty()) {
        if (result.rows.size() + found.size() > maxRows) {
          return {TripleSearchStatus::TooMany, {}};
        }
        std::sort(found.begin(), found.end(),
                  [](const Triple& x, const Triple& y) { return x.b < y.b; });
        const std::size_t needed = result.rows.size() + found.size();
        if (needed > result.rows.capacity()) {
          // Capped growth keeps the largest allowed result within its stated size.
          result.rows.reserve(std::min(maxRows, std::max(needed, 2 * result.rows.capacity())));
        }
        result.rows.insert(result.rows.end(), found.begin(), found.end());
      }
      if (work >= kWorkBetweenClockLooks) {
        work = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= kProgressInterval) {
          lastReport = now;
          if (progress && !progress(static_cast<double>(a - aLo) / span)) {
            return {TripleSearchStatus::Cancelled, {}};
          }
        }
      }
    }
  }
  return result;
}

std::string TripleCountText(std::size_t count) {
  return "共计算得到" + std::to_string(count) + "组勾股数";
}

}  // namespace tessora
