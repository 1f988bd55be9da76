#pragma once

// The process's peak resident memory, read from Linux's own account of it.

#include <cstdlib>
#include <fstream>
#include <string>

namespace pictova::bench {

// The process's peak resident memory since the last reset, in kilobytes.
inline long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Starts a new peak (Linux 4.0 and later); without it the peak is the
// process's since its start.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace pictova::bench
