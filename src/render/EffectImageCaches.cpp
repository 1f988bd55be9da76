#include "render/EffectImageCaches.h"

namespace pictova {

namespace EffectImageCaches {

namespace {

std::size_t imageCost(const RenderedImage& image) {
  return std::size_t(image.stride()) * std::size_t(image.height());
}

}  // namespace

// Never destroyed: the preview render thread may draw until the process ends.

RecentResults<IconLayer, IconRenderer::MaskImage>& masks() {
  // Three masks of 4 MB each.
  static auto* cache = new RecentResults<IconLayer, IconRenderer::MaskImage>(
      12u << 20, 3, [](const IconRenderer::MaskImage& mask) { return imageCost(mask.image); });
  return *cache;
}

RecentResults<BlurKey, RenderedImage>& blurs() {
  static auto* cache = new RecentResults<BlurKey, RenderedImage>(16u << 20, 32, imageCost);
  return *cache;
}

void clear() {
  masks().clear();
  blurs().clear();
}

}  // namespace EffectImageCaches

}  // namespace pictova
