/*
 * Shows the gradient over a checkerboard and, for the freeform kind, one draggable handle per
 * stop. refresh() copies the bound gradient into shown_, from which both handles and picture are
 * made. Handle callbacks go the other way: they compute a new gradient and write it through
 * gradient_, and the change appears when refresh() next runs. dragStarts_ holds the frame of a
 * drag in progress, from its first real move until release.
 */
#include "gradients/GradientDesignSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "canvas/TransparencyCheckerboard.h"
#include "colors/ChooserDrawing.h"
#include "gradients/FreeformGradientPointControl.h"
#include "gradients/GradientPreview.h"
#include "model/LocalizedText.h"

namespace pictova {
namespace {

using HandleState = FreeformSurfaceGeometry::HandleState;

const char* helpText(HandleState state) {
  switch (state) {
    case HandleState::outside:
      return localizable("Point is outside the transformed surface · Drag to bring it back");
    case HandleState::overlapped:
      return localizable("Points overlap · Drag to separate this point");
    case HandleState::normal:
      break;
  }
  return localizable("Drag to move point");
}

const char* accessibilityHint(HandleState state) {
  switch (state) {
    case HandleState::outside:
      return localizable("This point is outside the transformed surface. Drag to bring it back.");
    case HandleState::overlapped:
      return localizable("This handle is offset because points overlap. Drag to separate them.");
    case HandleState::normal:
      break;
  }
  return localizable("Drag to move this point. Use the position sliders for precise adjustment.");
}

// One fraction digit at most, as the percent texts of the designer show it.
double percent(double fraction) { return std::round(fraction * 1000) / 10 + 0.0; }

}  // namespace

GradientDesignSurface::GradientDesignSurface(Binding<IconGradient> gradient,
                                             Binding<std::optional<Uuid>> selectedStopID,
                                             std::function<void()> onInteractionBegan,
                                             std::function<void()> onInteractionEnded,
                                             QWidget* parent)
    : QWidget(parent),
      gradient_(std::move(gradient)),
      selectedStopID_(std::move(selectedStopID)),
      onInteractionBegan_(std::move(onInteractionBegan)),
      onInteractionEnded_(std::move(onInteractionEnded)) {
  setMinimumHeight(230);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  refresh();
}

void GradientDesignSurface::refresh() {
  // shown_ has to be set first, since placeHandles() reads it for both the number and the places
  // of the handles.
  shown_ = gradient_();
  placeHandles();
  update();
}

void GradientDesignSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Handle places are in pixels, so a new size needs a new layout; the gradient itself is not read
  // again.
  placeHandles();
}

void GradientDesignSurface::placeHandles() {
  const bool freeform = shown_.kind == GradientKind::freeform;
  // Other gradient kinds count as zero stops, which removes every handle.
  const std::size_t count = freeform ? shown_.stops.size() : 0;
  while (handles_.size() > count) {
    // A handle may be the one whose event is running this refresh.
    handles_.back()->hide();
    handles_.back()->deleteLater();
    handles_.pop_back();
  }
  while (handles_.size() < count) {
    auto* handle = new FreeformGradientPointControl(this);
    handle->show();
    handles_.push_back(handle);
  }
  if (!count) return;
  const double w = width(), h = height();
  const auto layout = FreeformSurfaceGeometry::layout(shown_, w, h);
  const std::optional<Uuid> selection = selectedStopID_();
  // Handles are matched to stops by index, not by id, so after a stop is added or removed a handle
  // may stand for another one. The look, texts and callbacks are therefore set anew on each pass.
  for (std::size_t i = 0; i < count; ++i) {
    const GradientStop& stop = shown_.stops[i];
    const auto& place = layout[i];
    FreeformGradientPointControl* handle = handles_[i];
    handle->setLook(qColor(stop.color), selection == stop.id, place.usesProxy);
    // move() takes the top-left corner, so half the handle is subtracted from the rounded centre:
    // x = 100.4 gives 100 - 22 = 78.
    handle->move(QPoint(static_cast<int>(std::lround(place.shown.x())) - handle->width() / 2,
                        static_cast<int>(std::lround(place.shown.y())) - handle->height() / 2));
    handle->raise();
    handle->setToolTip(QString::fromStdString(localizedText(helpText(place.state))));
    handle->setAccessibleName(
        QString::fromStdString(localizedFormat("Gradient point %@", {std::to_string(i + 1)})));
    // The fallbacks for x and y are the values a nudge would start from; a fraction of 0.256 is
    // read out as 25.6.
    handle->setAccessibleDescription(QString::fromStdString(
        localizedFormat("X %@ percent · Y %@ percent · Radius %@ percent",
                        {percent(stop.x.value_or(stop.location)), percent(stop.y.value_or(0.5)),
                         percent(stop.radius.value_or(shown_.radius))}) +
        " " + localizedText(accessibilityHint(place.state))));
    // Copies are captured because stop refers into shown_, which the next refresh() replaces.
    const Uuid id = stop.id;
    const QPointF shownAt = place.shown;
    handle->pressed = [this, id] { selectedStopID_.set(id); };
    handle->dragged = [this, id, shownAt](QPointF translation) {
      dragPoint(id, translation, shownAt);
    };
    handle->released = [this, id] { endPointDrag(id); };
    handle->nudged = [this, id](int key, bool large) {
      using D = FreeformSurfaceGeometry::Direction;
      const D direction = key == Qt::Key_Up     ? D::up
                          : key == Qt::Key_Down ? D::down
                          : key == Qt::Key_Left ? D::left
                                                : D::right;
      nudgePoint(id, direction, large);
    };
  }
}

