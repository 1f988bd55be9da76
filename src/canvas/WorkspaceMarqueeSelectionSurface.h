#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "canvas/ArtboardSelection.h"
#include "canvas/MarqueeSelection.h"

namespace pictova {

// The invisible surface around the artboard: a click clears the selection, a
// drag of 3 points or more draws a marquee that selects the layers it touches.
class WorkspaceMarqueeSelectionSurface : public QWidget {
  Q_OBJECT

 public:
  static constexpr double minimumDragDistance = 3;

  // `start` and `current` receive the marquee's points in this widget's
  // coordinates while a marquee is dragged.
  WorkspaceMarqueeSelectionSurface(CanvasSelectionBindings bindings,
                                   Binding<std::optional<QPointF>> start,
                                   Binding<std::optional<QPointF>> current,
                                   QWidget* parent = nullptr);

  void setIsolatedLayerIDs(std::set<Uuid> ids);
  // The artboard's frame in this widget's coordinates.
  void setArtboardFrame(QRectF frame);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  ArtboardSelection clicks_;
  MarqueeSelection marquee_;
  std::optional<QPointF> pressedAt_;
  bool dragging_ = false;
};

}  // namespace pictova
