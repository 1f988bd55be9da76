#include "export/ExportRenderPool.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/task_arena.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <latch>
#include <mutex>
#include <numeric>
#include <optional>
#include <tuple>

#include "export/ExportCanvas.h"

namespace pictova {

namespace {

// Every field of a request but its file name decides its pixels; a field
// added to RenderRequest must join drawsTheSame.
static_assert(sizeof(RenderRequest) == 144, "compare the new RenderRequest field in drawsTheSame");

// The rough cost of making an image, in pixels: drawing its canvas when it
// is the one to draw it (the whole icon costs several times what a layer on
// its own does), then scaling and encoding its own pixels.
std::int64_t estimatedCost(const RenderRequest& request, bool drawsCanvas) {
  const std::int64_t drawn = ExportCanvas::drawnSize(request);
  const std::int64_t drawing = drawsCanvas ? drawn * drawn * (request.layerIDs ? 1 : 4) / 2 : 0;
  return drawing + std::max(request.pixelSize * request.pixelSize,
                            request.canvasWidth * request.canvasHeight);
}

// While a canvas is drawn, its layers' groups and effect buffers hold about
// twice its pixels again.
constexpr std::int64_t canvasesHeldByADrawing = 3;

// The pixels the threads running ahead draw and hold at once: about four
// full-size drawings with the images made from them. Eight threads each
// drawing a large canvas side by side needed more memory than the time
// they saved was worth.
const std::int64_t aheadPixelBudget = std::int64_t(16) * 1024 * 1024;

// How many threads may render besides the caller.
int helperThreads() {
  const auto allowed =
      int(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
  return std::max(0, std::min(tbb::this_task_arena::max_concurrency(), allowed) - 1);
}

// Each thread that allocates while another holds the allocator's lock gets
// an arena of its own, and an arena keeps the pages its scattered survivors
// (font and layout caches) pin, trim or not: after a few eight-thread exports
// that was 25-35 MB held between exports. Two arenas keep the contention low
// on what is left on the heap; pixels come from PixelBufferPool.
void limitAllocatorArenas() {
  static const bool limited = mallopt(M_ARENA_MAX, 2) == 1;
  (void)limited;
}

}  // namespace

struct ExportRenderPool::State {
  // Drawn by the first image made from it, released after the last.
  struct Canvas {
    ExportPlan::RenderIndex request;  // the first request drawn on it
    std::once_flag drawn;
    std::atomic<bool> begun{false};  // a thread is drawing it
    std::atomic<bool> ready{false};  // drawn, or its drawing failed; set under lock
    std::optional<RenderedImage> image;
    std::atomic<std::size_t> unmade{0};  // images still to be made from it
  };
  struct Image {
    ExportPlan::RenderIndex request;  // the first request that draws it
    std::size_t canvas = 0;
    std::int64_t ownPixels = 0;  // its scaled image, held while it is encoded
    std::atomic<bool> claimed{false};
    bool done = false;  // guarded by lock
    std::vector<std::uint8_t> png;
    std::exception_ptr error;
    std::size_t unreleased = 0;  // requests drawing it not yet released; guarded by lock
  };

  const std::vector<RenderRequest>& renders;
  std::vector<std::size_t> imageOf;  // for each request, its image
  std::unique_ptr<Canvas[]> canvases;
  std::unique_ptr<Image[]> images;
  std::vector<std::size_t> costliestFirst;
  std::int64_t aheadPixels = 0;  // of the images made ahead of the plan; guarded by lock
  bool stopping = false;         // guarded by lock
  std::mutex lock;
  std::condition_variable finished;
  std::optional<tbb::task_arena> arena;
  std::optional<std::latch> helpersDone;

  explicit State(const std::vector<RenderRequest>& requests) : renders(requests) {
    std::vector<ExportPlan::RenderIndex> firsts;
    for (std::size_t r = 0; r < renders.size(); ++r) {
      const auto same = std::find_if(firsts.begin(), firsts.end(), [&](auto first) {
        return drawsTheSame(renders[first], renders[r]);
      });
      imageOf.push_back(std::size_t(same - firsts.begin()));
      if (same == firsts.end()) firsts.push_back(r);
    }
    images = std::make_unique<Image[]>(firsts.size());
    for (const std::size_t i : imageOf) ++images[i].unreleased;
    std::vector<ExportPlan::RenderIndex> canvasFirsts;
    std::vector<std::int64_t> cost(firsts.size());
    for (std::size_t i = 0; i < firsts.size(); ++i) {
      const auto& request = renders[firsts[i]];
      const auto same = std::find_if(canvasFirsts.begin(), canvasFirsts.end(), [&](auto first) {
        return ExportCanvas::drawsTheSameCanvas(renders[first], request);
      });
      images[i].request = firsts[i];
      images[i].canvas = std::size_t(same - canvasFirsts.begin());
      images[i].ownPixels = request.pixelSize * request.pixelSize +
                            request.canvasWidth * request.canvasHeight;
      cost[i] = estimatedCost(request, same == canvasFirsts.end());
      if (same == canvasFirsts.end()) canvasFirsts.push_back(firsts[i]);
    }
    canvases = std::make_unique<Canvas[]>(canvasFirsts.size());
    for (std::size_t c = 0; c < canvasFirsts.size(); ++c) canvases[c].request = canvasFirsts[c];
    for (std::size_t i = 0; i < firsts.size(); ++i) ++canvases[images[i].canvas].unmade;
    // The longest work first, so that no long image is left for the end
    // while the other threads have nothing to do.
    costliestFirst.resize(firsts.size());
    std::iota(costliestFirst.begin(), costliestFirst.end(), 0);
    std::stable_sort(costliestFirst.begin(), costliestFirst.end(),
                     [&](auto a, auto b) { return cost[a] > cost[b]; });
  }

