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
// Shadows and inner edges are made at the render's size: enough for the
// canvas of a project of hundreds of layers with effects.
constexpr std::size_t shadowBudget = std::size_t(256) << 20;
constexpr std::size_t innerEdgeBudget = std::size_t(256) << 20;
constexpr std::size_t entryLimit = 4096;

// Never destroyed: the preview render thread may draw until the process ends.

RecentResults<IconLayer, IconRenderer::MaskImage, LayerHash>& masks() {
  static auto* cache = new RecentResults<IconLayer, IconRenderer::MaskImage, LayerHash>(
      maskBudget, entryLimit,
      [](const IconRenderer::MaskImage& mask) { return imageCost(mask.image); });
  return *cache;
}

RecentResults<BlurKey, RenderedImage, BlurKeyHash>& blurs() {
  static auto* cache =
      new RecentResults<BlurKey, RenderedImage, BlurKeyHash>(blurBudget, entryLimit, imageCost);
  return *cache;
}

RecentResults<ShadowKey, std::shared_ptr<const ShadowRuns>, ShadowKeyHash>& shadows() {
  static auto* cache =
      new RecentResults<ShadowKey, std::shared_ptr<const ShadowRuns>, ShadowKeyHash>(
          shadowBudget, entryLimit,
          [](const std::shared_ptr<const ShadowRuns>& cast) { return cast->bytes(); });
  return *cache;
}

RecentResults<InnerEdgeKey, IconRenderer::InnerEdgeImage, InnerEdgeKeyHash>& innerEdges() {
  static auto* cache =
      new RecentResults<InnerEdgeKey, IconRenderer::InnerEdgeImage, InnerEdgeKeyHash>(
          innerEdgeBudget, entryLimit,
          [](const IconRenderer::InnerEdgeImage& edge) { return imageCost(edge.image); });
  return *cache;
}

void clear() {
  masks().clear();
  blurs().clear();
  shadows().clear();
  innerEdges().clear();
}

}  // namespace EffectImageCaches

}  // namespace pictova
