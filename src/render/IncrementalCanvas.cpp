#include "render/IncrementalCanvas.h"

#include <algorithm>
#include <set>

namespace pictova {

namespace {

// `image` copied onto a new canvas of its size, then `draw`n over.
std::optional<RenderedImage> drawnOver(const RenderedImage& image,
                                       const std::function<void(cairo_t*)>& draw) {
  return RenderedImage::draw(image.width(), image.height(), image.format(), [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    draw(cr);
  });
}

// The options less what only speeds a drawing up: the pixels are the same
// whatever the threads drawing ahead or the glass groups kept.
IconRenderer::DrawOptions decidingPixels(IconRenderer::DrawOptions options) {
  options.aheadThreads = 0;
  options.keptGlass = nullptr;
  return options;
}

}  // namespace

std::vector<IncrementalCanvas::Step> IncrementalCanvas::stepsOf(
    const IconProject& project, const std::optional<IconRenderer::LayerIDSet>& layerIDs) {
  std::vector<Step> steps;
  for (const IconLayer& layer : IconRenderer::drawnLayers(project, layerIDs)) {
    const IconLayer* mask = IconRenderer::maskLayer(project, layer);
    steps.push_back({layer, mask ? std::optional<IconLayer>(*mask) : std::nullopt});
  }
  return steps;
}

std::size_t IncrementalCanvas::unchangedSteps(const IconRenderer::DrawOptions& options,
                                              const std::vector<Step>& next) const {
  if (decidingPixels(options) != decidingPixels(lastOptions_)) return 0;
  const auto [changed, _] = std::mismatch(next.begin(), next.end(), last_.begin(), last_.end());
  return std::size_t(changed - next.begin());
}

void IncrementalCanvas::forget() {
  lastOptions_ = {};
  last_.clear();
  below_.reset();
  belowSteps_ = 0;
}

std::optional<RenderedImage> IncrementalCanvas::draw(const IconProject& project,
                                                     const IconRenderer::DrawOptions& options,
                                                     bool sameSetting, const Painter& painter) {
  std::vector<Step> next = stepsOf(project, options.layerIDs);
  // The steps are told apart by their layers' identifiers: with one used
  // twice, the whole drawing is made again and nothing is kept.
  std::set<Uuid> ids;
  for (const Step& step : next) ids.insert(step.layer.id);
  if (ids.size() != next.size()) {
    forget();
    return painter.fresh(options);
  }

  const std::size_t unchanged = sameSetting ? unchangedSteps(options, next) : 0;
  const std::size_t start = below_ && belowSteps_ <= unchanged ? belowSteps_ : 0;
  // The picture beneath the first changed layer is kept for the next edit.
  const bool keepBelow = unchanged > start && unchanged < next.size();
  auto stepsFrom = [&](std::size_t first, std::size_t end) {
    if (first == 0 && end == next.size()) return options;
    IconRenderer::DrawOptions part = options;
    part.layerIDs.emplace();
    for (std::size_t i = first; i < end; ++i) part.layerIDs->insert(next[i].layer.id);
    part.drawBackground = options.drawBackground && first == 0;
    part.silhouette = options.silhouette && end == next.size();
    return part;
  };
  // Steps [first, end) drawn over `below`, the picture of those beneath.
  auto drawFrom = [&](const std::optional<RenderedImage>& below, std::size_t first,
                      std::size_t end) -> std::optional<RenderedImage> {
    if (first == 0) return painter.fresh(stepsFrom(0, end));
    if (!below) return std::nullopt;
    return drawnOver(*below, [&](cairo_t* cr) { painter.over(cr, stepsFrom(first, end)); });
  };

  std::optional<RenderedImage> newBelow;
  std::optional<RenderedImage> image;
  if (keepBelow) {
    newBelow = drawFrom(below_, start, unchanged);
    image = drawFrom(newBelow, unchanged, next.size());
  } else {
    image = drawFrom(below_, start, next.size());
  }

  if (!image) {
    forget();
    return image;
  }
  if (newBelow) {
    below_ = std::move(newBelow);
    belowSteps_ = unchanged;
  } else if (belowSteps_ > unchanged) {
    below_.reset();
    belowSteps_ = 0;
  }
  lastOptions_ = options;
  last_ = std::move(next);
  return image;
}

}  // namespace pictova
