#pragma once

#include <condition_variable>
#include <cstdint>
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
  // Another set, one for each core but one, that composites bands of a
  // group beside the render's thread (CompositeBands). Apart from the
  // threads above, which wait on the render while they are ahead of it.
  static LayerGroupThreads& compositeBands();
  // One thread that draws one part of a render while the render's thread
  // draws another (what lies past the artboard, beside the artboard).
  static LayerGroupThreads& beside();
  int count() const { return count_; }

  // While one lives on a thread, the tasks that thread hands to any of these
  // sets are taken before those already waiting: a picture the window waits
  // for is shared out ahead of the bands of renders running in the
  // background.
  class FirstInLine {
   public:
    FirstInLine();
    ~FirstInLine();
    FirstInLine(const FirstInLine&) = delete;
    FirstInLine& operator=(const FirstInLine&) = delete;

   private:
    bool outer_;
  };

  // Runs `task` on one of the threads once one is free; never, when no
  // thread could be started.
  void run(std::function<void()> task);
  // Runs part(0) ... part(parts - 1) at once, the first on the calling
  // thread and the others on these threads, and returns when all are done.
  // Parts must not wait on work of these threads themselves.
  void share(int parts, const std::function<void(int)>& part);
  // share over [0, count) split into at most `parts` runs of whole `step`s,
  // as even as they allow: part(index, from, to) for each.
  void shareRange(int count, int parts, const std::function<void(int, int, int)>& part,
                  int step = 1);
  // How many parts `work` is worth sharing out in, at least `smallest` to
  // a part: at most one for each of these threads and one for the caller.
  int partsWorth(std::int64_t work, std::int64_t smallest) const;

 private:
  LayerGroupThreads(int count, const char* name);
  void serve();

  int count_ = 0;  // started
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace pictova
