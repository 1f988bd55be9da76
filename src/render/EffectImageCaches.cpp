#include "render/EffectImageCaches.h"

namespace pictova {

namespace EffectImageCaches {

namespace {

std::size_t imageCost(const RenderedImage& image) {
  return std::size_t(image.stride()) * std::size_t(image.height());
}

}  // namespace

// Sized by the memory they hold, so that the masks and blurs of a large
// project stay while it is edited and a redraw after an edit makes only the
// changed ones again; the count only keeps each lookup cheap.
constexpr std::size_t maskBudget = std::size_t(256) << 20;  // 64 masks of 4 MB
constexpr std::size_t blurBudget = std::size_t(128) << 20;
constexpr std::size_t entryLimit = 4096;

// Never destroyed: the preview render thread may draw until the process ends.

RecentResults<IconLayer, IconRenderer::MaskImage>& masks() {
  static auto* cache = new RecentResults<IconLayer, IconRenderer::MaskImage>(
      maskBudget, entryLimit,
      [](const IconRenderer::MaskImage& mask) { return imageCost(mask.image); });
  return *cache;
}

RecentResults<BlurKey, RenderedImage>& blurs() {
  static auto* cache = new RecentResults<BlurKey, RenderedImage>(blurBudget, entryLimit, imageCost);
  return *cache;
}

void clear() {
  masks().clear();
  blurs().clear();
}

}  // namespace EffectImageCaches

}  // namespace pictova
