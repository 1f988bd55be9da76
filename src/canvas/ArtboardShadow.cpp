/*
 * Draws a blurred rectangle from a cached image. place computes the widget's frame and renders the
 * image again only when the size differs, so moving the artboard costs no blur; paintEvent then
 * copies the exposed parts.
 */
#include "canvas/ArtboardShadow.h"

#include <QPaintEvent>
#include <QPainter>
#include <vector>

#include "canvas/RectByRectPainting.h"

namespace pictova {

namespace {

// One box blur pass of the alpha channel along rows (or columns when
// `vertical`), radius `r`; the image holds black with alpha only.
void boxBlur(QImage& image, int r, bool vertical) {
  const int w = image.width(), h = image.height();
  const int lines = vertical ? w : h, length = vertical ? h : w;
  std::vector<int> alpha(static_cast<std::size_t>(length));
  for (int line = 0; line < lines; ++line) {
    auto pixel = [&](int i) -> QRgb& {
      return reinterpret_cast<QRgb*>(image.scanLine(vertical ? i : line))[vertical ? line : i];
    };
    // The line is copied first because the loop below overwrites pixels that the window still has
    // to subtract.
    for (int i = 0; i < length; ++i) alpha[static_cast<std::size_t>(i)] = qAlpha(pixel(i));
    int sum = 0;
    for (int i = -r; i <= r; ++i)
      if (i >= 0 && i < length) sum += alpha[static_cast<std::size_t>(i)];
    for (int i = 0; i < length; ++i) {
      // The divisor stays 2r + 1 at the ends, so what lies outside counts as transparent. With r =
      // 10, a pixel just inside the edge of a wide area of alpha 41 gets 11 * 41 / 21 = 21.
      pixel(i) = qRgba(0, 0, 0, sum / (2 * r + 1));
      if (i + r + 1 < length) sum += alpha[static_cast<std::size_t>(i + r + 1)];
      if (i - r >= 0) sum -= alpha[static_cast<std::size_t>(i - r)];
    }
  }
}

}  // namespace

ArtboardShadow::ArtboardShadow(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void ArtboardShadow::place(const QRect& artboard) {
  // An artboard at (100, 100) sized 500 × 500 gives a frame at (80, 88) sized 540 × 540.
  const QRect frame = artboard.adjusted(-blur, -blur + offsetY, blur, blur + offsetY);
  if (frame.size() != image_.size()) {
    image_ = QImage(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    // The temporary painter ends with this statement, before the blur writes to the pixels.
    QPainter(&image_).fillRect(QRect(QPoint(blur, blur), artboard.size()), QColor(0, 0, 0, 41));
    // Three box passes come close to the Gaussian a blur of 20 points means.
    for (int pass = 0; pass < 3; ++pass) {
      boxBlur(image_, blur / 2, false);
      boxBlur(image_, blur / 2, true);
    }
  }
  setGeometry(frame);
}

void ArtboardShadow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  paintRectByRect(painter, event->region(),
                  [&](const QRect& rect) { painter.drawImage(rect.topLeft(), image_, rect); });
}

}  // namespace pictova
