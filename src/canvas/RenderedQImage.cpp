#include "canvas/RenderedQImage.h"

namespace pictova {

QImage toQImage(const RenderedImage& image) {
  // Cairo's ARGB32 and RGB24 are native-endian 32-bit words, as are Qt's.
  const QImage::Format format =
      image.isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  // The QImage keeps a copy of the RenderedImage (and so its pixels) alive.
  auto* owner = new RenderedImage(image);
  return QImage(
      owner->data(), owner->width(), owner->height(), owner->stride(), format,
      [](void* shared) { delete static_cast<RenderedImage*>(shared); }, owner);
}

}  // namespace pictova
