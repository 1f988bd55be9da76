/*
 * Stands in for the renderers and the timer source of canvas code under test. The closures it
 * hands out only append to its lists, so nothing is drawn or fired until a test completes a
 * request or fires the timers. They hold a pointer to the fake, which must therefore stay in place
 * and outlive the code that uses them.
 */
#pragma once

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "canvas/Debouncer.h"
#include "canvas/ProjectImageRenderer.h"

namespace pictova {

// A render queue that only counts and keeps its requests, and timers that fire
// when the test says so.
struct FakeImageRenderer {
  struct Request {
    IconProject project;
    std::int64_t pixelSize;
    CancellationToken cancellation;
    std::function<void(std::optional<RenderedImage>)> completion;
    PixelMargins margins;  // a composite's
    IconPreviewRenderQueue::Priority priority = IconPreviewRenderQueue::Priority::canvas;
    std::optional<Uuid> editing;  // a composite's
    // Answered with an image of one red level, as large as asked for with
    // the margins.
    void complete(std::uint8_t red) const;
  };
  struct LayerRequest {
    IconLayer layer;
    std::int64_t pixelSize;
    CancellationToken cancellation;
    std::function<void(std::optional<LayerPreviewBitmap>)> completion;
  };
  std::vector<Request> requests;
  std::vector<LayerRequest> layerRequests;
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> timers;

  ProjectImageRenderer renderer() {
    return
        [this](IconProject project, std::int64_t size, CancellationToken token, auto completion) {
          requests.push_back(
              {std::move(project), size, std::move(token), std::move(completion), {}, {}, {}});
        };
  }
  CompositeImageRenderer compositeRenderer() {
    return [this](IconProject project, std::int64_t size, PixelMargins margins,
                  std::optional<Uuid> editing, IconPreviewRenderQueue::Priority priority,
                  CancellationToken token, auto completion) {
      requests.push_back({std::move(project), size, std::move(token), std::move(completion),
                          margins, priority, editing});
    };
  }
  LayerPreviewRenderer layerRenderer() {
    return [this](IconLayer layer, std::int64_t size, CancellationToken token, auto completion) {
      layerRequests.push_back({std::move(layer), size, std::move(token), std::move(completion)});
    };
  }
  Debouncer::Scheduler scheduler() {
    return [this](std::chrono::milliseconds delay, std::function<void()> fire) {
      timers.emplace_back(delay, std::move(fire));
    };
  }
  // Takes the list away before running it, so a callback may schedule a new timer without
  // disturbing the loop; that timer waits for the next call. Delays are kept for tests to check
  // but do not matter here: a 70 ms timer fires at once, in the order added.
  void fireTimers() {
    auto due = std::move(timers);
    timers.clear();
    for (auto& [delay, fire] : due) fire();
  }
};

// An opaque bitmap of one red level, small unless said.
inline RenderedImage solidImage(std::uint8_t red, int width = 4, int height = 4) {
  return *RenderedImage::draw(width, height, RenderedImage::Format::opaque, [red](cairo_t* cr) {
    cairo_set_source_rgb(cr, red / 255.0, 0, 0);
    cairo_paint(cr);
  });
}

// Does not look at the cancellation token, so a test can deliver a late answer to a cancelled
// request. A pixel size of 100 with margins of 10 left and 20 right gives an image 130 wide.
inline void FakeImageRenderer::Request::complete(std::uint8_t red) const {
  const int side = int(pixelSize);
  completion(
      solidImage(red, side + margins.left + margins.right, side + margins.top + margins.bottom));
}

}  // namespace pictova
