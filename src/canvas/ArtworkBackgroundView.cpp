#include "canvas/ArtworkBackgroundView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "canvas/RectByRectPainting.h"
#include "canvas/TransparencyCheckerboard.h"

namespace pictova {

namespace {

bool everyPixelOpaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int row = 0; row < premultiplied.height(); ++row) {
    const auto* pixels = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(row));
    for (int column = 0; column < premultiplied.width(); ++column)
      if (qAlpha(pixels[column]) != 255) return false;
  }
  return true;
}

}  // namespace

ArtworkBackgroundView::ArtworkBackgroundView(QWidget* parent)
    : ArtworkBackgroundView(sharedQueueBackgroundRenderer(), Debouncer::qtTimers(this), parent) {}

ArtworkBackgroundView::ArtworkBackgroundView(ProjectImageRenderer renderer,
                                             Debouncer::Scheduler scheduler, QWidget* parent)
    : QWidget(parent),
      renderer_(std::move(renderer)),
      render_(this, renderDelay, std::move(scheduler)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ArtworkBackgroundView::setProject(const IconProject& project) {
  const auto signature = ArtworkBackgroundSignature::of(project);
  if (signature_ == signature) return;
  signature_ = signature;
  // Covering every pixel, the view spares the repaint of what lies beneath.
  setAttribute(Qt::WA_OpaquePaintEvent,
               signature.style == BackgroundStyle::none || signature.top.alpha >= 1);
  if (signature.style == BackgroundStyle::none) {
    render_.cancel();
    image_ = QImage();
    imageOpaque_ = false;
  } else {
    render_.restart(
        [renderer = renderer_, project](CancellationToken token, auto completion) {
          renderer(project, renderSize, std::move(token), std::move(completion));
        },
        [this](std::optional<QImage> image) {
          // A failed render keeps what is shown.
          if (!image) return;
          imageOpaque_ = everyPixelOpaque(*image);
          // Without alpha, it is copied onto the screen rather than blended
          // beneath each composite that changes over it.
          image_ = imageOpaque_ ? image->convertToFormat(QImage::Format_RGB32) : *image;
          update();
        });
  }
  update();
}

void ArtworkBackgroundView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (signature_ && signature_->style == BackgroundStyle::none) {
    TransparencyCheckerboard{16}.paint(painter, size());
    return;
  }
  // An opaque image on whole device pixels covers every pixel of the
  // placeholder: each repaint beneath the composite would fill it in vain.
  const double ratio = devicePixelRatioF();
  const bool covered = imageOpaque_ && std::floor(ratio) == ratio;
  paintRectByRect(painter, event->region(), [&](const QRect& rect) {
    if (signature_ && !covered) {
      const RGBAColor& top = signature_->top;
      painter.fillRect(
          rect, QColor::fromRgbF(static_cast<float>(top.red), static_cast<float>(top.green),
                                 static_cast<float>(top.blue), static_cast<float>(top.alpha)));
    }
    scaled_.paint(painter, image_, QRectF(this->rect()));
  });
}

}  // namespace pictova
