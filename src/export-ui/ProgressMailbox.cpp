/*
 * Hands progress to another thread through a one-place slot, where a newer report overwrites one
 * not yet delivered.
 */
#include "export-ui/ProgressMailbox.h"

#include <QMetaObject>
#include <utility>

namespace pictova {

ProgressMailbox::ProgressMailbox(QObject* receiver, Deliver deliver)
    : receiver_(receiver), deliver_(std::move(deliver)) {}

void ProgressMailbox::post(const ExportProgress& progress) {
  {
    std::lock_guard guard(slot_->lock);
    const bool deliveryQueued = slot_->pending.has_value();
    slot_->pending = progress;
    // A full slot means a queued call will still come and pick up the new value.
    if (deliveryQueued) return;
  }
  QMetaObject::invokeMethod(
      receiver_,
      [slot = slot_, deliver = deliver_] {
        std::optional<ExportProgress> newest;
        {
          std::lock_guard guard(slot->lock);
          newest.swap(slot->pending);
        }
        // Runs after the lock is released, so a slow callback can't hold up post.
        if (newest) deliver(*newest);
      },
      Qt::QueuedConnection);
}

}  // namespace pictova
