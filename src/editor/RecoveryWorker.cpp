/*
 * Runs queued jobs one at a time on a single thread. submit() wakes serve(), which runs each job
 * with lock_ released, so submitting never waits for a running job.
 */
#include "editor/RecoveryWorker.h"

namespace pictova {

RecoveryWorker& RecoveryWorker::shared() {
  static RecoveryWorker worker;
  return worker;
}

// thread_ is the last member declared, so the mutex, conditions and flags exist before serve()
// uses them.
RecoveryWorker::RecoveryWorker() : thread_([this] { serve(); }) {}

RecoveryWorker::~RecoveryWorker() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void RecoveryWorker::submit(std::function<void()> job) {
  {
    std::lock_guard guard(lock_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void RecoveryWorker::waitUntilIdle() {
  std::unique_lock guard(lock_);
  // An empty queue is not enough: the last job has already left jobs_ while it still runs.
  idle_.wait(guard, [this] { return jobs_.empty() && !running_; });
}

void RecoveryWorker::serve() {
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to do
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    guard.unlock();
    job();
    job = nullptr;  // release what the job holds outside the lock
    guard.lock();
    running_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace pictova
