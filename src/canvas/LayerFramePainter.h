#pragma once

#include <QColor>
#include <QImage>

class QPainter;

namespace pictova {

class InteractiveLayerFrame;

// The controls of a layer frame: the selection outline, and for the primary
// layer the resize and rotation handles or the gradient handles, all turned
// with the layer. The painter is in artboard points. (The frames' artwork is
// drawn by GestureStackPictures.)
class LayerFramePainter {
 public:
  explicit LayerFramePainter(QColor accent);

  void paintControls(QPainter& painter, const InteractiveLayerFrame& frame) const;

 private:
  QColor accent_;
  QImage rotationSymbol_;
};

}  // namespace pictova
