#include "gradients/GradientDesignSurface.h"

#include <QPainter>
#include <cmath>

#include "canvas/GradientTransformOverlayView.h"
#include "colors/ChooserDrawing.h"
#include "gradients/ChildWidgetPool.h"
#include "gradients/DesignerStyle.h"
#include "gradients/FreeformGradientPointControl.h"
#include "gradients/GradientPreviewView.h"
#include "model/LocalizedText.h"
#include "ui/NumberText.h"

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
  // The transform handles of every kind of gradient, under the point handles.
  overlay_ =
      new GradientTransformOverlayView(gradient_, onInteractionBegan_, onInteractionEnded_, this);
  refresh();
}

void GradientDesignSurface::refresh() {
  shown_ = gradient_();
  placeHandles();
  overlay_->update();
  update();
}

void GradientDesignSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  overlay_->setGeometry(rect());
  placeHandles();
}

void GradientDesignSurface::placeHandles() {
  const bool freeform = shown_.kind == GradientKind::freeform;
  const std::size_t count = freeform ? shown_.stops.size() : 0;
  resizeChildPool(handles_, count, this);
  if (!count) return;
  const double w = width(), h = height();
  const auto layout = FreeformSurfaceGeometry::layout(shown_, w, h);
  const std::optional<Uuid> selection = selectedStopID_();
  for (std::size_t i = 0; i < count; ++i) {
    const GradientStop& stop = shown_.stops[i];
    const auto& place = layout[i];
    FreeformGradientPointControl* handle = handles_[i];
    handle->setLook(qColor(stop.color), selection == stop.id, place.usesProxy);
    handle->move(QPoint(static_cast<int>(std::lround(place.shown.x())) - handle->width() / 2,
                        static_cast<int>(std::lround(place.shown.y())) - handle->height() / 2));
    handle->raise();
    handle->setToolTip(QString::fromStdString(localizedText(helpText(place.state))));
    handle->setAccessibleName(
        QString::fromStdString(localizedFormat("Gradient point %@", {std::to_string(i + 1)})));
    handle->setAccessibleDescription(QString::fromStdString(
        localizedFormat("X %@ percent · Y %@ percent · Radius %@ percent",
                        {formatNumberText(stop.x.value_or(stop.location) * 100),
                         formatNumberText(stop.y.value_or(0.5) * 100),
                         formatNumberText(stop.radius.value_or(shown_.radius) * 100)}) +
        " " + localizedText(accessibilityHint(place.state))));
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
  if (std::fabs(translation.x()) <= 0.5 && std::fabs(translation.y()) <= 0.5) return;
  const IconGradient gradient = gradient_();
  const double w = width(), h = height();
  auto start = dragStarts_.find(id);
  if (start == dragStarts_.end()) {
    if (std::none_of(gradient.stops.begin(), gradient.stops.end(),
                     [&](const GradientStop& s) { return s.id == id; }))
      return;
    if (onInteractionBegan_) onInteractionBegan_();
    start =
        dragStarts_.emplace(id, FreeformSurfaceGeometry::dragStart(gradient, w, h, shown)).first;
  }
  const QPointF point = FreeformSurfaceGeometry::draggedPoint(start->second, translation, w, h);
  if (auto next = FreeformSurfaceGeometry::withPoint(gradient, id, point.x(), point.y()))
    gradient_.set(*next);
}

void GradientDesignSurface::endPointDrag(const Uuid& id) {
  dragStarts_.erase(id);
  if (onInteractionEnded_) onInteractionEnded_();
}

void GradientDesignSurface::nudgePoint(const Uuid& id, FreeformSurfaceGeometry::Direction direction,
                                       bool large) {
  const auto next = FreeformSurfaceGeometry::nudged(gradient_(), id, direction, large);
  if (!next) return;
  selectedStopID_.set(id);
  gradient_.set(*next);
}

void GradientDesignSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGradientTile(painter, shown_, QRectF(rect()), 14, 0.16, 12);
}

}  // namespace pictova
