#include "render/IncrementalLayersImage.h"

#include <algorithm>
#include <set>

#include "render/DrawingContext.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

IconRenderer::DrawOptions layersOnly() {
  IconRenderer::DrawOptions options;
  options.drawBackground = false;
  return options;
}

const IconLayer* visibleLayer(const IconProject& project, const Uuid& id) {
  for (const auto& layer : project.layers)
    if (layer.id == id && layer.isVisible) return &layer;
  return nullptr;
}

// `image`'s pixels, copied onto the target of `cr`.
void copyOnto(cairo_t* cr, const RenderedImage& image) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

IncrementalLayersImage::Drawing IncrementalLayersImage::stepsOf(const IconProject& project,
                                                                int renderSize) {
  // The layers IconRenderer::drawProject draws, in its order: the visible
  // ones, less those that mask another.
  std::vector<IconLayer> styled;
  for (const IconLayer& layer : project.layers)
    if (layer.isVisible) styled.push_back(IconRenderer::applyingStylePreset(layer, project));
  std::set<Uuid> maskIDs;
  for (const IconLayer& layer : styled)
    if (layer.maskLayerID) maskIDs.insert(*layer.maskLayerID);

  Drawing drawing{renderSize, project.layerStyles, project.groups, {}};
  for (const IconLayer& layer : project.layers) {
    if (!layer.isVisible || maskIDs.contains(layer.id)) continue;
    const IconLayer* mask = layer.maskLayerID ? visibleLayer(project, *layer.maskLayerID) : nullptr;
    drawing.steps.push_back({layer, mask ? std::optional<IconLayer>(*mask) : std::nullopt});
  }
  return drawing;
}

std::size_t IncrementalLayersImage::unchangedSteps(const Drawing& next) const {
  if (next.renderSize != last_.renderSize || next.layerStyles != last_.layerStyles ||
      next.groups != last_.groups)
    return 0;
  const auto [changed, _] = std::mismatch(next.steps.begin(), next.steps.end(),
                                          last_.steps.begin(), last_.steps.end());
  return std::size_t(changed - next.steps.begin());
}

std::optional<RenderedImage> IncrementalLayersImage::render(const IconProject& project,
                                                            int pixelSize) {
  const IconRenderer::DrawOptions all = layersOnly();
  if (pixelSize <= 0) return std::nullopt;
  const int renderSize = IconRenderer::needsSupersampling(project, all)
                             ? IconRenderer::supersampledSize(pixelSize)
                             : pixelSize;
  Drawing next = stepsOf(project, renderSize);
  // The steps are told apart by their layers' identifiers: with one used
  // twice, the whole drawing is made again and nothing is kept.
  std::set<Uuid> ids;
  for (const Step& step : next.steps) ids.insert(step.layer.id);
  const bool distinct = ids.size() == next.steps.size();

  const std::size_t unchanged = distinct ? unchangedSteps(next) : 0;
  const std::size_t start = below_ && belowSteps_ <= unchanged ? belowSteps_ : 0;
  // The picture beneath the first changed layer is kept for the next edit.
  const bool keepBelow = unchanged > start && unchanged < next.steps.size();
  auto stepsFrom = [&](std::size_t first, std::size_t end) {
    IconRenderer::DrawOptions options = all;
    options.layerIDs.emplace();
    for (std::size_t i = first; i < end; ++i) options.layerIDs->insert(next.steps[i].layer.id);
    return options;
  };

  std::optional<RenderedImage> kept;
  auto image = RenderedImage::draw(
      renderSize, renderSize, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        if (start > 0) copyOnto(cr, *below_);
        DrawingContext context(cr, renderSize);
        if (!distinct) return IconRenderer::drawProject(context, project, all);
        if (keepBelow) {
          IconRenderer::drawProject(context, project, stepsFrom(start, unchanged));
          cairo_surface_flush(cairo_get_target(cr));
          kept = RenderedImage::draw(renderSize, renderSize, RenderedImage::Format::transparent,
                                     [&](cairo_t* copy) {
                                       copyOnto(copy, RenderedImage::sharing(cairo_get_target(cr)));
                                     });
        }
        IconRenderer::drawProject(context, project,
                                  stepsFrom(keepBelow ? unchanged : start, next.steps.size()));
      });

  if (!image || !distinct) {
    below_.reset();
    belowSteps_ = 0;
    last_ = {};
  } else {
    if (kept) {
      below_ = std::move(kept);
      belowSteps_ = unchanged;
    } else if (belowSteps_ > unchanged) {
      below_.reset();
      belowSteps_ = 0;
    }
    last_ = std::move(next);
  }
  if (!image || renderSize == pixelSize) return image;
  return image->resized(pixelSize, RenderedImage::Format::transparent);
}

}  // namespace pictova
