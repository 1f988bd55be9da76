#include <algorithm>
#include <cstdint>

#include "render/EffectImageCaches.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

constexpr double artboard = DrawingContext::artboardUnits;
// Where a mask lies: over the whole artboard.
constexpr Rect artboardRect{0, 0, artboard, artboard};

// The smallest box holding both.
PixelRegion::Box hull(const PixelRegion::Box& a, const PixelRegion::Box& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - top};
}

// The artboard units covered by the pixels of `image` (one per unit, row 0
// at the top) with any alpha; empty when none has.
Rect inkOf(const RenderedImage& image) {
  const int width = image.width(), height = image.height();
  int left = width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.data() + y * image.stride());
    auto painted = [&](int x) { return (row[x] >> 24) != 0; };
    int first = 0;
    while (first < width && !painted(first)) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (!painted(last)) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {};
  return {double(left), double(height - 1 - bottom), double(right - left + 1),
          double(bottom - top + 1)};
}

}  // namespace

const IconLayer* IconRenderer::maskLayer(const IconProject& project, const IconLayer& layer) {
  const auto index = maskLayerIndex(project, layer);
  return index ? &project.layers[*index] : nullptr;
}

std::optional<std::size_t> IconRenderer::maskLayerIndex(const IconProject& project,
                                                        const IconLayer& layer) {
  if (!layer.maskLayerID) return std::nullopt;
  for (std::size_t i = 0; i < project.layers.size(); ++i) {
    const IconLayer& candidate = project.layers[i];
    if (candidate.id == *layer.maskLayerID && candidate.isVisible) return i;
  }
  return std::nullopt;
}

std::optional<IconRenderer::MaskImage> IconRenderer::maskImage(const IconLayer& layer) {
  // Only the mask's content counts: its opacity, blend mode and effects do not.
  IconLayer plain = layer;
  plain.opacity = 1;
  plain.blendMode = LayerBlendMode::normal;
  plain.shadowOpacity = 0;
  plain.innerShadowEnabled = false;
  plain.glowEnabled = false;
  plain.blurRadius = 0;
  plain.glassEnabled = false;
  // One pixel per artboard unit, the same at every render size: drawn once.
  return EffectImageCaches::masks().get(plain, [&]() -> std::optional<MaskImage> {
    auto image = RenderedImage::draw(int(artboard), int(artboard),
                                     RenderedImage::Format::transparent, [&](cairo_t* cr) {
                                       DrawingContext context(cr, int(artboard));
                                       drawLayer(context, plain, false);
                                     });
    if (!image) return std::nullopt;
    const Rect ink = inkOf(*image);
    return MaskImage{std::move(*image), ink};
  });
}

IconRenderer::StepGroup IconRenderer::drawStepApart(DrawingContext& context,
                                                    const IconProject& project,
                                                    const IconLayer& layer, bool includeEffects,
                                                    const GlassBackdrop* glassBackdrop) {
  // Never through another mask: a cycle cannot recurse.
  const IconLayer* masking = maskLayer(project, layer);
  auto mask = masking ? maskImage(*masking) : std::nullopt;
  if (!mask) return {drawLayerApart(context, layer, includeEffects, glassBackdrop), std::nullopt};
  // The layer is drawn plainly into a group and its blend mode applied when
  // the group goes through the mask, so the mask limits the blend too.
  IconLayer unblended = layer;
  unblended.blendMode = LayerBlendMode::normal;
  // A group is as large as the clip, and one the size of the target costs
  // far more to clear than a layer takes to draw. The group holds nothing
  // outside the layer's clip, and the mask composites it within the box of
  // its ink: covering both, the group is drawn and composited over the same
  // pixels as one the size of the target.
  context.save();
  const auto drawn = stepReach(context, layer, includeEffects);
  const auto composited = context.maskedCompositeBox(mask->image, artboardRect, mask->ink);
  if (drawn && composited) context.clipToRegion(PixelRegion(hull(*drawn, *composited)));
  context.beginMaskedGroup();
  drawLayer(context, unblended, includeEffects, glassBackdrop);
  StepGroup step{context.endMaskedGroupApart(), std::move(mask)};
  context.restore();
  return step;
}

void IconRenderer::compositeStep(DrawingContext& context, const IconLayer& layer,
                                 bool includeEffects, StepGroup step) {
  if (!step.mask) return compositeLayer(context, layer, includeEffects, std::move(step.group));
  context.compositeMaskedGroup(std::move(step.group), step.mask->image, artboardRect,
                               step.mask->ink, layer.blendMode.value_or(LayerBlendMode::normal));
}

std::optional<DrawingContext::GroupPart> IconRenderer::premaskedStep(const DrawingContext& context,
                                                                     const IconLayer& layer,
                                                                     const StepGroup& step) {
  if (!step.mask) return std::nullopt;
  return context.premaskedGroup(step.group, step.mask->image, artboardRect, step.mask->ink,
                                layer.blendMode.value_or(LayerBlendMode::normal));
}

void IconRenderer::compositePremaskedStep(DrawingContext& context, const IconLayer& layer,
                                          const DrawingContext::GroupPart& premasked) {
  context.compositePremasked(premasked, layer.blendMode.value_or(LayerBlendMode::normal));
}

}  // namespace pictova
