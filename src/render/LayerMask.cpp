#include "render/EffectImageCaches.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

constexpr double artboard = DrawingContext::artboardUnits;

const IconLayer* visibleLayer(const IconProject& project, const Uuid& id) {
  for (const auto& layer : project.layers)
    if (layer.id == id && layer.isVisible) return &layer;
  return nullptr;
}

}  // namespace

std::optional<RenderedImage> IconRenderer::maskImage(const IconLayer& layer) {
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
  return EffectImageCaches::masks().get(plain, [&] {
    return RenderedImage::draw(int(artboard), int(artboard), RenderedImage::Format::transparent,
                               [&](cairo_t* cr) {
                                 DrawingContext context(cr, int(artboard));
                                 drawLayer(context, plain, false);
                               });
  });
}

void IconRenderer::drawMaskedLayer(DrawingContext& context, const IconProject& project,
                                   const IconLayer& layer, bool includeEffects,
                                   const GlassBackdrop* glassBackdrop) {
  // The mask is looked up among all of the project's layers, whatever the
  // render admits, and never through another mask: a cycle cannot recurse.
  const IconLayer* maskLayer =
      layer.maskLayerID ? visibleLayer(project, *layer.maskLayerID) : nullptr;
  const auto mask = maskLayer ? maskImage(*maskLayer) : std::nullopt;
  if (!mask) {
    drawLayer(context, layer, includeEffects, glassBackdrop);
    return;
  }
  // The layer is drawn plainly into a group and its blend mode applied when
  // the group goes through the mask, so the mask limits the blend too.
  IconLayer unblended = layer;
  unblended.blendMode = LayerBlendMode::normal;
  context.beginMaskedGroup();
  drawLayer(context, unblended, includeEffects, glassBackdrop);
  context.endMaskedGroup(*mask, {0, 0, artboard, artboard},
                         layer.blendMode.value_or(LayerBlendMode::normal));
}

}  // namespace pictova
