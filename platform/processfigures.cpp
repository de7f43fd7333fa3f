/*
 * Asks the operating system for the process's CPU time and resident memory, with separate Windows
 * and POSIX versions; no state is kept between calls.
 */
#include "platform/processfigures.h"

#ifdef _WIN32
// windows.h first: psapi.h builds on its types.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on
#else
#include <sys/resource.h>

#include <cstdio>
#endif

namespace tessora::platform {

#ifdef _WIN32

long long ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  // Widening the high half to 64 bits before the shift keeps its bits.
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // In units of 100 ns.
  return static_cast<long long>((ticks(kernel) + ticks(user)) / 10000);
}

long ResidentKb() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<long>(counters.WorkingSetSize / 1024);
}

#else

long long ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Summed before the division so fractions carry: 1.0006 s user plus 0.0006 s system gives 1001
  // ms, not 1000.
  const long long us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                       usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  return us / 1000;
}

// VmRSS of /proc/self/status.
long ResidentKb() {
  // Stays -1 if the file cannot be opened or no line matches.
  long kb = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      // The space in the format matches any run of tabs or blanks.
      if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    }
    std::fclose(status);
  }
  return kb;
}

#endif

}  // namespace tessora::platform
