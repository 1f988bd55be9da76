#include "canvas/LayerFramePainter.h"

#include <QPainter>
#include <array>

#include "canvas/InteractiveLayerFrame.h"
#include "ui/AppSymbol.h"

namespace pictova {

namespace {

constexpr double margin = InteractiveLayerFrame::handleMargin;

}  // namespace

LayerFramePainter::LayerFramePainter(QColor accent)
    : accent_(accent), rotationSymbol_(AppSymbol::image("arrow.clockwise", 16, accent)) {
  rotationSymbol_.setDevicePixelRatio(2);
}

void LayerFramePainter::paintControls(QPainter& painter, const InteractiveLayerFrame& frame) const {
  const bool handles = frame.showsHandles();
  const GradientTransformOverlay* gradient =
      frame.showsGradientOverlay() ? frame.gradientOverlay() : nullptr;
  if (!frame.inputs().selected && !handles && !gradient) return;
  const QSizeF size = frame.displaySize();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (frame.inputs().selected) {
    // Four lines with square ends rather than a stroked rectangle: Qt
    // strokes a wide rectangle an order of magnitude slower, which thousands
    // of selected layers make a slow drag.
    const QPolygonF corners =
        frame.boxTransform().map(QPolygonF(QRectF(QPointF(margin, margin), size)));
    const std::array<QLineF, 4> edges{QLineF(corners[0], corners[1]),
                                      QLineF(corners[1], corners[2]),
                                      QLineF(corners[2], corners[3]),
                                      QLineF(corners[3], corners[0])};
    painter.setPen(QPen(accent_, 1.5, Qt::SolidLine, Qt::SquareCap));
    painter.drawLines(edges.data(), int(edges.size()));
  }
  painter.setTransform(frame.boxTransform(), true);
  if (handles) {
    painter.setPen(QPen(accent_, 1.5));
    painter.setBrush(Qt::white);
    for (int raw = 0; raw < 8; ++raw) {
      const QPointF c = InteractiveLayerFrame::resizeHandleCenter(
          *CanvasInteractionMath::resizeHandle(raw), size);
      painter.drawRect(QRectF(c.x() - 5, c.y() - 5, 10, 10));
    }
    // The stem from the knob down to the top edge, then the knob.
    const QPointF knob = InteractiveLayerFrame::rotationKnobCenter(size);
    painter.fillRect(QRectF(knob.x() - 0.75, 22, 1.5, 22), accent_);
    painter.drawEllipse(knob, 7, 7);
    painter.drawImage(QRectF(knob.x() - 4, knob.y() - 4, 8, 8), rotationSymbol_);
  }
  if (gradient) {
    painter.translate(margin, margin);
    gradient->paint(painter, accent_);
  }
  painter.restore();
}

}  // namespace pictova
