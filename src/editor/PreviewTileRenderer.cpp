#include "editor/PreviewTileRenderer.h"

#include <sched.h>

#include <algorithm>
#include <mutex>

#include "render/IconRenderer.h"

namespace pictova {

namespace {

// Cairo's largest image side.
constexpr std::int64_t largestPixelSize = 32'767;

// The cores this process may run on (fewer than the machine's when pinned).
int availableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
  return std::max(1, CPU_COUNT(&cores));
}

}  // namespace

// The drawings of one request, shared by the workers that make them.
struct PreviewTileRenderer::Request {
  PreviewRenderPlan plan;
  std::vector<Canvas> canvases;
  CancellationToken cancellation;
  Completion completion;

  std::mutex lock;
  std::map<std::int64_t, RenderedImage> images;
  std::size_t remaining = 0;

  void draw(const Canvas& canvas) {
    std::map<std::int64_t, RenderedImage> drawn;
    if (!cancellation.isCancelled()) {
      const IconProject& design = plan.designs.at(canvas.design);
      const auto image = IconRenderer::drawCanvas(canvas.side, RenderedImage::Format::transparent,
                                                  design, plan.drawOptions(canvas.design));
      // The scaling a render at each size would end with, so a shared canvas
      // gives every size the pixels of its own render.
      for (const std::int64_t size : canvas.sizes) {
        const int pixels = int(plan.drawnSize(size));
        auto scaled = !image || image->width() == pixels
                          ? image
                          : image->resized(pixels, RenderedImage::Format::transparent);
        if (scaled) drawn.emplace(size, std::move(*scaled));
      }
    }
    std::unique_lock guard(lock);
    images.merge(drawn);
    if (--remaining > 0 || cancellation.isCancelled()) return;
    guard.unlock();
    completion(std::move(images));
  }
};

PreviewTileRenderer& PreviewTileRenderer::shared() {
  // Never destroyed: strips may ask for images until the very end.
  static auto* renderer = new PreviewTileRenderer(std::min(2, availableCores()));
  return *renderer;
}

PreviewTileRenderer::PreviewTileRenderer(int workers) {
  workers_.setMaxThreadCount(std::max(1, workers));
  workers_.setExpiryTimeout(-1);  // the threads stay for the next edit
}

PreviewTileRenderer::~PreviewTileRenderer() {
  workers_.clear();
  workers_.waitForDone();
}

std::vector<PreviewTileRenderer::Canvas> PreviewTileRenderer::canvases(
    const PreviewRenderPlan& plan) {
  std::vector<Canvas> out;
  for (const auto& [size, design] : plan.designs) {
    const std::int64_t pixels = plan.drawnSize(size);
    if (pixels < 1 || pixels > largestPixelSize) continue;
    const IconRenderer::DrawOptions options = plan.drawOptions(size);
    const int side = IconRenderer::needsSupersampling(design, options)
                         ? IconRenderer::supersampledSize(int(pixels))
                         : int(pixels);
    const auto same = std::find_if(out.begin(), out.end(), [&](const Canvas& canvas) {
      return canvas.side == side && plan.drawOptions(canvas.design) == options &&
             plan.designs.at(canvas.design) == design;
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

void PreviewTileRenderer::render(PreviewRenderPlan plan, CancellationToken cancellation,
                                 Completion completion) {
  auto request = std::make_shared<Request>();
  request->canvases = canvases(plan);
  request->plan = std::move(plan);
  request->cancellation = std::move(cancellation);
  request->completion = std::move(completion);
  request->remaining = request->canvases.size();
  if (request->canvases.empty()) {
    if (!request->cancellation.isCancelled()) request->completion({});
    return;
  }
  for (std::size_t i = 0; i < request->canvases.size(); ++i)
    workers_.start([request, i] { request->draw(request->canvases[i]); });
}

}  // namespace pictova
