#pragma once

#include <atomic>
#include <memory>

namespace pictova {

// Shared between a view and the work it asked for: the view cancels when it
// has moved on, the work looks at it where it can stop. Copies share the flag.
class CancellationToken {
 public:
  void cancel() const { flag_->store(true, std::memory_order_relaxed); }
  bool isCancelled() const { return flag_->load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace pictova
