#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace pictova::test {

// What a piece of work did in a child process.
struct ChildOutcome {
  bool finished = false;  // it returned before the deadline
  int signal = 0;         // the signal that ended it, 0 when it exited
  std::string report;     // the text the work returned
  std::chrono::duration<double> elapsed{};
};

// Whether address-space limits mean anything here: AddressSanitizer reserves
// terabytes of address space for itself, so a build with it cannot run one.
bool addressSpaceLimitsWork();

// Limits the address space of this process to `bytes` where limits work
// (and does nothing where they do not); false when the limit was refused.
// Also for a program started otherwise, called in its child before exec.
bool limitAddressSpace(std::size_t bytes);

// Runs `work` in a forked child whose address space is limited to
// `addressSpaceBytes` (where limits work), and kills it at `deadline`. An
// exception that escapes the work is reported as "exception: " and its text.
ChildOutcome runInChild(const std::function<std::string()>& work, std::size_t addressSpaceBytes,
                        std::chrono::seconds deadline);

}  // namespace pictova::test
