/*
 * Each restart first cancels, which swaps in a fresh token, then wraps `start` and `deliver` in a
 * request that captures that token. The request runs at once or through the debouncer. Its result
 * passes the token check on the completing thread and again on the application's thread, where the
 * owner must also still exist.
 */
#include "canvas/DelayedImageRender.h"

#include <QCoreApplication>

#include "ui/IconPreviewImage.h"

namespace pictova {

// `debounce_` copies the scheduler before `series_` takes it by move. With a delay of 100 ms a
// series lasts while calls come within 200 ms.
DelayedImageRender::DelayedImageRender(QObject* owner, std::chrono::milliseconds delay,
                                       Debouncer::Scheduler scheduler)
    : owner_(owner), debounce_(delay, scheduler), series_(2 * delay, std::move(scheduler)) {}

DelayedImageRender::~DelayedImageRender() { cancel(); }

void DelayedImageRender::cancel() {
  // `series_` is left running, so a cancel does not end a series.
  debounce_.cancel();
  cancellation_.cancel();
  cancellation_ = CancellationToken();
}

void DelayedImageRender::restart(Start start, Deliver deliver) {
  cancel();
  debounce_.schedule(request(std::move(start), std::move(deliver)));
}

void DelayedImageRender::restartNow(Start start, Deliver deliver) {
  cancel();
  request(std::move(start), std::move(deliver))();
}

void DelayedImageRender::restartAhead(Start start, Deliver deliver) {
  // Asked before schedule(), which makes the series pending in either case.
  const bool inSeries = series_.isPending();
  series_.schedule([] {});
  if (inSeries) return restart(std::move(start), std::move(deliver));
  cancel();
  // Whichever of the delay and the result comes last delivers; both come on
  // the application's thread, and a cancel drops both.
  struct Held {
    bool delayOver = false;
    // The outer optional tells whether a result has come, the inner one whether it holds an image.
    std::optional<std::optional<QImage>> image;
  };
  auto held = std::make_shared<Held>();
  debounce_.schedule([held, deliver] {
    held->delayOver = true;
    if (held->image) deliver(std::move(*held->image));
  });
  request(std::move(start), [held, deliver](std::optional<QImage> image) {
    if (held->delayOver) return deliver(std::move(image));
    held->image = std::move(image);
  })();
}

std::function<void()> DelayedImageRender::request(Start start, Deliver deliver) {
  const CancellationToken token = cancellation_;
  QPointer<QObject> owner = owner_;
  return [token, owner, start = std::move(start), deliver = std::move(deliver)] {
    if (token.isCancelled()) return;
    start(token, [token, owner, deliver](std::optional<RenderedImage> rendered) {
      if (token.isCancelled()) return;
      std::optional<QImage> image;
      if (rendered) image = toQImage(*rendered);
      // Back on the application's thread; only there is a render cancelled,
      // so the check there is the one that counts.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [token, owner, deliver, image] {
            if (owner && !token.isCancelled()) deliver(image);
          },
          Qt::QueuedConnection);
    });
  };
}

}  // namespace pictova
