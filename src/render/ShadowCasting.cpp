/*
 * Draws a group's drop shadow into the group's own bitmap, beneath what is already there. The
 * covered pixels are found and hashed, the offset and blur are reduced to whole pixels and a
 * sigma, and together these key a cache of the finished runs. The colour is applied only when the
 * runs are drawn, so recolouring a shadow needs no new blur.
 */
#include <algorithm>
#include <cmath>

#include "model/TextUtilities.h"
#include "render/AlphaPlane.h"
#include "render/DrawingContext.h"
#include "render/EffectImageCaches.h"
#include "render/GaussianBlur.h"

namespace pictova {

void DrawingContext::castShadow(cairo_pattern_t* group, const Shadow& shadow) {
  cairo_surface_t* surface = nullptr;
  if (cairo_pattern_get_surface(group, &surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    return;
  // Negated so that a NaN alpha returns here too.
  if (!(shadow.color.alpha > 0)) return;
  // Pending drawing must reach the bitmap before its bytes are read directly below.
  cairo_surface_flush(surface);
  const AlphaPlane::Box covered = AlphaPlane::coveredBox(surface);
  if (covered.isEmpty()) return;

  // Offsets are limited to the group's size before they become whole
  // pixels: a shadow moved further shows nothing inside it anyway.
  const AlphaPlane::Box bounds = AlphaPlane::bounds(surface);
  const double limit = std::max(bounds.width, bounds.height) + 1.0;
  // In a group 100 by 60 pixels the limit is 101, so an offset of 5000 becomes 101.
  auto pixels = [&](double offset) { return int(std::lround(clamped(offset, -limit, limit))); };
  const double blur = clamped(shadow.blur, 0, limit);
  // Bitmap rows grow downward; the shadow's offset is y-up.
  const EffectImageCaches::ShadowKey key{AlphaPlane::hashOver(surface, covered),
                                         covered,
                                         pixels(shadow.offset.x),
                                         pixels(-shadow.offset.y),
                                         blur * GaussianBlur::shadowSigmaPerBlur,
                                         bounds};
  // The runs may depend only on what the key holds; any further input must join the key, or stale
  // runs would be drawn.
  const auto cast = EffectImageCaches::shadows().get(key, [&] {
    const AlphaPlane caster = AlphaPlane::over(surface, covered);
    return std::make_shared<const ShadowRuns>(
        ShadowRuns::of(caster.shadow(key.dx, key.dy, key.sigma, key.limit), caster));
  });
  (*cast)->drawUnder(surface, shadow.color);
}

}  // namespace pictova
