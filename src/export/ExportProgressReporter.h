#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "export/ExportProgress.h"

namespace pictova {

// Counts an export's progress and hands every snapshot to its handler. The
// export sheet creates one per export and binds it on the export's thread;
// the engine reports through whatever reporter is bound, and nothing when
// none is. The handler runs outside the lock and may be called from any thread.
// The reporter also carries a request to stop, which the engine looks at
// between files.
class ExportProgressReporter {
 public:
  using Handler = std::function<void(const ExportProgress&)>;

  // A planned total of 0 or less is kept as 1.
  ExportProgressReporter(std::int64_t plannedTotal, Handler handler);

  ExportProgressReporter(const ExportProgressReporter&) = delete;
  ExportProgressReporter& operator=(const ExportProgressReporter&) = delete;

  // Adds units; the total grows with them when more arrive than were planned.
  void advance(const std::string& detail, std::int64_t units);
  // Enters a stage; counts stay as they are.
  void beginStage(ExportStage stage);
  // Marks the export done: completed and total both become max(completed, files).
  void complete(std::int64_t files);

  // Asks the export to stop; any thread. The engine stops at its next check,
  // removes its work folder and throws ExportError::cancelled().
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }
  // Throws ExportError::cancelled() when the reporter bound on the calling
  // thread has been asked to stop.
  static void checkCancellation();

  // The reporter bound on the calling thread, or null.
  static ExportProgressReporter* current();

  // Binds a reporter on the calling thread for the binding's lifetime and
  // restores the previous one afterwards.
  class Binding {
   public:
    explicit Binding(ExportProgressReporter& reporter);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

   private:
    ExportProgressReporter* previous_;
  };

 private:
  Handler handler_;
  std::mutex lock_;
  std::int64_t completed_ = 0;
  std::int64_t total_;
  ExportStage stage_ = ExportStage::preparing;
  std::atomic<bool> cancelled_ = false;
};

}  // namespace pictova
