#include "canvas/ArtworkBackgroundView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

#include "canvas/RenderedQImage.h"
#include "canvas/TransparencyCheckerboard.h"

namespace pictova {

ArtworkBackgroundView::ArtworkBackgroundView(QWidget* parent)
    : ArtworkBackgroundView(sharedQueueBackgroundRenderer(), Debouncer::qtTimers(this), parent) {}

ArtworkBackgroundView::ArtworkBackgroundView(BackgroundImageRenderer renderer,
                                             Debouncer::Scheduler scheduler, QWidget* parent)
    : QWidget(parent),
      renderer_(std::move(renderer)),
      debounce_(renderDelay, std::move(scheduler)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

ArtworkBackgroundView::~ArtworkBackgroundView() { cancellation_.cancel(); }

void ArtworkBackgroundView::setProject(const IconProject& project) {
  const auto signature = ArtworkBackgroundSignature::of(project);
  if (signature_ == signature) return;
  signature_ = signature;
  // A newer background supersedes the render under way.
  cancellation_.cancel();
  cancellation_ = CancellationToken();
  if (signature.style == BackgroundStyle::none) {
    debounce_.cancel();
    image_ = QImage();
  } else {
    debounce_.schedule([this, project] { render(project); });
  }
  update();
}

void ArtworkBackgroundView::render(IconProject project) {
  const CancellationToken token = cancellation_;
  QPointer<ArtworkBackgroundView> self(this);
  renderer_(std::move(project), renderSize, token,
            [self, token](std::optional<RenderedImage> rendered) {
              if (!rendered || token.isCancelled()) return;
              QImage image = toQImage(*rendered);
              QMetaObject::invokeMethod(
                  QCoreApplication::instance(),
                  [self, token, image] {
                    // Checked again here: only the main thread cancels.
                    if (!self || token.isCancelled()) return;
                    self->image_ = image;
                    self->update();
                  },
                  Qt::QueuedConnection);
            });
}

void ArtworkBackgroundView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (signature_ && signature_->style == BackgroundStyle::none) {
    TransparencyCheckerboard{16}.paint(painter, size());
    return;
  }
  if (signature_) {
    const RGBAColor& top = signature_->top;
    painter.fillRect(rect(),
                     QColor::fromRgbF(static_cast<float>(top.red), static_cast<float>(top.green),
                                      static_cast<float>(top.blue), static_cast<float>(top.alpha)));
  }
  if (!image_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image_);
  }
}

}  // namespace pictova
