#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>

namespace pictova {

// Untrusted work (a PDF page through poppler, a hostile input under test) runs
// in a child process that bounds itself before it starts, and its parent waits
// for it no longer than a deadline. No Qt and nothing else of the program, so
// that the PDF helper program can link it on its own.

// Limits a process sets on itself; zero leaves a resource unlimited.
struct ResourceLimits {
  std::size_t addressSpaceBytes = 0;
  unsigned cpuSeconds = 0;
  std::size_t fileSizeBytes = 0;
  bool coreDumps = true;
};

// Whether address-space limits mean anything here: AddressSanitizer reserves
// terabytes of address space for itself, so a build with it cannot run one.
bool addressSpaceLimitsWork();

// Sets the limits on the calling process, leaving the address space alone
// where such limits do not work. False when a limit could not be set.
bool limitThisProcess(const ResourceLimits& limits);

// Waits for the child until `deadline`, then kills it; either way it is
// reaped. Its wait status, or nothing when it was reaped elsewhere.
std::optional<int> waitForChild(pid_t child, std::chrono::steady_clock::time_point deadline);

}  // namespace pictova
