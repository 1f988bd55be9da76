#include "render/IconPreviewRenderQueue.h"

namespace pictova {

namespace {

// Cairo's largest image side.
constexpr std::int64_t largestPixelSize = 32'767;

std::optional<RenderedImage> renderIcon(const IconProject& project, std::int64_t size,
                                        IconRenderer::LayerIDSet layerIDs, bool silhouette) {
  if (size < 1 || size > largestPixelSize) return std::nullopt;
  IconRenderer::DrawOptions options;
  options.drawBackground = true;
  options.opaqueBackground = false;
  options.layerIDs = std::move(layerIDs);
  options.includeEffects = true;
  options.silhouette = silhouette;
  return IconRenderer::renderImage(project, int(size), options);
}

}  // namespace

IconPreviewRenderQueue& IconPreviewRenderQueue::shared() {
  // Never destroyed: views may ask for previews until the very end.
  static auto* queue = new IconPreviewRenderQueue;
  return *queue;
}

IconPreviewRenderQueue::IconPreviewRenderQueue() : worker_([this] { serve(); }) {}

IconPreviewRenderQueue::~IconPreviewRenderQueue() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void IconPreviewRenderQueue::enqueue(std::function<void()> request) {
  {
    std::lock_guard guard(lock_);
    waiting_.push_back(std::move(request));
  }
  wake_.notify_one();
}

void IconPreviewRenderQueue::serve() {
  for (;;) {
    std::function<void()> request;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      request = std::move(waiting_.front());
      waiting_.pop_front();
    }
    request();
  }
}

void IconPreviewRenderQueue::layerPreview(
    IconLayer layer, std::int64_t pixelSize, CancellationToken cancellation,
    std::function<void(std::optional<LayerPreviewBitmap>)> completion) {
  enqueue([this, layer = std::move(layer), pixelSize, cancellation,
           completion = std::move(completion)] {
    completion(renderLayerPreview(layer, pixelSize, cancellation));
  });
}

std::optional<LayerPreviewBitmap> IconPreviewRenderQueue::renderLayerPreview(
    const IconLayer& layer, std::int64_t pixelSize, const CancellationToken& cancellation) {
  if (cancellation.isCancelled()) return std::nullopt;
  const LayerCacheKey key{layer.id, pixelSize};
  if (auto cached = cache_.lookup(key, layer)) return cached;
  auto preview = LayerPreviewBitmap::render(layer, pixelSize);
  if (!preview || cancellation.isCancelled()) return std::nullopt;
  // A preview above the single-entry limit is answered but not kept.
  cache_.storeCachedPreview({layer, *preview, LayerPreviewCache::costOf(*preview)}, key);
  return preview;
}

void IconPreviewRenderQueue::backgroundImage(
    IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
    std::function<void(std::optional<RenderedImage>)> completion) {
  enqueue(
      [project = std::move(project), pixelSize, cancellation, completion = std::move(completion)] {
        // Checked only before starting: a started background is cheap to finish.
        if (cancellation.isCancelled()) return completion(std::nullopt);
        completion(renderIcon(project, pixelSize, {}, false));
      });
}

void IconPreviewRenderQueue::layersImage(
    IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
    std::function<void(std::optional<RenderedImage>)> completion) {
  enqueue(
      [project = std::move(project), pixelSize, cancellation, completion = std::move(completion)] {
        if (cancellation.isCancelled() || pixelSize < 1 || pixelSize > largestPixelSize)
          return completion(std::nullopt);
        IconRenderer::DrawOptions options;
        options.drawBackground = false;
        completion(IconRenderer::renderImage(project, int(pixelSize), options));
      });
}

void IconPreviewRenderQueue::previewImages(
    std::map<std::int64_t, IconProject> designs,
    std::map<std::int64_t, IconRenderer::LayerIDSet> layerIDs, bool silhouette,
    CancellationToken cancellation,
    std::function<void(std::map<std::int64_t, RenderedImage>)> completion) {
  enqueue([designs = std::move(designs), layerIDs = std::move(layerIDs), silhouette, cancellation,
           completion = std::move(completion)] {
    std::map<std::int64_t, RenderedImage> result;
    for (const auto& [size, design] : designs) {  // ascending sizes
      if (cancellation.isCancelled()) break;
      const auto set = layerIDs.find(size);
      auto image =
          renderIcon(design, size, set == layerIDs.end() ? IconRenderer::LayerIDSet{} : set->second,
                     silhouette);
      if (image) result.emplace(size, std::move(*image));
    }
    completion(std::move(result));
  });
}

}  // namespace pictova
