/*
 * Holds the fixed grid designs of the background styles and strokes them over a background already
 * painted. forStyle picks a design, and draw builds it up in layers: centre light, minor, medium
 * and major lines, crosses, and last the frame. The scale divides the spacings and the opacity
 * multiplies the alphas, while line widths and cross arms stay as they are.
 */
#include "render/BlueprintGrid.h"

#include <algorithm>

#include "model/TextUtilities.h"

namespace pictova {

namespace {

const RGBAColor lineColor{0.52, 0.9, 1.0, 1};
constexpr double crossArm = 7;
constexpr double crossLineWidth = 1;
constexpr double crossAlpha = 0.34;
constexpr double lightAlpha = 0.1;
constexpr double lightReach = 0.72;  // of the rectangle's width
constexpr double minimumSpacing = 2;
constexpr double majorGlowBlur = 5;
constexpr double majorGlowAlpha = 0.32;

constexpr BlueprintGrid::Level minor(double spacing) { return {spacing, 0.7, 0.11}; }
constexpr BlueprintGrid::Level medium(double spacing) { return {spacing, 0.95, 0.21}; }
constexpr BlueprintGrid::Level major(double spacing) { return {spacing, 1.4, 0.38}; }

constexpr BlueprintGrid precisionCrossgrid{
    .minor = minor(8), .medium = medium(32), .major = major(64), .crossSpacing = 64, .inset = 14};
constexpr BlueprintGrid microBlueprint{.minor = minor(4), .medium = medium(16), .major = major(64)};
constexpr BlueprintGrid luminousGrid{
    .minor = minor(8), .medium = medium(32), .major = major(128), .light = true};
constexpr BlueprintGrid technicalMatrix{.minor = minor(24),
                                        .medium = medium(72),
                                        .major = {144, 2.0, 0.7},
                                        .inset = 18,
                                        .light = true,
                                        .majorGlow = true,
                                        .frameWidth = 2.0,
                                        .frameAlpha = 0.78};
constexpr BlueprintGrid engineeringPaper{
    .minor = minor(10), .medium = medium(25), .major = major(100)};
constexpr BlueprintGrid metricGraph{
    .minor = minor(8), .medium = medium(32), .major = major(160), .light = true};
constexpr BlueprintGrid framedSchematic{.minor = minor(6),
                                        .medium = medium(24),
                                        .major = major(96),
                                        .inset = 30,
                                        .light = true,
                                        .clipToInset = true};

// The cap matters because opacity can double an alpha: the 0.7 major lines of technicalMatrix at
// opacity 2 would otherwise reach 1.4.
RGBAColor lineColorAt(double alpha) {
  RGBAColor color = lineColor;
  color.alpha = std::min(alpha, 1.0);
  return color;
}

// Vertical lines from the left edge every d up to the right edge, then
// horizontal lines from the bottom edge up to the top.
Path levelPath(const Rect& r, double d) {
  Path path;
  // Needs d above zero, or the loop would not end; draw skips spacings below minimumSpacing.
  // Multiplying i by d, instead of adding d each time, keeps rounding errors from piling up
  // towards the far edge.
  for (int i = 0;; ++i) {
    const double x = r.minX() + i * d;
    if (x > r.maxX()) break;
    path.moveTo({x, r.minY()});
    path.lineTo({x, r.maxY()});
  }
  for (int i = 0;; ++i) {
    const double y = r.minY() + i * d;
    if (y > r.maxY()) break;
    path.moveTo({r.minX(), y});
    path.lineTo({r.maxX(), y});
  }
  return path;
}

// Plus marks strictly inside the rectangle, every c from its bottom-left
// corner; the arms keep their length whatever the grid scale.
Path crossesPath(const Rect& r, double c) {
  Path path;
  // Starting at 1 and stopping short of the far edge leaves the border free of marks: a side of
  // 192 with c = 64 gets marks at 64 and 128, not at 0 or 192.
  for (int i = 1;; ++i) {
    const double x = r.minX() + i * c;
    if (!(x < r.maxX())) break;
    for (int j = 1;; ++j) {
      const double y = r.minY() + j * c;
      if (!(y < r.maxY())) break;
      path.moveTo({x - crossArm, y});
      path.lineTo({x + crossArm, y});
      path.moveTo({x, y - crossArm});
      path.lineTo({x, y + crossArm});
    }
  }
  return path;
}

}  // namespace

// The result points to a constant that lives as long as the program, so callers must not free it.
// Null means the style has no grid; a new style without its own case also ends there.
const BlueprintGrid* BlueprintGrid::forStyle(BackgroundStyle style) {
  switch (style) {
    case BackgroundStyle::none:
    case BackgroundStyle::solid:
    case BackgroundStyle::gradient:
      return nullptr;
    case BackgroundStyle::precisionCrossgrid:
      return &precisionCrossgrid;
    case BackgroundStyle::microBlueprint:
      return &microBlueprint;
    case BackgroundStyle::luminousGrid:
      return &luminousGrid;
    case BackgroundStyle::technicalMatrix:
      return &technicalMatrix;
    case BackgroundStyle::engineeringPaper:
      return &engineeringPaper;
    case BackgroundStyle::metricGraph:
      return &metricGraph;
    case BackgroundStyle::framedSchematic:
      return &framedSchematic;
  }
  return nullptr;
}

void BlueprintGrid::draw(DrawingContext& context, const Rect& rect, std::optional<double> scale,
                         std::optional<double> opacity) const {
  // A scale of 2 halves the spacings and 0.5 doubles them; the lower bound also keeps the
  // divisions by s away from zero.
  const double s = clamped(scale.value_or(1), 0.5, 2);
  const double g = clamped(opacity.value_or(1), 0.05, 2);

  if (light) {
    // On a square the corners lie about 0.707 of the width from the centre, so a radius of 0.72
    // just passes them.
    context.fillRectWithCentralFade(rect, rect.center(), lightReach * rect.width,
                                    {1, 1, 1, std::min(lightAlpha * g, 1.0)});
  }

  const Rect grid = rect.insetBy(inset);
  context.save();
  if (clipToInset) context.clipToRect(grid);
  // Fine to coarse, so that stronger lines end on top where levels coincide: with spacings 8, 32
  // and 64, each major line falls on a line of both others.
  for (const Level* level : {&minor, &medium, &major}) {
    const double d = level->spacing / s;
    // The finest level, 4 units at scale 2, comes to exactly 2 and is still drawn.
    if (d < minimumSpacing) continue;
    // The major lines glow with a blur of 5 units, whatever the render size.
    const bool glows = majorGlow && level == &major;
    if (glows) {
      context.setShadow(
          {{0, 0}, majorGlowBlur * context.deviceScale(), lineColorAt(majorGlowAlpha * g)});
      context.beginTransparencyLayer();
    }
    context.stroke(levelPath(grid, d), lineColorAt(level->alpha * g), level->lineWidth);
    if (glows) {
      // The shadow is set before the group opens and cleared after it closes, so the crosses and
      // the frame, drawn later, do not glow.
      context.endTransparencyLayer();
      context.clearShadow();
    }
  }
  if (crossSpacing > 0) {
    context.stroke(crossesPath(grid, crossSpacing / s), {1, 1, 1, std::min(crossAlpha * g, 1.0)},
                   crossLineWidth);
  }
  context.restore();

  // Stroked after the restore because the line is centred on the edge of the grid: the clip of
  // clipToInset would cut off its outer half.
  if (inset > 0) context.stroke(Path::rect(grid), lineColorAt(frameAlpha * g), frameWidth);
}

}  // namespace pictova
