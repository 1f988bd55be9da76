/*
 * Paints a project's background: nothing, one flat colour, or a gradient with an optional grid on
 * top. A missing style counts as gradient. When opaque is set, colours lose their transparency on
 * local copies, so the project itself is not changed.
 */
#include <cmath>
#include <numbers>

#include "render/BlueprintGrid.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

RGBAColor opaqueIf(bool opaque, RGBAColor color) {
  if (opaque) color.alpha = 1;
  return color;
}

}  // namespace

void IconRenderer::drawBackground(DrawingContext& context, const IconProject& project, bool opaque,
                                  const Rect& rect) {
  const BackgroundStyle style = project.backgroundStyle.value_or(BackgroundStyle::gradient);
  switch (style) {
    case BackgroundStyle::none:
      return;
    case BackgroundStyle::solid:
      context.fillRect(rect, Paint::color(opaqueIf(opaque, project.backgroundTop)));
      return;
    default:
      break;
  }
  // The plain gradient and the grid styles all come through here; forStyle gives null for the
  // former, which ends with the gradient alone.
  drawBackgroundGradient(context, project, opaque, rect);
  if (const BlueprintGrid* grid = BlueprintGrid::forStyle(style))
    grid->draw(context, rect, project.backgroundGridScale, project.backgroundGridOpacity);
}

void IconRenderer::drawBackgroundGradient(DrawingContext& context, const IconProject& project,
                                          bool opaque, const Rect& rect) {
  if (project.backgroundGradient) {
    IconGradient gradient = project.backgroundGradient->normalized();
    if (opaque)
      for (auto& stop : gradient.stops) stop.color.alpha = 1;
    drawGradient(context, gradient, rect);
    return;
  }
  // The top colour at the start of the direction `backgroundAngle` (from +x
  // toward +y), along an axis as long as the rectangle's diagonal.
  const double theta = project.backgroundAngle * std::numbers::pi / 180;
  const double r = std::hypot(rect.width, rect.height) / 2;
  // The axis is centred on the rectangle and may reach past it. For a 30 x 40 rectangle at the
  // origin, r is 25, so angle 0 runs from (-10, 20) to (40, 20) and the left edge is already 0.2
  // of the way to the bottom colour.
  const Point from{rect.midX() - r * std::cos(theta), rect.midY() - r * std::sin(theta)};
  const Point to{rect.midX() + r * std::cos(theta), rect.midY() + r * std::sin(theta)};
  context.fillRectWithTwoStopGradient(rect, from, to, opaqueIf(opaque, project.backgroundTop),
                                      opaqueIf(opaque, project.backgroundBottom));
}

}  // namespace pictova
