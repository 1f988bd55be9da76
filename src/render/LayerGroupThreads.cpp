/*
 * Runs sets of detached worker threads that take tasks from a queue, and splits work between them
 * and the calling thread. Tasks enter through run and leave one at a time in serve's loop, with
 * lock_ guarding the queue between them. share adds a latch to wait for its parts, and shareRange
 * turns share's part numbers into ranges.
 */
#include "render/LayerGroupThreads.h"

#include <pthread.h>

#include <algorithm>
#include <latch>

#include <system_error>
#include <thread>
#include <utility>

#include "render/AvailableCores.h"

namespace pictova {

LayerGroupThreads& LayerGroupThreads::shared() {
  // Never destroyed: renders may run until the very end.
  static auto* threads = new LayerGroupThreads(availableCores(), "layer groups");
  return *threads;
}

LayerGroupThreads& LayerGroupThreads::compositeBands() {
  // On a single core this set has no threads, and share then runs its parts one after another on
  // the caller.
  static auto* threads = new LayerGroupThreads(availableCores() - 1, "composite bands");
  return *threads;
}

LayerGroupThreads& LayerGroupThreads::beside() {
  static auto* threads = new LayerGroupThreads(1, "beside render");
  return *threads;
}

LayerGroupThreads::LayerGroupThreads(int count, const char* name) {
  for (int i = 0; i < count; ++i) {
    try {
      std::thread([this, name] {
        // Linux takes names of at most 15 characters, which "composite bands" just fills.
        pthread_setname_np(pthread_self(), name);
        serve();
      }).detach();
      ++count_;
    } catch (const std::system_error&) {
      return;  // renders draw what these threads do not
    }
  }
}

namespace {

// Whether the calling thread's tasks go first (FirstInLine).
thread_local bool tasksFirstInLine = false;

}  // namespace

// Remembers the outer value, so the end of a nested one leaves the outer one in force.
LayerGroupThreads::FirstInLine::FirstInLine() : outer_(std::exchange(tasksFirstInLine, true)) {}

LayerGroupThreads::FirstInLine::~FirstInLine() { tasksFirstInLine = outer_; }

void LayerGroupThreads::run(std::function<void()> task) {
  {
    std::lock_guard guard(lock_);
    // Tasks pushed to the front are taken newest first.
    if (tasksFirstInLine)
      tasks_.push_front(std::move(task));
    else
      tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void LayerGroupThreads::share(int parts, const std::function<void(int)>& part) {
  if (count_ == 0 || parts < 2) {
    for (int i = 0; i < parts; ++i) part(i);
    return;
  }
  std::latch done(parts - 1);
  for (int i = 1; i < parts; ++i)
    run([&, i] {
      part(i);
      done.count_down();
    });
  part(0);
  // The queued tasks refer to `part` and `done` on this stack, so the wait must outlast them.
  done.wait();
}

void LayerGroupThreads::shareRange(int count, int parts,
                                   const std::function<void(int, int, int)>& part, int step) {
  // Rounds up to whole steps: count 10 with step 4 is 3 steps, and 2 parts get [0, 4) and [4, 10).
  // A count of 0 gives no parts, so edge never divides by zero.
  const std::int64_t steps = (std::int64_t(count) + step - 1) / step;
  parts = int(std::min<std::int64_t>(parts, steps));
  auto edge = [&](int index) {
    return int(std::min<std::int64_t>(count, steps * index / parts * step));
  };
  share(parts, [&](int index) { part(index, edge(index), edge(index + 1)); });
}

int LayerGroupThreads::partsWorth(std::int64_t work, std::int64_t smallest) const {
  return int(std::clamp<std::int64_t>(work / smallest, 1, count_ + 1));
}

void LayerGroupThreads::serve() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [&] { return !tasks_.empty(); });
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Run outside the lock, so other threads can queue and take tasks meanwhile.
    task();
  }
}

}  // namespace pictova
