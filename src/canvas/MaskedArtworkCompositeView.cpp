#include "canvas/MaskedArtworkCompositeView.h"

#include <QPainter>
#include <cmath>

namespace pictova {

MaskedArtworkCompositeView::MaskedArtworkCompositeView(QWidget* parent)
    : MaskedArtworkCompositeView(sharedQueueCompositeRenderer(), Debouncer::qtTimers(this),
                                 parent) {}

MaskedArtworkCompositeView::MaskedArtworkCompositeView(ProjectImageRenderer renderer,
                                                       Debouncer::Scheduler scheduler,
                                                       QWidget* parent)
    : QWidget(parent),
      renderer_(std::move(renderer)),
      render_(this, renderDelay, std::move(scheduler)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

std::int64_t MaskedArtworkCompositeView::pixelSize(QSizeF canvasSize) {
  const double longer = std::max(canvasSize.width(), canvasSize.height());
  const double wanted = std::ceil(2 * (std::isfinite(longer) ? longer : 0));
  return static_cast<std::int64_t>(std::min(std::max(wanted, 512.0), 2048.0));
}

void MaskedArtworkCompositeView::setProject(const IconProject& project) {
  restartIfChanged(project);
}

void MaskedArtworkCompositeView::resizeEvent(QResizeEvent*) {
  if (signature_) restartIfChanged(signature_->project);
}

void MaskedArtworkCompositeView::restartIfChanged(const IconProject& project) {
  RenderSignature signature{project, pixelSize(size())};
  if (signature_ == signature) return;
  signature_ = signature;
  render_.restart(
      [renderer = renderer_, signature](CancellationToken token, auto completion) {
        renderer(signature.project, signature.pixelSize, std::move(token), std::move(completion));
      },
      [this](std::optional<QImage> image) {
        // A failed render shows nothing rather than an outdated composite.
        image_ = image.value_or(QImage());
        update();
      });
}

void MaskedArtworkCompositeView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(rect()), image_);
}

}  // namespace pictova
