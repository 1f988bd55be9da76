#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pictova {

// The one thread of the process that touches recovery snapshots on disk:
// writes, deletes and lookups of every window run on it one after the
// other, in the order they were handed in. So a delete handed in after a
// write always finds that write finished, and a lookup sees every write
// handed in before it.
class RecoveryWorker {
 public:
  // The process's worker, created on first use. It finishes every job handed
  // in before the process ends.
  static RecoveryWorker& shared();

  RecoveryWorker();
  // Runs the jobs still waiting, then stops.
  ~RecoveryWorker();
  RecoveryWorker(const RecoveryWorker&) = delete;
  RecoveryWorker& operator=(const RecoveryWorker&) = delete;

  void submit(std::function<void()> job);
  // Returns once every job handed in so far has run.
  void waitUntilIdle();

 private:
  void serve();

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace pictova
