#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <optional>

namespace pictova {

class InteractiveLayerFrame;

// Where and how a layer frame's artwork is drawn on the artboard: the
// stretched preview with the layer's opacity and blend mode. It holds
// everything the drawn pixels depend on, so two equal placements draw alike.
struct LayerArtworkPlacement {
  QTransform box;  // the frame's padded box to artboard points
  QRectF target;   // in the box
  QImage image;
  double opacity = 1;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;

  // None when the frame draws no artwork (no preview yet, shown as one
  // composite elsewhere, no usable size).
  static std::optional<LayerArtworkPlacement> of(const InteractiveLayerFrame& frame);

  // Draws it; the painter is in artboard points.
  void paint(QPainter& painter) const;
  // The artboard rectangle it touches.
  QRectF bounds() const { return box.mapRect(target); }

  // The same preview image (by identity, not by pixels) in the same place.
  bool operator==(const LayerArtworkPlacement& other) const {
    return box == other.box && target == other.target &&
           image.cacheKey() == other.image.cacheKey() && opacity == other.opacity &&
           mode == other.mode;
  }
};

}  // namespace pictova