void GradientDesignSurface::dragPoint(const Uuid& id, QPointF translation, QPointF shown) {
  selectedStopID_.set(id);
  // A press that has moved at most 0.5 pixels on both axes only selects the point; a translation
  // of (0.6, 0) already starts a drag.
  if (std::fabs(translation.x()) <= 0.5 && std::fabs(translation.y()) <= 0.5) return;
  const IconGradient gradient = gradient_();
  const double w = width(), h = height();
  auto start = dragStarts_.find(id);
  // No entry yet means this is the first real move of the drag, so the frame is stored and
  // onInteractionBegan_ runs once, ahead of the first write. A stop that has gone starts no drag.
  if (start == dragStarts_.end()) {
    if (std::none_of(gradient.stops.begin(), gradient.stops.end(),
                     [&](const GradientStop& s) { return s.id == id; }))
      return;
    if (onInteractionBegan_) onInteractionBegan_();
    start =
        dragStarts_.emplace(id, FreeformSurfaceGeometry::dragStart(gradient, w, h, shown)).first;
  }
  // The current gradient supplies everything but the moved point, while the frame stays that of
  // the start. Each position follows from the whole translation, so no rounding adds up from move
  // to move.
  const QPointF point = FreeformSurfaceGeometry::draggedPoint(start->second, translation, w, h);
  if (auto next = FreeformSurfaceGeometry::withPoint(gradient, id, point.x(), point.y()))
    gradient_.set(*next);
}

void GradientDesignSurface::endPointDrag(const Uuid& id) {
  // Without this the next drag of the same stop would reuse the old frame.
  dragStarts_.erase(id);
  if (onInteractionEnded_) onInteractionEnded_();
}

void GradientDesignSurface::nudgePoint(const Uuid& id, FreeformSurfaceGeometry::Direction direction,
                                       bool large) {
  // Computed before anything is set, so a nudge of a missing stop leaves the selection alone too.
  const auto next = FreeformSurfaceGeometry::nudged(gradient_(), id, direction, large);
  if (!next) return;
  selectedStopID_.set(id);
  gradient_.set(*next);
}

void GradientDesignSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 14, 14);
  // Checkerboard and picture are both cut to the rounded corners, the picture last so that the
  // squares show through transparent colours.
  painter.setClipPath(shape);
  TransparencyCheckerboard{12}.paint(painter, size());
  painter.drawImage(QPointF(0, 0), GradientPreview::image(shown_, size(), devicePixelRatioF()));
  painter.setClipping(false);
  painter.setPen(QPen(QColor(255, 255, 255, 41), 1));
  painter.setBrush(Qt::NoBrush);
  // The half-pixel inset keeps the one-pixel line fully inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace pictova
