#pragma once
// The Pythagorean-triple search behind the triple window.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessora {

struct TripleBounds {
  std::int32_t aMin = 0, aMax = 0, bMin = 0, bMax = 0;
};

// The checks before a search: the first warning in check order, or the four bounds.
struct TripleCheck {
  std::string warning;  // empty when the bounds passed
  TripleBounds bounds;
};
// Throws ConversionError for a bound TextToInt rejects, in the order aMin, bMin, aMax, bMax.
TripleCheck CheckTripleRange(const std::string& aMinText, const std::string& aMaxText,
                             const std::string& bMinText, const std::string& bMaxText);

// The size question ("勾股范围过大") is asked exactly when this is true.
bool TripleRangeNeedsQuestion(const TripleBounds& bounds);

// One result row, held as numbers; texts are made only when a row is shown.
struct Triple {
  std::uint32_t a = 0, b = 0, c = 0;
};

// Most rows a search may produce (12 bytes each); a larger result is refused whole.
inline constexpr std::size_t kMaxTripleRows = 20'000'000;
extern const char* const kTooManyTriplesWarning;

enum class TripleSearchStatus { Completed, Cancelled, TooMany };
struct TripleSearchResult {
  TripleSearchStatus status = TripleSearchStatus::Completed;
  std::vector<Triple> rows;  // empty unless Completed
};

// Called with the fraction done (0 ... 1) often enough that a cancel is answered within
// 0.1 s; returning false cancels the search.
using TripleProgress = std::function<bool(double fraction)>;

// Every triple with a in [max(aMin, 1), aMax], b in [max(bMin, a), bMax] and a^2 + b^2 a
// perfect square, ordered by a, then b. Pure: safe to run on a worker thread.
TripleSearchResult FindTriples(const TripleBounds& bounds, const TripleProgress& progress = {});
// The same with another row limit in place of kMaxTripleRows.
TripleSearchResult FindTriples(const TripleBounds& bounds, const TripleProgress& progress,
                               std::size_t maxRows);

// "共计算得到n组勾股数"
std::string TripleCountText(std::size_t count);

}  // namespace tessora
