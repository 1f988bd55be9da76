/*
 * Lays the glass look over a layer whose pixels are already in the context: source-atop leaves
 * transparent destination pixels transparent, so on an empty context these passes would show
 * nothing. GlassPasses supplies the strengths and sizes, and drawGlass runs the passes from bottom
 * to top: backdrop, tint, sheen, rim, dark edge, glare. The backdrop is first composed in an
 * offscreen image, because its magnified band needs a compositing step of its own.
 */
#include <cmath>
#include <limits>

#include "render/GlassPasses.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

// The backdrop under the layer, in the layer's unrotated frame: drawn
// through the inverse of the placement.
void drawBackdrop(DrawingContext& context, const IconRenderer::GlassBackdrop& backdrop,
                  const Rect& rect, const AffineTransform& inverse) {
  context.save();
  // The offscreen images start at 0,0, so the rectangle's minimum corner moves there: with rect at
  // -50,-50, that corner of the layer lands on pixel 0,0. The inverse, added last, acts on the
  // backdrop first.
  context.translate(-rect.minX(), -rect.minY());
  context.concat(inverse);
  context.drawImage(backdrop.image, backdrop.rect);
  context.restore();
}

// The backdrop as the glass shows it: plain, with a band along the inside of
// the outline where it is magnified about the layer's centre.
std::optional<RenderedImage> refractedBackdrop(const IconRenderer::GlassBackdrop& backdrop,
                                               const RenderedImage& shape, const Rect& rect,
                                               const AffineTransform& inverse,
                                               const GlassPasses& passes, double scale) {
  const double w = rect.width, h = rect.height;
  return IconRenderer::offscreenContext(w, h, scale, [&](DrawingContext& plain) {
    drawBackdrop(plain, backdrop, rect, inverse);
    if (!passes.refractionBand) return;
    const auto band = IconRenderer::innerEdgeImage(shape, w, h, *passes.refractionBand, scale);
    // Without a band image the plain backdrop drawn so far is still the result.
    if (!band) return;
    const auto magnified = IconRenderer::offscreenContext(w, h, scale, [&](DrawingContext& c) {
      c.save();
      // Scaling between the two translations keeps the centre fixed: at a magnification of 1.15, a
      // point 40 from the centre is drawn 46 from it.
      c.translate(w / 2, h / 2);
      c.scale(passes.magnification, passes.magnification);
      c.translate(-w / 2, -h / 2);
      drawBackdrop(c, backdrop, rect, inverse);
      c.restore();
      // Destination-in keeps the magnified picture only where the band has alpha. The band image
      // carries a margin around the layer's size, so the negative inset widens its rectangle by
      // that margin on each side.
      c.setCompositing(DrawingContext::Compositing::destinationIn);
      c.drawImage(band->image, Rect{0, 0, w, h}.insetBy(-band->margin));
    });
    if (magnified) plain.drawImage(*magnified, {0, 0, w, h});
  });
}

void paintAtop(DrawingContext& context, const Paint& paint) {
  context.save();
  context.setCompositing(DrawingContext::Compositing::sourceAtop);
  context.paint(paint);
  context.restore();
}

}  // namespace

void IconRenderer::drawGlass(DrawingContext& context, const IconLayer& layer,
                             const GlassBackdrop* backdrop, const AffineTransform& placement,
                             const Rect& rect) {
  const double scale = effectScale(context);
  const auto shape = layerShapeImage(layer, rect.width, rect.height, scale);
  if (!shape) return;
  const GlassPasses passes = GlassPasses::forLayer(layer, rect);

  // Every pass lands on the layer's own pixels only (source-atop).
  const auto inverse = placement.inverted();
  // A placement that flattens the layer has no usable inverse, so only this pass is skipped. The
  // absolute value lets mirrored placements, with their negative determinant, through.
  if (backdrop && !backdrop->rect.isEmpty() && passes.drawsBackdrop && inverse &&
      std::fabs(placement.determinant()) > std::numeric_limits<double>::epsilon()) {
    if (const auto refracted =
            refractedBackdrop(*backdrop, *shape, rect, *inverse, passes, scale)) {
      context.save();
      context.setCompositing(DrawingContext::Compositing::sourceAtop);
      // The alpha is applied once to the composed image, so the band and the plain part fade
      // together.
      context.setAlpha(passes.backdropAlpha);
      context.drawImage(*refracted, rect);
      context.restore();
    }
  }

  context.save();
  context.setCompositing(DrawingContext::Compositing::sourceAtop);
  context.fillRect(rect, Paint::color(passes.tint));
  context.restore();

  if (passes.sheen)
    paintAtop(context, Paint::linearGradient(passes.sheen->from, passes.sheen->to,
                                             passes.sheen->stops, Paint::Extend::pad));
  if (passes.rim) drawInnerEdge(context, *shape, rect, *passes.rim, scale);
  drawInnerEdge(context, *shape, rect, passes.darkEdge, scale);
  if (passes.glare)
    paintAtop(context, Paint::radialGradient(passes.glare->center, 0, passes.glare->radius,
                                             passes.glare->stops, Paint::Extend::none));
}

}  // namespace pictova
