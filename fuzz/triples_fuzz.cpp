// The triple search on small ranges, from any four bound texts, against an exact loop over
// every pair: the same triples in the same order, the row limit and a cancel honoured, and
// the size question asked exactly for the spans that call for it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/numbertext.h"
#include "core/triples.h"
#include "fuzz/fuzz_checks.h"

namespace {

// At most this many pairs are searched per input, so a run stays fast.
constexpr std::int64_t kMaxPairs = 4096;

bool IsSquare(std::uint64_t n, std::uint64_t& root) {
  std::uint64_t lo = 0, hi = (1ULL << 32) - 1;  // a^2 + b^2 < 2^63 here
  while (lo < hi) {
    const std::uint64_t mid = (lo + hi + 1) / 2;
    if (mid * mid <= n) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  root = lo;
  return lo * lo == n;
}

std::string Bounds(const tessora::TripleBounds& b) {
  return std::to_string(b.aMin) + ".." + std::to_string(b.aMax) + " x " + std::to_string(b.bMin) +
         ".." + std::to_string(b.bMax);
}

}  // namespace

// Bytes: the largest row count allowed, the call that cancels (0 for none), then the four
// bound texts aMin, aMax, bMin, bMax separated by newlines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  if (size < 2) return -1;
  const std::vector<std::string> texts = fuzz::SplitLines(data + 2, size - 2, 4);

  TripleCheck check;
  try {
    check = CheckTripleRange(texts[0], texts[1], texts[2], texts[3]);
  } catch (const ConversionError&) {
    return 0;
  }
  if (!check.warning.empty()) return 0;
  const TripleBounds& b = check.bounds;
  const std::string detail = Bounds(b);
  fuzz::Require(b.aMin <= b.aMax && b.bMin <= b.bMax && b.aMin <= b.bMin && b.aMax <= b.bMax,
                "bounds out of order passed the checks", detail);
  fuzz::Require(b.aMin == TextToInt(texts[0]) && b.aMax == TextToInt(texts[1]) &&
                    b.bMin == TextToInt(texts[2]) && b.bMax == TextToInt(texts[3]),
                "the bounds are not the texts' values", detail);
  const std::int64_t aSpan = std::int64_t{b.aMax} - b.aMin, bSpan = std::int64_t{b.bMax} - b.bMin;
  fuzz::Require(TripleRangeNeedsQuestion(b) == (aSpan >= 3999 || bSpan >= 9999),
                "the size question does not follow the spans", detail);

  // The exact loop, on the range the search covers.
  const std::int64_t aFirst = std::max<std::int64_t>(b.aMin, 1);
  if (aFirst > b.aMax) return 0;
  const std::int64_t pairs =
      (b.aMax - aFirst + 1) * (b.bMax - std::max<std::int64_t>(b.bMin, aFirst) + 1);
  if (pairs > kMaxPairs) return 0;
  std::vector<Triple> expected;
  for (std::int64_t a = aFirst; a <= b.aMax; ++a) {
    for (std::int64_t bb = std::max<std::int64_t>(b.bMin, a); bb <= b.bMax; ++bb) {
      std::uint64_t c = 0;
      if (IsSquare(static_cast<std::uint64_t>(a * a) + static_cast<std::uint64_t>(bb * bb), c)) {
        expected.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(bb),
                            static_cast<std::uint32_t>(c)});
      }
    }
  }

  const std::size_t maxRows = data[0] < 0x80 ? kMaxTripleRows : data[0] & 0x7f;
  const int cancelAt = data[1];
  int calls = 0;
  bool cancelled = false;
  const TripleSearchResult result = FindTriples(
      b,
      [&](double fraction) {
        fuzz::Require(fraction >= 0 && fraction <= 1, "progress outside 0 ... 1", detail);
        if (cancelAt != 0 && ++calls >= cancelAt) cancelled = true;
        return !cancelled;
      },
      maxRows);

  if (result.status == TripleSearchStatus::Cancelled) {
    fuzz::Require(cancelled, "cancelled without being asked", detail);
    fuzz::Require(result.rows.empty(), "a cancelled search kept rows", detail);
    return 0;
  }
  if (expected.size() > maxRows) {
    fuzz::Require(result.status == TripleSearchStatus::TooMany,
                  "more rows than the limit were not refused", detail);
    fuzz::Require(result.rows.empty(), "a refused search kept rows", detail);
    return 0;
  }
  fuzz::Require(result.status == TripleSearchStatus::Completed, "a search within the limit failed",
                detail);
  if (result.rows.size() != expected.size()) {
    fuzz::Fail("a different number of triples", detail + " found " +
                                                    std::to_string(result.rows.size()) +
                                                    " expected " + std::to_string(expected.size()));
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Triple& got = result.rows[i];
    const Triple& want = expected[i];
    if (got.a != want.a || got.b != want.b || got.c != want.c) {
      fuzz::Fail("a triple differs from the pair loop",
                 detail + " row " + std::to_string(i) + ": " + std::to_string(got.a) + "," +
                     std::to_string(got.b) + "," + std::to_string(got.c) + " expected " +
                     std::to_string(want.a) + "," + std::to_string(want.b) + "," +
                     std::to_string(want.c));
    }
  }
  return 0;
}
