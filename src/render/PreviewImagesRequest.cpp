/*
 * Draws icon designs on shared canvases and scales the results to the requested sizes. canvases
 * groups the sizes whose side, options and design match, using drawnSize and drawOptions. draw
 * then lets its threads take those drawings one at a time from a shared counter and merges their
 * images under a lock. A size outside the limits, or whose drawing yields nothing, is absent from
 * the answer.
 */
#include "render/PreviewImagesRequest.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "render/AvailableCores.h"
#include "render/PixelBufferPool.h"
#include "render/PreviewCanvasPictures.h"

namespace pictova {

namespace {

// Cairo's largest image side.
constexpr std::int64_t largestPixelSize = 32'767;

}  // namespace

// An entry can only lower the size: 128 with an entry of 64 is drawn at 64, with an entry of 256
// it stays 128.
std::int64_t PreviewImagesRequest::drawnSize(std::int64_t pixels) const {
  const auto drawn = drawnPixels.find(pixels);
  return drawn == drawnPixels.end() ? pixels : std::min(drawn->second, pixels);
}

IconRenderer::DrawOptions PreviewImagesRequest::drawOptions(std::int64_t pixels) const {
  IconRenderer::DrawOptions options;
  options.drawBackground = drawBackground;
  options.opaqueBackground = false;
  const auto ids = layerIDs.find(pixels);
  options.layerIDs = ids == layerIDs.end() ? IconRenderer::LayerIDSet{} : ids->second;
  options.includeEffects = includeEffects;
  options.silhouette = silhouette;
  return options;
}

std::vector<PreviewImagesRequest::Canvas> PreviewImagesRequest::canvases() const {
  std::vector<Canvas> out;
  for (const auto& entry : designs) {
    // Named, not bound: clang 14 cannot capture structured bindings.
    const auto& size = entry.first;
    const auto& design = entry.second;
    const std::int64_t pixels = drawnSize(size);
    if (pixels < 1 || pixels > largestPixelSize) continue;
    const IconRenderer::DrawOptions options = drawOptions(size);
    const int side = IconRenderer::needsSupersampling(design, options)
                         ? IconRenderer::supersampledSize(int(pixels))
                         : int(pixels);
    // canvas.design is a key of designs, so at() finds it. If 64 and 128 have equal designs and
    // options and 128 is drawn at 64, one canvas serves both.
    const auto same = std::find_if(out.begin(), out.end(), [&](const Canvas& canvas) {
      return canvas.side == side && drawOptions(canvas.design) == options &&
             designs.at(canvas.design) == design;
    });
    if (same != out.end())
      same->sizes.push_back(size);
    else
      out.push_back({size, side, {size}});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas& a, const Canvas& b) { return a.side > b.side; });
  return out;
}

std::map<std::int64_t, RenderedImage> PreviewImagesRequest::draw(
    const CancellationToken& cancellation, int workers, PreviewCanvasPictures* kept) const {
  // The canvases and effect buffers of one drawing are reused by the next
  // instead of being mapped afresh, until the request is done.
  PixelBufferPool::Retention retention;
  const std::vector<Canvas> drawings = canvases();
  // Each design size heads at most one drawing, so no two threads get the same kept canvas.
  // keepOnly changes the map and must finish before the threads start.
  const std::vector<PreviewCanvasPictures::Canvas*> keptCanvases =
      kept ? kept->keepOnly(drawings) : std::vector<PreviewCanvasPictures::Canvas*>{};
  // With 8 workers and 3 drawings there are 3 drawers; on 8 cores each then gets 8 / 3 - 1 = 1
  // thread ahead.
  const int drawers = std::max(1, std::min<int>(workers, int(drawings.size())));
  std::atomic<std::size_t> next = 0;
  std::mutex lock;
  std::map<std::int64_t, RenderedImage> images;
  auto drawRemaining = [&] {
    for (std::size_t i = next++; i < drawings.size() && !cancellation.isCancelled(); i = next++) {
      const Canvas& canvas = drawings[i];
      const IconProject& design = designs.at(canvas.design);
      IconRenderer::DrawOptions options = drawOptions(canvas.design);
      // The cores the canvases drawn at once leave draw their layer groups.
      options.aheadThreads = std::max(0, availableCores() / drawers - 1);
      const auto image =
          kept ? keptCanvases[i]->draw(canvas.side, design, options, editing, &cancellation)
               : IconRenderer::drawCanvas(canvas.side, RenderedImage::Format::transparent, design,
                                          options);
      if (!image || readying) continue;
      std::map<std::int64_t, RenderedImage> drawn;
      for (const std::int64_t size : canvas.sizes) {
        const int pixels = int(drawnSize(size));
        auto scaled = image->width() == pixels
                          ? image
                          : image->resized(pixels, RenderedImage::Format::transparent);
        if (scaled) drawn.emplace(size, std::move(*scaled));
      }
      // Scaling is done by now, so the lock covers only the merge. A size belongs to one canvas,
      // so merge meets no key already taken.
      std::lock_guard guard(lock);
      images.merge(drawn);
    }
  };
  std::vector<std::jthread> helpers;
  for (int i = 1; i < drawers; ++i) helpers.emplace_back(drawRemaining);
  drawRemaining();
  // Without joining first, a helper could still be merging into images while it is moved out by
  // the return.
  helpers.clear();  // joins
  return images;
}

}  // namespace pictova
