#include "model/TextUtilities.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

constexpr double defaultShadowOffsetY = 10;
constexpr double defaultGlowRadius = 24;
constexpr double defaultGlowOpacity = 0.65;

RGBAColor withAlpha(RGBAColor color, double alpha) {
  color.alpha = clamped(alpha, 0, 1);
  return color;
}

}  // namespace

DrawingContext::Shadow IconRenderer::outerShadow(const IconLayer& layer,
                                                 const DrawingContext& context) {
  // Measured in artboard units, so the device scale makes the shadow keep
  // its size relative to the artwork at every render size; the offset stays
  // in device space, so the default shadow falls straight down whatever the
  // layer's rotation.
  const double s = context.deviceScale();
  return {{layer.shadowOffsetX.value_or(0) * s,
           -layer.shadowOffsetY.value_or(defaultShadowOffsetY) * s},
          layer.shadowRadius * s,
          withAlpha(layer.shadowColor.value_or(RGBAColor{0, 0, 0, 1}), layer.shadowOpacity)};
}

void IconRenderer::drawEffects(DrawingContext& context, const IconLayer& layer, const Rect& rect,
                               const GlassBackdrop* glassBackdrop,
                               const AffineTransform& placement) {
  if (layer.glowEnabled.value_or(false)) {
    // The content cast as one group, so the glow shows around the whole
    // shape instead of being clipped away with its fill. The sharp copy stays
    // beneath what follows.
    context.save();
    context.setShadow({{0, 0},
                       layer.glowRadius.value_or(defaultGlowRadius) * context.deviceScale(),
                       withAlpha(layer.glowColor.value_or(layer.fill),
                                 layer.glowOpacity.value_or(defaultGlowOpacity))});
    context.beginTransparencyLayer();
    drawLayerContent(context, layer, rect);
    context.endTransparencyLayer();
    context.restore();
  }

  const double blurRadius = layer.blurRadius.value_or(0);
  const BlurredImage blurred =
      blurRadius > 0 ? blurredLayerImage(layer, rect, blurRadius, context.visibleBounds())
                     : BlurredImage{};
  if (blurred.image)
    context.drawImage(*blurred.image, blurred.bounds);
  else
    drawLayerContent(context, layer, rect);

  if (layer.glassEnabled.value_or(false)) drawGlass(context, layer, glassBackdrop, placement, rect);
  if (layer.innerShadowEnabled.value_or(false)) drawInnerShadow(context, layer, rect);
}

}  // namespace pictova
