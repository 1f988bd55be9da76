/*
 * Captures what a frame's artwork looks like at one moment as a plain value, then draws from that
 * value alone. The factory reads geometry, preview and layer style from the frame; painting later
 * does not go back to it, so a changed frame needs a new placement.
 */
#include "canvas/LayerArtworkPlacement.h"

#include "canvas/InteractiveLayerFrame.h"

namespace pictova {

namespace {

QPainter::CompositionMode compositionMode(const std::optional<LayerBlendMode>& mode) {
  switch (mode.value_or(LayerBlendMode::normal)) {
    case LayerBlendMode::multiply:
      return QPainter::CompositionMode_Multiply;
    case LayerBlendMode::screen:
      return QPainter::CompositionMode_Screen;
    case LayerBlendMode::overlay:
      return QPainter::CompositionMode_Overlay;
    case LayerBlendMode::softLight:
      return QPainter::CompositionMode_SoftLight;
    case LayerBlendMode::normal:
      // A layer without a mode arrives here too, through value_or, and is drawn with plain
      // source-over.
      break;
  }
  return QPainter::CompositionMode_SourceOver;
}

}  // namespace

std::optional<LayerArtworkPlacement> LayerArtworkPlacement::of(const InteractiveLayerFrame& frame) {
  const QImage& image = frame.previewImage();
  if (!frame.inputs().showsArtwork || image.isNull() || !(frame.artboardScale() > 0))
    return std::nullopt;
  constexpr double margin = InteractiveLayerFrame::handleMargin;
  const QSizeF size = frame.displaySize();
  // The padding is in artboard units and the box in points. With padding 10 at scale 0.5, pad is
  // 5, so the target starts at 39 instead of 44 and is 10 points larger each way.
  const double pad = frame.previewPadding() * frame.artboardScale();
  const IconLayer& layer = frame.layer();
  return LayerArtworkPlacement{
      frame.boxTransform(),
      QRectF(margin - pad, margin - pad, size.width() + 2 * pad, size.height() + 2 * pad), image,
      layer.opacity, compositionMode(layer.blendMode)};
}

void LayerArtworkPlacement::paint(QPainter& painter) const {
  painter.save();
  painter.setTransform(box, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Multiplied, so opacity already set on the painter still counts: 0.5 and 0.5 give 0.25.
  painter.setOpacity(painter.opacity() * opacity);
  painter.setCompositionMode(mode);
  painter.drawImage(target, image);
  painter.restore();
}

}  // namespace pictova
