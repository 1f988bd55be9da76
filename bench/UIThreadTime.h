#pragma once

// Clocks of the interface benchmarks: the wall clock, and the calling
// thread's own processor time, which other programs on a busy machine do
// not inflate.

#include <chrono>
#include <ctime>

namespace pictova::bench {

using Clock = std::chrono::steady_clock;

inline double threadCPUMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace pictova::bench
