/*
 * Turns a gradient's centre, angle and scales into three handles and a dashed frame, and turns
 * drags of the handles back into values written through the binding. press() picks the handle,
 * move() hands the travel since the press to dragChanged(), and release() finishes through
 * dragEnded(). The geometry at the start of a drag is kept until its end, so each move is worked
 * out from that start and clamping does not build up. Painting, hit testing and dragging share the
 * same position functions.
 */
#include "canvas/GradientTransformOverlay.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/CanvasInteractionMath.h"
#include "canvas/CanvasPens.h"
#include "canvas/PlatformIconShape.h"
#include "ui/NumberText.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

using Handle = GradientTransformOverlay::Handle;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

double clampedScale(double scale) {
  return std::clamp(scale, GradientTransformOverlay::minimumScale,
                    GradientTransformOverlay::maximumScale);
}

// The main axis (turning counter-clockwise on screen with the angle) and the
// cross axis a quarter turn clockwise from it.
QPointF mainAxis(double angle) { return {std::cos(radians(angle)), -std::sin(radians(angle))}; }
// At 0° the main axis is (1, 0) and this one (0, 1), down the screen; at 90° they are (0, -1) and
// (1, 0).
QPointF crossAxis(double angle) { return {std::sin(radians(angle)), std::cos(radians(angle))}; }

