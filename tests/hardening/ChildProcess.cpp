/*
 * Runs a piece of work in a forked process and brings its text back through a pipe, so that a
 * crash, a hang or exhausted memory there leaves the caller running. The child limits its own
 * address space first, then runs the work, writes the report and exits. The parent reads until end
 * of file or the deadline, kills a child that is still going, and reaps it. Only a pipe closed in
 * time together with exit status 0 counts as finished.
 */
#include "hardening/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

#include "render/AddressSanitizer.h"

namespace pictova::test {

namespace {

// Leaves through _exit on every path, so the exit handlers and stdio buffers copied from the
// parent by fork are not run or flushed a second time.
[[noreturn]] void runChild(const std::function<std::string()>& work, std::size_t limit, int out) {
  if (!limitAddressSpace(limit)) ::_exit(3);
  std::string report;
  try {
    report = work();
  } catch (const std::exception& error) {
    report = std::string("exception: ") + error.what();
  }
  const char* data = report.data();
  std::size_t left = report.size();
  // A pipe may accept only part of a long report per write, so the loop continues from where the
  // last one stopped.
  while (left > 0) {
    const ssize_t written = ::write(out, data, left);
    if (written <= 0) ::_exit(4);
    data += written;
    left -= std::size_t(written);
  }
  ::_exit(0);
}

}  // namespace

bool addressSpaceLimitsWork() { return !underAddressSanitizer; }

bool limitAddressSpace(std::size_t bytes) {
  // Reports success where limits cannot work, so that runChild() still does the work, just without
  // a bound.
  if (!addressSpaceLimitsWork()) return true;
  const rlimit bound{bytes, bytes};
  return ::setrlimit(RLIMIT_AS, &bound) == 0;
}

ChildOutcome runInChild(const std::function<std::string()>& work, std::size_t addressSpaceBytes,
                        std::chrono::seconds deadline) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    runChild(work, addressSpaceBytes, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  ChildOutcome outcome;
  if (child < 0) {
    ::close(pipeEnds[0]);
    return outcome;
  }

  // Read until the child closes its end or the deadline passes.
  const auto end = start + deadline;
  bool closed = false;
  while (!closed) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the remaining time is worked
    // out afresh.
    if (::poll(&readable, 1, int(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0)
      outcome.report.append(buffer, std::size_t(got));
    else
      closed = true;
  }
  ::close(pipeEnds[0]);
  // The kill has to come before waitpid, which would otherwise block for as long as the child kept
  // running.
  if (!closed) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.elapsed = std::chrono::steady_clock::now() - start;
  outcome.finished = closed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace pictova::test
