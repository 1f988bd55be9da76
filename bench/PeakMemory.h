#pragma once

// The process's resident memory, read from Linux's own account of it.

#include <cstdlib>
#include <fstream>
#include <string>

namespace pictova::bench {

// One kilobyte figure of /proc/self/status ("VmHWM:", "VmRSS:").
inline long statusKilobytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return 0;
}

// The process's peak resident memory since the last reset, in kilobytes.
inline long peakKilobytes() { return statusKilobytes("VmHWM:"); }

// The process's resident memory now, in kilobytes.
inline long residentKilobytes() { return statusKilobytes("VmRSS:"); }

// Starts a new peak (Linux 4.0 and later); without it the peak is the
// process's since its start.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace pictova::bench
