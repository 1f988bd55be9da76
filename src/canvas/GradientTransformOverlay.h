#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "canvas/CanvasModifiers.h"
#include "model/IconGradient.h"
#include "ui/Binding.h"

class QPainter;

namespace pictova {

// The on-surface handles of one gradient: its centre, a handle that turns it
// and stretches it along its main axis, and one that stretches it across. It
// is an item, not a widget, so that a layer frame can draw it inside its
// rotated box and a design surface can draw it flat; the host feeds it
// pointer events in the surface's own points (origin top-left, y downward).
// Every movement writes the gradient; the host brackets each drag for undo
// and must take repeated "began" calls as one open interaction and an
// "ended" call without one as nothing.
class GradientTransformOverlay {
 public:
  enum class Handle { center, widthAndRotation, height };

  // The state of a width or height drag when it began.
  struct AxisDragStart {
    QPointF center;
    QPointF handle;
    double angle = 0;
  };

  static constexpr double handleHitSize = 30;
  static constexpr double minimumScale = 0.05;
  static constexpr double maximumScale = 4;

  GradientTransformOverlay(Binding<IconGradient> gradient, QSizeF size,
                           std::function<void()> onInteractionBegan,
                           std::function<void()> onInteractionEnded);
  // Going away ends any drag (and tells the host so).
  ~GradientTransformOverlay();
  GradientTransformOverlay(const GradientTransformOverlay&) = delete;
  GradientTransformOverlay& operator=(const GradientTransformOverlay&) = delete;

  QSizeF size() const { return size_; }
  void setSize(QSizeF size) { size_ = size; }

  // Geometry, in surface points.
  static double referenceLength(QSizeF size);
  static QPointF center(const IconGradient& gradient, QSizeF size);
  static QPointF widthHandlePosition(const IconGradient& gradient, QSizeF size);
  static QPointF heightHandlePosition(const IconGradient& gradient, QSizeF size);
  static std::array<QPointF, 4> frameCorners(const IconGradient& gradient, QSizeF size);

  // The topmost handle whose round hit area holds the point.
  std::optional<Handle> handleAt(QPointF point) const;
  QPointF handlePosition(Handle handle) const;

  // Pointer events: a press on a handle starts its drag (and counts as its
  // first change); the other events only act while a drag runs.
  bool press(QPointF point);
  void move(QPointF point, CanvasModifiers modifiers);
  void release();
  bool dragging() const { return dragged_.has_value(); }

  // One change of a handle drag, from its start and current points.
  void dragChanged(Handle handle, QPointF startLocation, QPointF location,
                   CanvasModifiers modifiers);
  void dragEnded(Handle handle);
  // The scene changed or the overlay goes away: every drag state goes and
  // the host hears that the interaction ended, drag or not.
  void reset();

  // Accessibility steps of the width and height handles (+1 or −1): 0.05 of
  // scale, kept within 0.05…4; not bracketed.
  void adjust(Handle handle, int direction);

  static QString accessibleLabel(Handle handle);
  QString accessibleValue(Handle handle) const;
  static QString helpText(Handle handle);

  // Draws the dashed frame and the handles in the accent colour.
  void paint(QPainter& painter, const QColor& accent) const;

 private:
  IconGradient read() const { return gradient_(); }

  Binding<IconGradient> gradient_;
  QSizeF size_;
  std::function<void()> onInteractionBegan_;
  std::function<void()> onInteractionEnded_;
  std::optional<QPointF> centerDragStart_;
  std::optional<AxisDragStart> widthDragStart_;
  std::optional<AxisDragStart> heightDragStart_;
  // The pointer drag under way: its handle and where it began.
  std::optional<std::pair<Handle, QPointF>> dragged_;
};

}  // namespace pictova