  // The pixels making the image holds: its own, and the drawing of its
  // canvas when no thread has begun that yet.
  std::int64_t heldPixels(const Image& image) const {
    const Canvas& canvas = canvases[image.canvas];
    if (canvas.begun) return image.ownPixels;
    const std::int64_t drawn = ExportCanvas::drawnSize(renders[canvas.request]);
    return image.ownPixels + canvasesHeldByADrawing * drawn * drawn;
  }

  // Makes the image; `ahead` is what it counted toward the budget when it
  // was claimed ahead of the plan.
  void make(Image& image, std::int64_t ahead = 0) {
    std::vector<std::uint8_t> png;
    std::exception_ptr error;
    Canvas& canvas = canvases[image.canvas];
    try {
      std::call_once(canvas.drawn, [&] {
        canvas.begun = true;
        canvas.image = ExportCanvas::draw(renders[canvas.request]);
      });
    } catch (...) {
      error = std::current_exception();
    }
    if (!canvas.ready) {
      // The canvas's other images can start.
      {
        std::lock_guard guard(lock);
        canvas.ready = true;
      }
      finished.notify_all();
    }
    try {
      if (!error) png = ExportCanvas::encodedImage(canvas.image, renders[image.request]);
    } catch (...) {
      error = std::current_exception();
    }
    if (--canvas.unmade == 0) canvas.image.reset();
    {
      std::lock_guard guard(lock);
      aheadPixels -= ahead;
      image.png = std::move(png);
      image.error = error;
      image.done = true;
    }
    finished.notify_all();
  }

  // The costliest image no thread has begun that the budget has room for and
  // whose canvas is not being drawn by another thread (that would only
  // wait), claimed with the pixels it counts; null when there is none now.
  // Sets `left` when unclaimed images remain. Called with the lock held.
  Image* claimAhead(std::int64_t& pixels, bool& left) {
    left = false;
    for (const std::size_t i : costliestFirst) {
      Image& image = images[i];
      if (image.claimed) continue;
      left = true;
      const Canvas& canvas = canvases[image.canvas];
      if (canvas.begun && !canvas.ready) continue;
      pixels = heldPixels(image);
      if (aheadPixels > 0 && aheadPixels + pixels > aheadPixelBudget) continue;
      if (image.claimed.exchange(true)) continue;
      aheadPixels += pixels;
      return &image;
    }
    return nullptr;
  }

  // With the lock held: makes the costliest image the budget allows ahead
  // of the plan (without the lock meanwhile), or else waits for an image or
  // a canvas to be done. False, at once, when no image is left to begin.
  bool makeOneAheadOrWait(std::unique_lock<std::mutex>& guard) {
    std::int64_t pixels = 0;
    bool left = false;
    if (Image* image = claimAhead(pixels, left)) {
      guard.unlock();
      make(*image, pixels);
      guard.lock();
    } else if (left) {
      finished.wait(guard);
    }
    return left;
  }

  void help() {
    {
      std::unique_lock guard(lock);
      while (!stopping && makeOneAheadOrWait(guard)) {
      }
    }
    helpersDone->count_down();
  }

  // Waits until the image another thread is making is done, making others
  // ahead of the plan meanwhile.
  void await(const Image& awaited) {
    std::unique_lock guard(lock);
    while (!awaited.done)
      if (stopping || !makeOneAheadOrWait(guard)) finished.wait(guard);
  }

  void startHelpers() {
    const int helpers = std::min<int>(helperThreads(), int(costliestFirst.size()));
    if (helpers < 1) return;
    limitAllocatorArenas();
    helpersDone.emplace(helpers);
    // One slot stays reserved, so the helpers are other threads than this one.
    arena.emplace(helpers + 1);
    for (int h = 0; h < helpers; ++h) arena->enqueue([this] { help(); });
  }
};

ExportRenderPool::ExportRenderPool(const std::vector<RenderRequest>& renders)
    : state_(std::make_unique<State>(renders)) {
  state_->startHelpers();
}

ExportRenderPool::~ExportRenderPool() {
  if (!state_->helpersDone) return;
  {
    std::lock_guard guard(state_->lock);
    state_->stopping = true;
  }
  state_->finished.notify_all();
  state_->helpersDone->wait();
}

std::span<const std::uint8_t> ExportRenderPool::pngData(ExportPlan::RenderIndex index) {
  auto& image = state_->images[state_->imageOf.at(index)];
  if (!image.claimed.exchange(true))
    state_->make(image);
  else
    state_->await(image);
  if (image.error) std::rethrow_exception(image.error);
  return image.png;
}

void ExportRenderPool::release(ExportPlan::RenderIndex index) {
  auto& image = state_->images[state_->imageOf.at(index)];
  std::lock_guard guard(state_->lock);
  if (image.unreleased > 0 && --image.unreleased == 0) std::vector<std::uint8_t>().swap(image.png);
}

bool ExportRenderPool::drawsTheSame(const RenderRequest& a, const RenderRequest& b) {
  auto drawing = [](const RenderRequest& r) {
    return std::tie(r.pixelSize, r.layerIDs, r.flags, r.clip, r.canvasWidth, r.canvasHeight);
  };
  if (drawing(a) != drawing(b)) return false;
  return a.source == b.source || (a.source && b.source && *a.source == *b.source);
}

}  // namespace pictova