// An absent scale counts as 1: in a 200 x 200 area the reference length is 144, so the width
// handle lies 72 from the centre.
double halfWidth(const IconGradient& gradient, QSizeF size) {
  return GradientTransformOverlay::referenceLength(size) * gradient.scaleX.value_or(1) / 2;
}
double halfHeight(const IconGradient& gradient, QSizeF size) {
  return GradientTransformOverlay::referenceLength(size) * gradient.scaleY.value_or(1) / 2;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

GradientTransformOverlay::GradientTransformOverlay(Binding<IconGradient> gradient, QSizeF size,
                                                   std::function<void()> onInteractionBegan,
                                                   std::function<void()> onInteractionEnded)
    : gradient_(std::move(gradient)),
      size_(size),
      onInteractionBegan_(std::move(onInteractionBegan)),
      onInteractionEnded_(std::move(onInteractionEnded)) {}

GradientTransformOverlay::~GradientTransformOverlay() { reset(); }

// The shorter side decides, and below about 167 the floor of 120 takes over. The floor also keeps
// the drags, which divide by this length, from dividing by zero.
double GradientTransformOverlay::referenceLength(QSizeF size) {
  return std::max(0.72 * std::min(size.width(), size.height()), 120.0);
}

// `centerY` counts up from the bottom edge while points count down from the top: 0.25 in a height
// of 400 gives y = 300.
QPointF GradientTransformOverlay::center(const IconGradient& gradient, QSizeF size) {
  return {gradient.centerX * size.width(), (1 - gradient.centerY) * size.height()};
}

QPointF GradientTransformOverlay::widthHandlePosition(const IconGradient& gradient, QSizeF size) {
  return center(gradient, size) + halfWidth(gradient, size) * mainAxis(gradient.angle);
}

QPointF GradientTransformOverlay::heightHandlePosition(const IconGradient& gradient, QSizeF size) {
  return center(gradient, size) + halfHeight(gradient, size) * crossAxis(gradient.angle);
}

// The corners go round the frame in order, which paint() relies on to join them. At angle 0 they
// are top left, top right, bottom right, bottom left.
std::array<QPointF, 4> GradientTransformOverlay::frameCorners(const IconGradient& gradient,
                                                              QSizeF size) {
  const QPointF c = center(gradient, size);
  const QPointF u = halfWidth(gradient, size) * mainAxis(gradient.angle);
  const QPointF v = halfHeight(gradient, size) * crossAxis(gradient.angle);
  return {c - u - v, c + u - v, c + u + v, c - u + v};
}

QPointF GradientTransformOverlay::handlePosition(Handle handle) const {
  const IconGradient gradient = read();
  switch (handle) {
    case Handle::center:
      return center(gradient, size_);
    case Handle::widthAndRotation:
      return widthHandlePosition(gradient, size_);
    case Handle::height:
      return heightHandlePosition(gradient, size_);
  }
  return {};
}

std::optional<Handle> GradientTransformOverlay::handleAt(QPointF point) const {
  // The height handle lies on top, the centre at the bottom.
  for (Handle handle : {Handle::height, Handle::widthAndRotation, Handle::center})
    if (QLineF(point, handlePosition(handle)).length() <= handleHitSize / 2) return handle;
  return std::nullopt;
}

bool GradientTransformOverlay::press(QPointF point) {
  const std::optional<Handle> handle = handleAt(point);
  if (!handle) return false;
  dragged_.emplace(*handle, point);
  // A change without travel begins the interaction and records the start geometry at the press
  // itself, so the gradient is written even if the pointer never moves.
  dragChanged(*handle, point, point, {});
  return true;
}

void GradientTransformOverlay::move(QPointF point, CanvasModifiers modifiers) {
  if (dragged_) dragChanged(dragged_->first, dragged_->second, point, modifiers);
}

void GradientTransformOverlay::release() {
  if (!dragged_) return;
  const Handle handle = dragged_->first;
  // Cleared before the callback in dragEnded() runs, so a release() made from there finds no drag.
  dragged_.reset();
  dragEnded(handle);
}

void GradientTransformOverlay::dragChanged(Handle handle, QPointF startLocation, QPointF location,
                                           CanvasModifiers modifiers) {
  // Runs at every change of a drag, not once per drag, so the callback has to bear repeated calls.
  if (onInteractionBegan_) onInteractionBegan_();
  IconGradient gradient = read();
  const QPointF travel = location - startLocation;
  const double W = size_.width(), H = size_.height();
  switch (handle) {
    case Handle::center: {
      // Recorded once per drag: the gradient read above already holds what earlier moves wrote,
      // and adding the whole travel to that would count it again.
      if (!centerDragStart_) centerDragStart_ = center(gradient, size_);
      // Without an area there is nothing to divide by, so the centre goes to the middle. Written
      // as a negation, the test catches NaN too.
      if (!(W > 0) || !(H > 0)) {
        gradient.centerX = gradient.centerY = 0.5;
      } else {
        // The centre keeps its offset from the pointer.
        const QPointF moved = *centerDragStart_ + travel;
        gradient.centerX = std::clamp(moved.x() / W, 0.0, 1.0);
        // The reverse of center(): in a 200 x 200 area a centre at (100, 100) moved by (20, -40)
        // gives 0.6 and 0.7.
        gradient.centerY = std::clamp(1 - moved.y() / H, 0.0, 1.0);
      }
      break;
    }
    case Handle::widthAndRotation: {
      if (!widthDragStart_)
        widthDragStart_ = {center(gradient, size_), widthHandlePosition(gradient, size_),
                           gradient.angle};
      const QPointF d = widthDragStart_->handle + travel - widthDragStart_->center;
      const double length = std::hypot(d.x(), d.y());
      // This close to the centre the direction means nothing, so the other branch settles on angle
      // 0 and the smallest scale.
      if (length > 0.001) {
        // The y difference is negated because screen y grows downwards: a handle straight above
        // the centre, at (0, -72) from it, gives 90°.
        double angle = degrees(std::atan2(-d.y(), d.x()));
        // The modifiers come with each move, so Shift can be pressed or let go during the drag.
        if (modifiers.shift) angle = CanvasInteractionMath::roundedToMultiple(angle, 15);
        // atan2 gives negative angles below the centre, and these are turned into positive ones:
        // -90 becomes 270.
        angle = std::fmod(angle, 360);
        if (angle < 0) angle += 360;
        gradient.angle = angle;
        // The length is only half the width, hence the 2: 108 at a reference length of 144 gives
        // 1.5 before clamping.
        gradient.scaleX = clampedScale(2 * length / referenceLength(size_));
      } else {
        gradient.angle = 0;
        gradient.scaleX = minimumScale;
      }
      break;
    }
    case Handle::height: {
      if (!heightDragStart_)
        heightDragStart_ = {center(gradient, size_), heightHandlePosition(gradient, size_),
                            gradient.angle};
      const QPointF d = heightDragStart_->handle + travel - heightDragStart_->center;
      // The distance along the cross axis as it was when the drag began.
      const double s = radians(heightDragStart_->angle);
      // At angle 0 only the vertical part counts: (30, 54) gives 54, a scale of 0.75 at a
      // reference length of 144. Dragged past the centre, the frame grows again, as the sign is
      // dropped.
      const double across = std::abs(d.x() * std::sin(s) + d.y() * std::cos(s));
      gradient.scaleY = clampedScale(2 * across / referenceLength(size_));
      break;
    }
  }
  gradient_.set(gradient);
}

void GradientTransformOverlay::dragEnded(Handle handle) {
  switch (handle) {
    case Handle::center:
      centerDragStart_.reset();
      break;
    case Handle::widthAndRotation:
      widthDragStart_.reset();
      break;
    case Handle::height:
      heightDragStart_.reset();
      break;
  }
  if (onInteractionEnded_) onInteractionEnded_();
}

// The destructor comes through here as well, so the end callback runs even when no drag was under
// way and must still be callable then.
void GradientTransformOverlay::reset() {
  centerDragStart_.reset();
  widthDragStart_.reset();
  heightDragStart_.reset();
  dragged_.reset();
  if (onInteractionEnded_) onInteractionEnded_();
}

// The centre has no scale to step, and directions other than 1 and -1 are ignored without a write.
// An absent scale steps from 1.
void GradientTransformOverlay::adjust(Handle handle, int direction) {
  if (handle == Handle::center || (direction != 1 && direction != -1)) return;
  IconGradient gradient = read();
  std::optional<double>& scale =
      handle == Handle::widthAndRotation ? gradient.scaleX : gradient.scaleY;
  scale = direction > 0 ? std::min(scale.value_or(1) + 0.05, maximumScale)
                        : std::max(scale.value_or(1) - 0.05, minimumScale);
  gradient_.set(gradient);
}

QString GradientTransformOverlay::accessibleLabel(Handle handle) {
  switch (handle) {
    case Handle::center:
      return text(localizedText("Gradient center"));
    case Handle::widthAndRotation:
      return text(localizedText("Gradient width and rotation"));
    case Handle::height:
      return text(localizedText("Gradient height"));
  }
  return {};
}

// The centre has no value to tell, and an absent scale counts as 100 percent.
QString GradientTransformOverlay::accessibleValue(Handle handle) const {
  const IconGradient gradient = read();
  switch (handle) {
    case Handle::center:
      return {};
    case Handle::widthAndRotation:
      return text(localizedFormat(
          "%@ percent · %@ degrees",
          {formatNumberText(gradient.scaleX.value_or(1) * 100), formatNumberText(gradient.angle)}));
    case Handle::height:
      return text(
          localizedFormat("%@ percent", {formatNumberText(gradient.scaleY.value_or(1) * 100)}));
  }
  return {};
}

QString GradientTransformOverlay::helpText(Handle handle) {
  switch (handle) {
    case Handle::center:
      return text(localizedText("Drag to move gradient"));
    case Handle::widthAndRotation:
      return text(
          localizedText("Drag to rotate and change gradient width · Hold Shift to snap to 15°"));
    case Handle::height:
      return text(localizedText("Drag to change gradient height"));
  }
  return {};
}

void GradientTransformOverlay::paint(QPainter& painter, const QColor& accent) const {
  const IconGradient gradient = read();
  const auto corners = frameCorners(gradient, size_);
  const QPointF c = center(gradient, size_);
  const QPointF u = halfWidth(gradient, size_) * mainAxis(gradient.angle);
  const QPointF v = halfHeight(gradient, size_) * crossAxis(gradient.angle);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath frame;
  // addPolygon() leaves its outline open, so the first corner is repeated to close it.
  frame.addPolygon(QPolygonF({corners[0], corners[1], corners[2], corners[3], corners[0]}));
  frame.moveTo(c - u);
  frame.lineTo(c + u);
  frame.moveTo(c - v);
  frame.lineTo(c + v);
  QColor dashed = accent;
  dashed.setAlphaF(0.78f);
  painter.setPen(canvasOutlinePen(dashed, 1.25, 5, 4));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(frame);

  // The handles are painted in the reverse of the order handleAt() tries them, so where they
  // overlap the one seen on top is the one pressed.
  QColor rim(Qt::white);
  rim.setAlphaF(0.9f);
  // Centre: white with an accent ring.
  painter.setPen(QPen(accent, 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(c, 6, 6);
  // Width and rotation: accent with a white rim.
  painter.setPen(QPen(rim, 1.5));
  painter.setBrush(accent);
  painter.drawEllipse(widthHandlePosition(gradient, size_), 7, 7);
  // Height: a small rounded square turned 45°.
  painter.translate(heightHandlePosition(gradient, size_));
  painter.rotate(45);
  painter.drawPath(continuousRoundedRect(QRectF(-6, -6, 12, 12), 2));
  painter.restore();
}

}  // namespace pictova
