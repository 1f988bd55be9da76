/*
 * A process caps its own resources here, and its parent collects it by a deadline.
 * limitThisProcess acts on the caller, so it belongs in the child before the bounded work begins;
 * waitForChild runs in the parent. They share no state.
 */
#include "render/BoundedChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "render/AddressSanitizer.h"

namespace pictova {

namespace {

// Soft and hard limit get the same value, so an unprivileged process cannot raise it again later.
bool limit(int resource, rlim_t value) {
  const rlimit bound{value, value};
  return ::setrlimit(resource, &bound) == 0;
}

}  // namespace

bool addressSpaceLimitsWork() { return !underAddressSanitizer; }

bool limitThisProcess(const ResourceLimits& limits) {
  if (limits.addressSpaceBytes != 0 && addressSpaceLimitsWork() &&
      !limit(RLIMIT_AS, limits.addressSpaceBytes))
    return false;
  if (limits.cpuSeconds != 0 && !limit(RLIMIT_CPU, limits.cpuSeconds)) return false;
  if (limits.fileSizeBytes != 0 && !limit(RLIMIT_FSIZE, limits.fileSizeBytes)) return false;
  return limits.coreDumps || limit(RLIMIT_CORE, 0);
}

std::optional<int> waitForChild(pid_t child, std::chrono::steady_clock::time_point deadline) {
  // Readable once the child has exited; without pidfds (old kernels) the
  // child is polled instead.
  const int exitSignal = int(::syscall(SYS_pidfd_open, child, 0));
  std::optional<int> result;
  for (;;) {
    int status = 0;
    // Asked before the clock is read, so a child that has already exited yields its own status
    // even past the deadline.
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      result = status;
      break;
    }
    // Reaped by someone else: the pid is no longer ours to signal.
    if (done < 0) break;
    // Rounds down: with 0.9 ms left the count is 0 and the child is killed.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(child, SIGKILL);
      if (::waitpid(child, &status, 0) == child) result = status;
      break;
    }
    // The poll result is not needed: exit, timeout and interruption all lead back to waitpid.
    if (exitSignal >= 0) {
      pollfd exited{exitSignal, POLLIN, 0};
      ::poll(&exited, 1, int(left.count()));
    } else {
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
  }
  if (exitSignal >= 0) ::close(exitSignal);
  return result;
}

}  // namespace pictova
