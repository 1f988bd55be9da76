/*
 * Lays out a text layer and draws its lines centred in the rect, either directly in the layer's
 * colour or, for a gradient, as white glyphs in a transparency layer that the fill then colours.
 */
#include "render/IconRenderer.h"

namespace pictova {

void IconRenderer::drawTextContent(DrawingContext& context, const IconLayer& layer,
                                   const Rect& rect) {
  const TextFont font = TextFont::forLayer(layer, rect.width, rect.height);
  const bool gradientFill = layer.usesGradientFill();
  const Paint color = Paint::color(gradientFill ? RGBAColor{1, 1, 1, 1} : layer.fill);
  const TextLayout layout = layoutText(layer.text, font);

  context.save();
  if (gradientFill) context.beginTransparencyLayer();
  // The block of glyph outlines is centred vertically; each line is centred
  // horizontally on its own outline.
  const double verticalOffset = rect.midY() - layout.verticalBounds.midY();
  for (const auto& line : layout.lines) {
    // Ink spanning 2 to 42 has its middle at 22, so in a rect centred on 50 the origin is 28.
    const Point origin{rect.midX() - line.bounds.midX(), line.baseline + verticalOffset};
    context.fillTextLine(line.line(), origin, color, line.scale);
  }
  if (gradientFill) {
    drawLayerFillOverCoverage(context, layer, rect);
    context.endTransparencyLayer();
  }
  context.restore();
}

}  // namespace pictova
