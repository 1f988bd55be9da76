#include "ui/IconPreviewImage.h"

#include "render/IconRenderer.h"

namespace pictova {

QImage toQImage(const RenderedImage& image) {
  // Cairo's ARGB32 and RGB24 are native-endian 32-bit words, as are Qt's.
  QImage::Format format =
      image.isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  // The QImage keeps a copy of the RenderedImage (and so its pixels) alive.
  auto* owner = new RenderedImage(image);
  return QImage(
      owner->data(), owner->width(), owner->height(), owner->stride(), format,
      [](void* kept) { delete static_cast<RenderedImage*>(kept); }, owner);
}

QImage iconPreviewImage(const IconProject& project, int pixelSize) {
  auto rendered = IconRenderer::renderImage(project, pixelSize, IconRenderer::DrawOptions{});
  if (!rendered) return {};
  return toQImage(*rendered);
}

}  // namespace pictova
