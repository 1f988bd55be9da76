#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "render/BoundedChildProcess.h"

namespace pictova::test {

// Address space limits for the child.
inline constexpr std::size_t twoGigabytes = std::size_t(2) << 30;
inline constexpr std::size_t fourGigabytes = std::size_t(4) << 30;

// What a piece of work did in a child process.
struct ChildOutcome {
  bool finished = false;  // it returned before the deadline
  int signal = 0;         // the signal that ended it, 0 when it exited
  std::string report;     // the text the work returned
  std::chrono::duration<double> elapsed{};
};

// Runs `work` in a forked child whose address space is limited to
// `addressSpaceBytes` (where limits work), and kills it at `deadline`. An
// exception that escapes the work is reported as "exception: " and its text.
ChildOutcome runInChild(const std::function<std::string()>& work, std::size_t addressSpaceBytes,
                        std::chrono::seconds deadline);

}  // namespace pictova::test
