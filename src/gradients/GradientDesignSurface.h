#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gradients/FreeformSurfaceGeometry.h"
#include "model/IconGradient.h"
#include "ui/Binding.h"

namespace pictova {

class FreeformGradientPointControl;

// The designer's large preview: the gradient over a checkerboard, the
// gradient's transform handles, and for freeform gradients one focusable
// handle per colour point. Dragging a point handle moves its point (one
// gesture per drag); arrow keys nudge the focused point.
class GradientDesignSurface : public QWidget {
  Q_OBJECT

 public:
  GradientDesignSurface(Binding<IconGradient> gradient, Binding<std::optional<Uuid>> selectedStopID,
                        std::function<void()> onInteractionBegan,
                        std::function<void()> onInteractionEnded, QWidget* parent = nullptr);

  // Re-reads the gradient and the selection and re-places the handles.
  void refresh();

  // A change event of a point drag: `translation` since the press, `shown`
  // where the handle was when the drag began.
  void dragPoint(const Uuid& id, QPointF translation, QPointF shown);
  void endPointDrag(const Uuid& id);
  void nudgePoint(const Uuid& id, FreeformSurfaceGeometry::Direction direction, bool large);

  const std::vector<FreeformGradientPointControl*>& pointHandles() const { return handles_; }
  QSize sizeHint() const override { return {560, 300}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeHandles();

  Binding<IconGradient> gradient_;
  Binding<std::optional<Uuid>> selectedStopID_;
  std::function<void()> onInteractionBegan_;
  std::function<void()> onInteractionEnded_;
  std::unordered_map<Uuid, FreeformSurfaceGeometry::DragStart> dragStarts_;
  std::vector<FreeformGradientPointControl*> handles_;
  IconGradient shown_;
};

}  // namespace pictova
