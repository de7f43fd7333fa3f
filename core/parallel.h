#pragma once
// Splitting a run of independent items over the processors. Internal to the core.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace tessora::detail {

inline unsigned ProcessorCount() { return std::max(1u, std::thread::hardware_concurrency()); }

// Runs of fewer items than this are not worth a thread; longer runs are handed out in batches
// of kBatchItems, so the results waiting to be written stay small.
inline constexpr std::size_t kParallelItems = 4096;
inline constexpr std::size_t kBatchItems = std::size_t{1} << 16;

// How many parts a run of `count` items is split into.
inline unsigned PartsFor(std::size_t count) {
  return count < kParallelItems ? 1 : ProcessorCount();
}

// Calls work(part, begin, end) for `parts` contiguous parts of [0, count), each on its own
// thread; the calling thread takes part 0. Returns once all are done. work must not throw.
template <class Work>
void ForEachPart(std::size_t count, unsigned parts, Work&& work) {
  std::vector<std::thread> threads;
  threads.reserve(parts > 0 ? parts - 1 : 0);
  const auto begin = [&](unsigned part) { return count * part / parts; };
  for (unsigned part = 1; part < parts; ++part) {
    try {
      threads.emplace_back(std::ref(work), part, begin(part), begin(part + 1));
    } catch (const std::system_error&) {
      work(part, begin(part), begin(part + 1));  // no thread to be had: this one does the part
    }
  }
  if (parts > 0) work(0u, begin(0), begin(1));
  for (std::thread& thread : threads) thread.join();
}

}  // namespace tessora::detail
