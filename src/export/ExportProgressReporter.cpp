/*
 * Keeps an export's counts and stage under a lock, copies them into a snapshot there, and passes
 * the copy to the handler once the lock is released. A thread-local pointer, set and restored by
 * Binding, lets the static calls find the calling thread's reporter.
 */
#include "export/ExportProgressReporter.h"

#include <algorithm>
#include <utility>

#include "export/ExportError.h"

namespace pictova {

namespace {
thread_local ExportProgressReporter* boundReporter = nullptr;
}

ExportProgressReporter::ExportProgressReporter(std::int64_t plannedTotal, Handler handler)
    : handler_(std::move(handler)), total_(std::max<std::int64_t>(plannedTotal, 1)) {}

void ExportProgressReporter::advance(const std::string& detail, std::int64_t units) {
  ExportProgress snapshot;
  {
    std::lock_guard guard(lock_);
    completed_ += units;
    total_ = std::max(total_, completed_);
    snapshot = {stage_, detail, completed_, total_};
  }
  // Called without the lock, the handler may call back into the reporter without deadlock, but
  // snapshots from two threads can arrive out of order.
  if (handler_) handler_(snapshot);
}

void ExportProgressReporter::beginStage(ExportStage stage) {
  ExportProgress snapshot;
  {
    std::lock_guard guard(lock_);
    stage_ = stage;
    snapshot = {stage_, {}, completed_, total_};
  }
  if (handler_) handler_(snapshot);
}

void ExportProgressReporter::complete(std::int64_t files) {
  ExportProgress snapshot;
  {
    std::lock_guard guard(lock_);
    // With 7 units counted, 5 files give 7 of 7 and 9 files give 9 of 9.
    const auto done = std::max(completed_, files);
    completed_ = done;
    total_ = done;
    snapshot = {ExportStage::finishing, {}, done, done};
  }
  if (handler_) handler_(snapshot);
}

ExportProgressReporter* ExportProgressReporter::current() { return boundReporter; }

void ExportProgressReporter::checkCancellation() {
  if (boundReporter && boundReporter->isCancelled()) throw ExportError::cancelled();
}

ExportProgressReporter::Binding::Binding(ExportProgressReporter& reporter)
    : previous_(boundReporter) {
  boundReporter = &reporter;
}

// Nested bindings must end in reverse order, on the thread that made them.
ExportProgressReporter::Binding::~Binding() { boundReporter = previous_; }

}  // namespace pictova
