#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "export/ExportProgress.h"

namespace pictova {

// Carries progress reports from the export thread to the receiver's thread,
// keeping only the newest undelivered report: however fast reports are
// posted, at most one delivery is queued at any time.
class ProgressMailbox {
 public:
  using Deliver = std::function<void(const ExportProgress&)>;

  // `deliver` runs on `receiver`'s thread; deliveries queued for a receiver
  // that has been destroyed are dropped.
  ProgressMailbox(QObject* receiver, Deliver deliver);

  // Any thread.
  void post(const ExportProgress& progress);

 private:
  struct Slot {
    std::mutex lock;
    std::optional<ExportProgress> pending;
  };

  QObject* receiver_;
  Deliver deliver_;
  std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
};

}  // namespace pictova
