#pragma once

#include <QColor>
#include <QImage>

class QPainter;

namespace pictova {

class InteractiveLayerFrame;

// The thin view of a layer frame: its stretched artwork with the layer's
// opacity and blend mode, the selection outline, and for the primary layer
// the resize and rotation handles or the gradient handles, all turned with
// the layer. The painter is in artboard points.
class LayerFramePainter {
 public:
  explicit LayerFramePainter(QColor accent);

  void paintArtwork(QPainter& painter, const InteractiveLayerFrame& frame) const;
  void paintControls(QPainter& painter, const InteractiveLayerFrame& frame) const;

 private:
  QColor accent_;
  QImage rotationSymbol_;
};

}  // namespace pictova
