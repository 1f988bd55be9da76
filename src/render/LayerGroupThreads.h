#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace pictova {

// The threads that draw layer groups ahead of a render (LayerGroupsAhead),
// made once for the process, one per core. What a thread holds for itself
// (its font map, its allocator's arena) is then made once, not again for
// every drawing, where it piled up.
class LayerGroupThreads {
 public:
  static LayerGroupThreads& shared();

  // Runs `task` on one of the threads once one is free; never, when no
  // thread could be started.
  void run(std::function<void()> task);

 private:
  explicit LayerGroupThreads(int count);
  void serve();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace pictova
