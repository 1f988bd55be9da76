/*
 * Puts the gradient handles on a plain widget by passing its paint, resize and mouse events to one
 * overlay_, which holds the drag state and writes the gradient through the binding. A left press
 * on a handle starts the drag. Moves and releases go through unchecked, because the overlay
 * ignores them while no drag runs.
 */
#include "canvas/GradientTransformOverlayView.h"

#include <QMouseEvent>
#include <QPainter>

#include "canvas/ApplicationStateWatcher.h"

namespace pictova {

GradientTransformOverlayView::GradientTransformOverlayView(Binding<IconGradient> gradient,
                                                           std::function<void()> onInteractionBegan,
                                                           std::function<void()> onInteractionEnded,
                                                           QWidget* parent)
    : QWidget(parent),
      overlay_(std::make_unique<GradientTransformOverlay>(std::move(gradient), QSizeF(size()),
                                                          std::move(onInteractionBegan),
                                                          std::move(onInteractionEnded))) {
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(false);
  new ApplicationStateWatcher([this] { overlay_->reset(); }, this);
}

GradientTransformOverlayView::~GradientTransformOverlayView() = default;

void GradientTransformOverlayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  overlay_->paint(painter, palette().color(QPalette::Highlight));
}

void GradientTransformOverlayView::resizeEvent(QResizeEvent*) { overlay_->setSize(size()); }

void GradientTransformOverlayView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && overlay_->press(event->position())) {
    update();
    return;
  }
  // A press that misses the handles, or uses another button, goes on to the parent widget.
  event->ignore();
}

void GradientTransformOverlayView::mouseMoveEvent(QMouseEvent* event) {
  overlay_->move(event->position(), CanvasModifiers::from(event->modifiers()));
  update();
}

void GradientTransformOverlayView::mouseReleaseEvent(QMouseEvent*) {
  overlay_->release();
  update();
}

// A widget hidden in mid-drag may get no release, so the drag is ended here.
void GradientTransformOverlayView::hideEvent(QHideEvent*) { overlay_->reset(); }

}  // namespace pictova
