#include "render/LayerPreviewBitmap.h"

#include <algorithm>
#include <cmath>

#include "render/IconRenderer.h"

namespace pictova {

std::pair<int, int> LayerPreviewBitmap::pixelSize(double contentWidth, double contentHeight,
                                                  std::int64_t longerSide) {
  // The longer side is the requested size itself: scaling it by
  // size / longer in floating point can land a hair above and round up to
  // size + 1.
  const double longer = std::max(contentWidth, contentHeight);
  auto side = [&](double length) {
    if (length >= longer) return int(longerSide);
    return int(
        std::clamp<double>(std::ceil(double(longerSide) * length / longer), 1, double(longerSide)));
  };
  return {side(contentWidth), side(contentHeight)};
}

std::optional<LayerPreviewBitmap> LayerPreviewBitmap::render(const IconLayer& layer,
                                                             std::int64_t pixelSize) {
  if (pixelSize < 1 || pixelSize > 32'767) return std::nullopt;
  const double padding = IconRenderer::previewPadding(layer);
  const double width = std::max(1.0, layer.transform.width);
  const double height = std::max(1.0, layer.transform.height);
  const double contentWidth = width + 2 * padding;
  const double contentHeight = height + 2 * padding;
  // Named variables, not a structured binding: clang 14 cannot capture one.
  const auto pixels = LayerPreviewBitmap::pixelSize(contentWidth, contentHeight, pixelSize);
  const int pixelWidth = pixels.first;
  const int pixelHeight = pixels.second;

  // Its own opacity, blend mode, position and rotation do not show.
  IconLayer centred = layer;
  centred.opacity = 1;
  centred.blendMode = LayerBlendMode::normal;
  centred.transform = {padding + width / 2, padding + height / 2, width, height, 0};
  auto image = RenderedImage::draw(
      pixelWidth, pixelHeight, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        DrawingContext context(cr, {double(pixelWidth), double(pixelHeight)},
                               {contentWidth, contentHeight});
        IconRenderer::drawLayer(context, centred, true);
      });
  if (!image) return std::nullopt;
  return LayerPreviewBitmap{*image, padding};
}

}  // namespace pictova
