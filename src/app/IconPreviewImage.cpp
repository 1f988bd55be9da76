#include "app/IconPreviewImage.h"

#include "render/IconRenderer.h"

namespace pictova {

QImage iconPreviewImage(const IconProject& project, int pixelSize) {
  auto rendered = IconRenderer::renderImage(project, pixelSize, IconRenderer::DrawOptions{});
  if (!rendered) return {};
  // Cairo's ARGB32 and RGB24 are native-endian 32-bit words, as are Qt's.
  QImage::Format format =
      rendered->isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  // The QImage keeps a copy of the RenderedImage (and so its pixels) alive.
  auto* owner = new RenderedImage(*rendered);
  return QImage(
      owner->data(), owner->width(), owner->height(), owner->stride(), format,
      [](void* image) { delete static_cast<RenderedImage*>(image); }, owner);
}

}  // namespace pictova
