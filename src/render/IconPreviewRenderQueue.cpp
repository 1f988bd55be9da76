/*
 * Runs preview drawings one request at a time on a single worker thread. The public calls wrap
 * their arguments and completion in a closure and enqueue it by priority; serve() takes closures
 * out and runs them, so completions are called on the worker, also for cancelled requests. The
 * lock guards the waiting lists, the stop flag and the token of the request being served. The kept
 * previews, composites and strip canvases are used by the requests on that one thread, without the
 * lock.
 */
#include "render/IconPreviewRenderQueue.h"

#include <algorithm>

#include "render/AvailableCores.h"
#include "render/EffectImageCaches.h"
#include "render/FreedMemory.h"
#include "render/PixelBufferPool.h"

namespace pictova {

namespace {

// Cairo's largest image side.
constexpr std::int64_t largestPixelSize = 32'767;

std::optional<RenderedImage> renderIcon(const IconProject& project, std::int64_t size,
                                        IconRenderer::LayerIDSet layerIDs, bool silhouette) {
  // The range is checked before the size is narrowed to int: 32,767 passes and 32,768 gives no
  // image.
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
  // Never destroyed: views may ask for previews until the very end. Two
  // threads draw the preview strip's icons when two cores are there.
  static auto* queue = new IconPreviewRenderQueue(std::min(2, availableCores()));
  return *queue;
}

// The thread starts inside the initialiser list and may read the lock, the lists and pagesKept_ at
// once, so worker_ has to be declared after the members serve() uses.
IconPreviewRenderQueue::IconPreviewRenderQueue(int previewWorkers,
                                               std::chrono::milliseconds pagesKept)
    : previewWorkers_(std::max(1, previewWorkers)),
      pagesKept_(pagesKept),
      worker_([this] { serve(); }) {}

IconPreviewRenderQueue::~IconPreviewRenderQueue() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    // Requests still waiting are dropped without a call to their completion. The one being served
    // is not cancelled, so the join below waits for it to finish.
    for (auto& requests : waiting_) requests.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void IconPreviewRenderQueue::enqueue(Priority priority, std::function<void()> request,
                                     const CancellationToken& cancellation) {
  {
    std::lock_guard guard(lock_);
    // Lower Priority values are more urgent. Anything more urgent than readying cancels the
    // readying drawing being served, so that it can end early; readying requests still waiting
    // stay in their list.
    if (priority < Priority::readying && servedGivesWay_) servedGivesWay_->cancel();
    Waiting waiting{std::move(request), std::nullopt};
    // The token is kept for readying requests only, so a request of another priority is never
    // cancelled by a newer one here.
    if (priority == Priority::readying) waiting.givesWay = cancellation;
    waiting_[std::size_t(priority)].push_back(std::move(waiting));
  }
  wake_.notify_one();
}

void IconPreviewRenderQueue::serve() {
  // One edit's drawings take the pages the last one left, rather than fresh
  // pages whose faults can cost more than the drawing, and a reserve past
  // them is put in place between requests. Idle a while, the pages and the
  // allocator's freed memory go back.
  std::optional<PixelBufferPool::Retention> warmPages;
  // Scans the lists from the lowest Priority value up, and each list is emptied from the front, so
  // requests of equal priority run in the order they came.
  const auto next = [this] {
    return std::find_if(waiting_.begin(), waiting_.end(),
                        [](const auto& requests) { return !requests.empty(); });
  };
  const auto ready = [&] { return stopping_ || next() != waiting_.end(); };
  for (;;) {
    std::function<void()> request;
    {
      std::unique_lock guard(lock_);
      // A piece at a time, so that a request never waits for more than one.
      while (warmPages && !ready()) {
        // The reserve is warmed without the lock so that enqueue() is not held up meanwhile. A
        // notification sent in that time is not lost, because ready() is tested again under the
        // lock.
        guard.unlock();
        const bool more = PixelBufferPool::warmReserve();
        guard.lock();
        if (!more) break;
      }
      // False means that the idle time ran out with nothing to do. Giving memory back also happens
      // unlocked, and with warmPages empty the wait below has no time limit.
      if (warmPages && !wake_.wait_for(guard, pagesKept_, ready)) {
        guard.unlock();
        warmPages.reset();
        returnFreedMemory();
        guard.lock();
      }
      wake_.wait(guard, ready);
      // Stopping is tested before a request is taken, so it wins over anything in the lists.
      if (stopping_) return;
      if (!warmPages) warmPages.emplace();
      auto& requests = *next();
      // Moved out before the entry is popped, so the closure outlives its place in the list and
      // can run without the lock.
      request = std::move(requests.front().run);
      servedGivesWay_ = std::move(requests.front().givesWay);
      requests.pop_front();
    }
    request();
    std::lock_guard guard(lock_);
    // Cleared once the request is done, so that a later urgent request does not cancel a token
    // whose drawing has ended.
    servedGivesWay_.reset();
  }
}

void IconPreviewRenderQueue::layerPreview(
    IconLayer layer, std::int64_t pixelSize, CancellationToken cancellation,
    std::function<void(std::optional<LayerPreviewBitmap>)> completion, Priority priority) {
  enqueue(
      priority,
      [this, layer = std::move(layer), pixelSize, cancellation,
       completion = std::move(completion)] {
        completion(renderLayerPreview(layer, pixelSize, cancellation));
      },
      cancellation);
}

std::optional<LayerPreviewBitmap> IconPreviewRenderQueue::renderLayerPreview(
    const IconLayer& layer, std::int64_t pixelSize, const CancellationToken& cancellation) {
  if (cancellation.isCancelled()) return std::nullopt;
  const LayerCacheKey key{layer.id, pixelSize};
  // The key holds only the id and size, which stay the same when a layer is edited, so the layer
  // itself goes into the lookup and into the stored entry.
  if (auto cached = cache_.lookup(key, layer)) return cached;
  auto preview = LayerPreviewBitmap::render(layer, pixelSize);
  // A cancellation during the drawing discards the finished preview: it is neither stored nor
  // answered.
  if (!preview || cancellation.isCancelled()) return std::nullopt;
  // A preview above the single-entry limit is answered but not kept.
  cache_.storeCachedPreview({layer, *preview, LayerPreviewCache::costOf(*preview)}, key);
  return preview;
}

void IconPreviewRenderQueue::backgroundImage(
    IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
    std::function<void(std::optional<RenderedImage>)> completion) {
  enqueue(
      Priority::canvas,
      [project = std::move(project), pixelSize, cancellation, completion = std::move(completion)] {
        // Checked only before starting: a started background is cheap to finish.
        if (cancellation.isCancelled()) return completion(std::nullopt);
        completion(renderIcon(project, pixelSize, {}, false));
      },
      cancellation);
}

void IconPreviewRenderQueue::layersImage(
    IconProject project, std::int64_t pixelSize, PixelMargins margins, std::optional<Uuid> editing,
    CancellationToken cancellation, std::function<void(std::optional<RenderedImage>)> completion,
    Priority priority) {
  enqueue(
      priority,
      [this, project = std::move(project), pixelSize, margins, editing, cancellation,
       completion = std::move(completion)] {
        const std::int64_t width = pixelSize + margins.left + margins.right;
        const std::int64_t height = pixelSize + margins.top + margins.bottom;
        // The margins count towards the limit: a size of 32,700 with 40 on both the left and right
        // makes 32,780 and is refused.
        if (cancellation.isCancelled() || pixelSize < 1 || width > largestPixelSize ||
            height > largestPixelSize)
          return completion(std::nullopt);
        completion(compositeFor(pixelSize).render(project, int(pixelSize), margins, editing,
                                                  &cancellation));
      },
      cancellation);
}

IncrementalLayersImage& IconPreviewRenderQueue::compositeFor(std::int64_t pixelSize) {
  auto kept = std::find_if(composites_.begin(), composites_.end(),
                           [&](const auto& c) { return c && c->pixelSize == pixelSize; });
  if (kept == composites_.end()) {
    // An empty slot counts as last used at 0, so it is taken before a slot with a higher count.
    // With all slots filled, the least recently used goes: of last uses 5 and 3, the slot with 3.
    kept = std::min_element(
        composites_.begin(), composites_.end(),
        [](const auto& a, const auto& b) { return (a ? a->lastUse : 0) < (b ? b->lastUse : 0); });
    kept->emplace().pixelSize = pixelSize;
  }
  (*kept)->lastUse = ++compositeUses_;
  // The reference holds until a later call gives this slot to another size, so it is meant for use
  // within the current request.
  return (*kept)->image;
}

void IconPreviewRenderQueue::previewImages(
    PreviewImagesRequest request, CancellationToken cancellation,
    std::function<void(std::map<std::int64_t, RenderedImage>)> completion) {
  // Read before the call below, where the request is moved into the closure: the order in which
  // arguments are evaluated is not fixed.
  const Priority priority = request.readying ? Priority::readying : Priority::strip;
  enqueue(
      priority,
      [this, request = std::move(request), cancellation, completion = std::move(completion)] {
        completion(request.draw(cancellation, previewWorkers_, &stripCanvases_));
      },
      cancellation);
}

void IconPreviewRenderQueue::forgetKeptDrawings() {
  // Clearing goes through the queue so that it falls between drawings and never under one that is
  // using these images. Canvas requests queued earlier are served first and can still use what was
  // kept.
  enqueue(Priority::canvas,
          [this] {
            for (auto& kept : composites_) kept.reset();
            stripCanvases_ = {};
            cache_ = {};
            EffectImageCaches::clear();
          },
          {});
}

}  // namespace pictova
