/*
 * Tells clicks from marquee drags on the empty canvas. A left press is only remembered; moves pass
 * to the marquee once they go far enough, and the release either finishes the marquee or counts as
 * a click. pressedAt_ is set exactly while such a press is pending, and hiding the widget drops
 * it.
 */
#include "canvas/WorkspaceMarqueeSelectionSurface.h"

#include <QLineF>
#include <QMouseEvent>

#include "model/LocalizedText.h"

namespace pictova {

WorkspaceMarqueeSelectionSurface::WorkspaceMarqueeSelectionSurface(
    CanvasSelectionBindings bindings, Binding<std::optional<QPointF>> start,
    Binding<std::optional<QPointF>> current, QWidget* parent)
    : QWidget(parent),
      clicks_(bindings),
      marquee_(std::move(bindings), std::move(start), std::move(current)) {
  setObjectName(QStringLiteral("Canvas Workspace Background"));
  setAccessibleName(QString::fromStdString(localizedText("Canvas selection area")));
  setAttribute(Qt::WA_NoSystemBackground);
}

void WorkspaceMarqueeSelectionSurface::setIsolatedLayerIDs(std::set<Uuid> ids) {
  marquee_.setIsolatedLayerIDs(std::move(ids));
}

void WorkspaceMarqueeSelectionSurface::setArtboardFrame(QRectF frame) {
  marquee_.setArtboardFrame(frame);
}

void WorkspaceMarqueeSelectionSurface::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressedAt_ = event->position();
  dragging_ = false;
}

void WorkspaceMarqueeSelectionSurface::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_) return QWidget::mouseMoveEvent(event);
  const QPointF position = event->position();
  // The distance counts only until the drag begins: from (10, 10), a move to (12, 11) is about 2.2
  // and ignored, one to (13, 10) starts the marquee, and going back closer keeps it.
  if (!dragging_ && QLineF(*pressedAt_, position).length() < minimumDragDistance) return;
  dragging_ = true;
  marquee_.change(*pressedAt_, position, CanvasModifiers::from(event->modifiers()));
}

void WorkspaceMarqueeSelectionSurface::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) return QWidget::mouseReleaseEvent(event);
  const QPointF start = *pressedAt_;
  pressedAt_.reset();
  if (dragging_) {
    dragging_ = false;
    marquee_.finish(start, event->position());
  } else {
    clicks_.clearSelectionOnBackgroundTap(CanvasModifiers::from(event->modifiers()));
  }
}

// A release that arrives after hiding finds no press and goes to QWidget, so it neither finishes a
// marquee nor clears the selection.
void WorkspaceMarqueeSelectionSurface::hideEvent(QHideEvent* event) {
  pressedAt_.reset();
  dragging_ = false;
  marquee_.clear();
  QWidget::hideEvent(event);
}

}  // namespace pictova
