#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <optional>

#include "canvas/Debouncer.h"
#include "render/CancellationToken.h"
#include "render/RenderedImage.h"

namespace pictova {

// The delayed render behind one view: each restart cancels the render before
// it, waits the delay, starts the render, and hands the result to the view on
// the view's thread, unless a newer restart or a cancel came first.
class DelayedImageRender {
 public:
  using Completion = std::function<void(std::optional<RenderedImage>)>;
  // Starts the render; its completion may be called on any thread.
  using Start = std::function<void(CancellationToken, Completion)>;
  using Deliver = std::function<void(std::optional<QImage>)>;

  DelayedImageRender(QObject* owner, std::chrono::milliseconds delay,
                     Debouncer::Scheduler scheduler);
  ~DelayedImageRender();
  DelayedImageRender(const DelayedImageRender&) = delete;
  DelayedImageRender& operator=(const DelayedImageRender&) = delete;

  void restart(Start start, Deliver deliver);
  // The same without waiting for the delay.
  void restartNow(Start start, Deliver deliver);
  // The same, but the render starts at once and only its result waits for
  // the delay: a change after a pause shows as soon as the delay has passed.
  // A call within twice the delay of the one before belongs to a series (a
  // slider dragged, a key held down) and waits for it to pause, as
  // restart() does: each would cancel the render of the one before.
  void restartAhead(Start start, Deliver deliver);
  void cancel();

 private:
  std::function<void()> request(Start start, Deliver deliver);

  QPointer<QObject> owner_;
  Debouncer debounce_;
  Debouncer series_;  // pending while restartAhead() calls follow each other
  CancellationToken cancellation_;
};

}  // namespace pictova
