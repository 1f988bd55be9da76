#include "export/ExportRenderPool.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/task_arena.h>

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

// Pixels drawn, the rough cost of a render.
std::int64_t drawnPixels(const RenderRequest& request) {
  const std::int64_t size = ExportCanvas::drawnSize(request);
  return size * size + request.canvasWidth * request.canvasHeight;
}

// The pixels the helpers draw and hold at once, about three full-size
// canvases with the images made from them: each drawing also holds its
// layers' groups and effect buffers, and eight threads drawing side by side
// needed more memory than the time they saved was worth.
const std::int64_t helpersPixelBudget = std::int64_t(6) * 1024 * 1024;

// How many threads may render besides the caller.
int helperThreads() {
  const auto allowed =
      int(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
  return std::max(0, std::min(tbb::this_task_arena::max_concurrency(), allowed) - 1);
}

}  // namespace

struct ExportRenderPool::State {
  // Drawn by the first image made from it, released after the last.
  struct Canvas {
    ExportPlan::RenderIndex request;  // the first request drawn on it
    std::once_flag drawn;
    std::optional<RenderedImage> image;
    std::atomic<std::size_t> unmade{0};  // images still to be made from it
  };
  struct Image {
    ExportPlan::RenderIndex request;  // the first request that draws it
    std::size_t canvas = 0;
    std::int64_t pixels = 0;  // drawn and held while it is made, its canvas when it draws one
    std::atomic<bool> claimed{false};
    bool done = false;  // guarded by lock
    std::vector<std::uint8_t> png;
    std::exception_ptr error;
  };

  const std::vector<RenderRequest>& renders;
  std::vector<std::size_t> imageOf;  // for each request, its image
  std::unique_ptr<Canvas[]> canvases;
  std::unique_ptr<Image[]> images;
  std::vector<std::size_t> largestFirst;
  std::int64_t helpersPixels = 0;  // of the images the helpers are making; guarded by lock
  bool stopping = false;           // guarded by lock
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
    std::vector<ExportPlan::RenderIndex> canvasFirsts;
    std::vector<bool> drawsCanvas(firsts.size());
    for (std::size_t i = 0; i < firsts.size(); ++i) {
      const auto& request = renders[firsts[i]];
      const auto same = std::find_if(canvasFirsts.begin(), canvasFirsts.end(), [&](auto first) {
        return ExportCanvas::drawsTheSameCanvas(renders[first], request);
      });
      images[i].request = firsts[i];
      images[i].canvas = std::size_t(same - canvasFirsts.begin());
      drawsCanvas[i] = same == canvasFirsts.end();
      if (drawsCanvas[i]) canvasFirsts.push_back(firsts[i]);
    }
    canvases = std::make_unique<Canvas[]>(canvasFirsts.size());
    for (std::size_t c = 0; c < canvasFirsts.size(); ++c) canvases[c].request = canvasFirsts[c];
    for (std::size_t i = 0; i < firsts.size(); ++i) {
      ++canvases[images[i].canvas].unmade;
      const auto& request = renders[firsts[i]];
      const std::int64_t drawn = drawsCanvas[i] ? ExportCanvas::drawnSize(request) : 0;
      images[i].pixels = drawn * drawn + request.pixelSize * request.pixelSize +
                         request.canvasWidth * request.canvasHeight;
    }
    // Every canvas is begun before the images that only scale one down, so
    // threads draw side by side rather than wait for the same drawing.
    largestFirst.resize(firsts.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    std::stable_sort(largestFirst.begin(), largestFirst.end(), [&](auto a, auto b) {
      if (drawsCanvas[a] != drawsCanvas[b]) return bool(drawsCanvas[a]);
      return drawnPixels(renders[firsts[a]]) > drawnPixels(renders[firsts[b]]);
    });
  }

  void make(Image& image, bool byHelper = false) {
    std::vector<std::uint8_t> png;
    std::exception_ptr error;
    Canvas& canvas = canvases[image.canvas];
    try {
      std::call_once(canvas.drawn,
                     [&] { canvas.image = ExportCanvas::draw(renders[canvas.request]); });
      png = ExportCanvas::encodedImage(canvas.image, renders[image.request]);
    } catch (...) {
      error = std::current_exception();
    }
    if (--canvas.unmade == 0) canvas.image.reset();
    {
      std::lock_guard guard(lock);
      if (byHelper) helpersPixels -= image.pixels;
      image.png = std::move(png);
      image.error = error;
      image.done = true;
    }
    finished.notify_all();
  }

  // The first image no thread has begun whose pixels the helpers' budget
  // has room for, claimed; null when none is left or the pool stops. While
  // only larger ones are left, waits for room.
  Image* claimForHelper() {
    std::unique_lock guard(lock);
    for (;;) {
      if (stopping) return nullptr;
      bool left = false;
      for (const std::size_t i : largestFirst) {
        Image& image = images[i];
        if (image.claimed) continue;
        left = true;
        if (helpersPixels > 0 && helpersPixels + image.pixels > helpersPixelBudget) continue;
        if (image.claimed.exchange(true)) continue;
        helpersPixels += image.pixels;
        return &image;
      }
      if (!left) return nullptr;
      finished.wait(guard);
    }
  }

  void help() {
    while (Image* image = claimForHelper()) make(*image, true);
    helpersDone->count_down();
  }

  void startHelpers() {
    const int helpers = std::min<int>(helperThreads(), int(largestFirst.size()));
    if (helpers < 1) return;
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
  if (!image.claimed.exchange(true)) {
    state_->make(image);
  } else {
    std::unique_lock guard(state_->lock);
    state_->finished.wait(guard, [&image] { return image.done; });
  }
  if (image.error) std::rethrow_exception(image.error);
  return image.png;
}

bool ExportRenderPool::drawsTheSame(const RenderRequest& a, const RenderRequest& b) {
  auto drawing = [](const RenderRequest& r) {
    return std::tie(r.pixelSize, r.layerIDs, r.flags, r.clip, r.canvasWidth, r.canvasHeight);
  };
  if (drawing(a) != drawing(b)) return false;
  return a.source == b.source || (a.source && b.source && *a.source == *b.source);
}

}  // namespace pictova
