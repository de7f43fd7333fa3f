// The triple search against the plain pair loop it replaces. Compare the two
// 4000 x 10000 figures of one run for the speed-up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/triples.h"

namespace {

using tessora::FindTriples;
using tessora::TripleBounds;

void RunFindTriples(benchmark::State& state, TripleBounds bounds) {
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto result = FindTriples(bounds);
    rows = result.rows.size();
    benchmark::DoNotOptimize(result.rows.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// One exact square-root test per pair of legs.
std::size_t PairLoop(const TripleBounds& bounds) {
  std::size_t rows = 0;
  for (std::int64_t a = std::max(bounds.aMin, 1); a <= bounds.aMax; ++a) {
    for (std::int64_t b = std::max<std::int64_t>(bounds.bMin, a); b <= bounds.bMax; ++b) {
      const auto s = static_cast<std::uint64_t>(a * a + b * b);
      auto c = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(s)));
      while (c * c > s) --c;
      while ((c + 1) * (c + 1) <= s) ++c;
      if (c * c == s) ++rows;
    }
  }
  return rows;
}

void BM_FindTriples_4000x10000(benchmark::State& state) {
  RunFindTriples(state, {1, 4000, 1, 10000});
}
BENCHMARK(BM_FindTriples_4000x10000)->Unit(benchmark::kMillisecond);

void BM_PairLoop_4000x10000(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = PairLoop({1, 4000, 1, 10000});
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PairLoop_4000x10000)->Unit(benchmark::kMillisecond);

// The pair loop would need about 2 * 10^12 tests here.
void BM_FindTriples_1000xFull32Bit(benchmark::State& state) {
  RunFindTriples(state, {1, 1000, 1, 2147483647});
}
BENCHMARK(BM_FindTriples_1000xFull32Bit)->Unit(benchmark::kMillisecond);

}  // namespace
