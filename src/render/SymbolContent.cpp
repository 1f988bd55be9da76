#include <algorithm>

#include "render/DecodedArtworkCache.h"
#include "render/IconRenderer.h"
#include "render/SymbolCatalog.h"

namespace pictova {

namespace {

// A symbol is set at 72 % of the frame's shorter side and sits in the frame
// inset by 4 % of that side (at least 2 units), centred; it is shrunk to fit
// but never enlarged beyond that size.
Rect symbolRect(const Size& naturalSize, const Rect& rect) {
  const double side = std::min(rect.width, rect.height);
  const double pointSize = side * 0.72;
  // Icons are drawn with their height at the point size.
  const Size image{pointSize * naturalSize.width / naturalSize.height, pointSize};
  const Rect target = rect.insetBy(std::max(2.0, side * 0.04));
  const double f = std::min({target.width / std::max(1.0, image.width),
                             target.height / std::max(1.0, image.height), 1.0});
  return {target.midX() - image.width * f / 2, target.midY() - image.height * f / 2,
          image.width * f, image.height * f};
}

}  // namespace

void IconRenderer::drawSymbolContent(DrawingContext& context, const IconLayer& layer,
                                     const Rect& rect) {
  const auto source = SymbolCatalog::shared().svgData(layer.symbolName);
  if (!source) return;
  const auto symbol = DecodedArtworkCache::shared().svg(*source);
  if (!symbol || !symbol->naturalSize()) return;
  const Rect placed = symbolRect(*symbol->naturalSize(), rect);
  if (placed.isEmpty()) return;
  // The icon's own colours give its coverage; the layer's fill colours it.
  drawColoredCoverage(context, layer, rect, layer.usesGradientFill(), [&] {
    context.drawUnflipped(placed,
                          [&](cairo_t* cr) { symbol->draw(cr, placed.width, placed.height); });
  });
}

}  // namespace pictova
