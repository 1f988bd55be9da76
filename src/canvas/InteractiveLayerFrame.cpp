/*
 * Lets one layer be moved, resized, rotated and gradient-edited on the canvas, and keeps a
 * rendered preview of its artwork. A press stores a gesture, drag() turns it into a live
 * interactionTransform_ that the geometry methods prefer to the stored transform, and release()
 * writes the result to the host once. Gradient drags differ: they write the layer at every step.
 * session_ brackets these edits, so writes come before its finish(). Pointer positions are canvas
 * points with y downward, while layer transforms use artboard units with y upward.
 */
#include "canvas/InteractiveLayerFrame.h"

#include <QLineF>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "canvas/CanvasSnapping.h"
#include "ui/IconPreviewImage.h"

namespace pictova {

namespace {

using ResizeHandle = CanvasInteractionMath::ResizeHandle;

// Side of the square artboard in layer units. A layer's x and y give its centre, with y counted
// from the bottom edge.
constexpr double artboardUnits = 1024;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The canvas keeps angles in 0 up to 360.
double normalizedAngle(double degrees) {
  // fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn: 370
  // gives 10, and -10 gives 350.
  const double angle = std::fmod(degrees, 360);
  return angle < 0 ? angle + 360 : angle;
}

// How a handle's width and height answer a drag along the layer's own axes.
struct HandleSigns {
  // 1 means the side grows with a drag to the right or downward, -1 that it grows with a drag the
  // other way, and 0 that the handle leaves that side alone.
  int x, y;
};
HandleSigns signsOf(ResizeHandle handle) {
  switch (handle) {
    case ResizeHandle::topLeft:
      return {-1, -1};
    case ResizeHandle::top:
      return {0, -1};
    case ResizeHandle::topRight:
      return {1, -1};
    case ResizeHandle::right:
      return {1, 0};
    case ResizeHandle::bottomRight:
      return {1, 1};
    case ResizeHandle::bottom:
      return {0, 1};
    case ResizeHandle::bottomLeft:
      return {-1, 1};
    case ResizeHandle::left:
      return {-1, 0};
  }
  // Reached only by a value outside the enum's cases; zero signs then leave both sides as they
  // are.
  return {0, 0};
}

double distance(QPointF a, QPointF b) { return QLineF(a, b).length(); }

}  // namespace

InteractiveLayerFrame::InteractiveLayerFrame(Host host, Inputs inputs, QObject* parent)
    : QObject(parent),
      host_(std::move(host)),
      inputs_(std::move(inputs)),
      layer_(host_.layer()),
      session_(layer_.id,
               [this] {
                 // The session gets the host's actions with clearGuides replaced by this frame's
                 // own. The initialisers read host_ and layer_, so both must be declared before
                 // session_ and render_.
                 LayerDragSession::Actions actions = host_.actions;
                 actions.clearGuides = [this] { clearGuides(); };
                 return actions;
               }()),
      render_(this, previewDelay, host_.scheduler ? host_.scheduler : Debouncer::qtTimers(this)) {
  // Recording what is about to be shown keeps the first update() from scheduling the same render
  // again.
  shownPreviewLayer_ = previewLayer(layer());
  shownPixelSize_ = currentPreviewPixelSize();
  syncGradientOverlay();
  if (inputs_.showsArtwork) schedulePreviewRender(false);
}

InteractiveLayerFrame::~InteractiveLayerFrame() {
  // The order matters. The render's delivery captures this, so it is cancelled first. Destroying
  // the overlay ends its drag through a callback into session_, which must still be alive, and
  // resetInteraction() then finds no overlay and interrupts what is left.
  render_.cancel();
  gradientOverlay_.reset();
  resetInteraction();
}

bool InteractiveLayerFrame::Inputs::looksLike(const Inputs& other) const {
  return showsArtwork == other.showsArtwork && selected == other.selected &&
         showsControls == other.showsControls && editsGradient == other.editsGradient &&
         canvasSize == other.canvasSize && snapToGrid == other.snapToGrid &&
         displayScale == other.displayScale;
}

void InteractiveLayerFrame::update(Inputs inputs) {
  const Inputs before = std::exchange(inputs_, std::move(inputs));
  // The layer is read again before anything is compared, since the preview, the pixel size and the
  // overlay below all derive from layer_.
  layer_ = host_.layer();
  const IconLayer preview = previewLayer(layer());
  const std::int64_t pixelSize = currentPreviewPixelSize();
  // previewLayer() blanks position, rotation, opacity and the like, so moving or fading a layer
  // asks for no new bitmap; a new size or new content does.
  if (preview != shownPreviewLayer_ || pixelSize != shownPixelSize_) {
    shownPreviewLayer_ = preview;
    shownPixelSize_ = pixelSize;
    if (inputs_.showsArtwork) schedulePreviewRender(true);
  }
  if (inputs_.showsArtwork != before.showsArtwork) {
    if (inputs_.showsArtwork) {
      // Artwork that has just been switched on has no image to show, so this immediate render
      // replaces a delayed one that may have been scheduled above.
      schedulePreviewRender(false);
    } else {
      // The composite draws the layer now: its own image would only hold memory.
      render_.cancel();
      previewPending_ = false;
      previewImage_ = QImage();
    }
  }
  // Losing the selection or the controls in mid-drag drops the live transform without writing it.
  // This comes before the overlay sync, which may destroy the overlay.
  if ((before.selected && !inputs_.selected) || (before.showsControls && !inputs_.showsControls))
    resetInteraction();
  syncGradientOverlay();
  changed();
}

// Geometry ---------------------------------------------------------------------

double InteractiveLayerFrame::artboardScale(QSizeF canvasSize) {
  // The shorter side decides, so a canvas of 512 by 600 points gives 0.5 points per unit. An empty
  // or non-finite canvas gives 0, which the callers treat as unusable and must not divide by.
  const double side = std::min(canvasSize.width(), canvasSize.height());
  return std::isfinite(side) && side > 0 ? side / artboardUnits : 0;
}

LayerTransform InteractiveLayerFrame::displayTransform() const {
  // During a drag the live transform wins over the stored one, so drawing, hit testing and painted
  // areas follow the pointer before anything is written.
  return interactionTransform_ ? *interactionTransform_ : layer().transform;
}

QSizeF InteractiveLayerFrame::displaySize() const {
  const LayerTransform t = displayTransform();
  const double s = artboardScale();
  return {t.width * s, t.height * s};
}

QPointF InteractiveLayerFrame::displayCenter() const {
  const LayerTransform t = displayTransform();
  const double s = artboardScale();
  // Flips y from upward to downward: at scale 0.5 a layer with y = 768 is centred 128 points below
  // the top.
  return {t.x * s, (artboardUnits - t.y) * s};
}

bool InteractiveLayerFrame::hasUsableGeometry() const {
  const QSizeF size = displaySize();
  // Below one point on either side there is no body, handle or overlay to hit.
  return artboardScale() > 0 && size.width() >= 1 && size.height() >= 1;
}

QSizeF InteractiveLayerFrame::boxSize() const {
  const QSizeF size = displaySize();
  return {size.width() + 2 * handleMargin, size.height() + 2 * handleMargin};
}

QTransform InteractiveLayerFrame::boxTransform() const {
  const QPointF center = displayCenter();
  const QSizeF box = boxSize();
  // Maps box coordinates, whose origin is the corner of the margin around the layer, to canvas
  // points. QTransform applies the last call first: the box centre goes to the origin, the box is
  // turned there, and then it moves to the layer's centre. hitTest() and toOverlay() use the
  // inverse.
  QTransform transform;
  transform.translate(center.x(), center.y());
  transform.rotate(displayTransform().rotation);
  transform.translate(-box.width() / 2, -box.height() / 2);
  return transform;
}

QRectF InteractiveLayerFrame::paintedBounds() const {
  // Artwork can reach beyond the layer by the padding its bitmap was rendered with, so that
  // padding counts here, plus two points of slack.
  const double pad = previewPadding_ * artboardScale() + 2;
  const QSizeF box = boxSize();
  return boxTransform().mapRect(QRectF(-pad, -pad, box.width() + 2 * pad, box.height() + 2 * pad));
}

QRegion InteractiveLayerFrame::paintedArea() const {
  if (inputs_.showsArtwork || showsGradientOverlay()) return paintedBounds().toAlignedRect();
  // The controls alone: the outline and the handles' squares with their pen
  // within this much of the layer's edges, and the knob above.
  constexpr double handlesReach = 7;
  const QSizeF size = displaySize();
  const QTransform box = boxTransform();
  const QRect outline =
      box.mapRect(QRectF(handleMargin - handlesReach, handleMargin - handlesReach,
                         size.width() + 2 * handlesReach, size.height() + 2 * handlesReach))
          .toAlignedRect();
  constexpr double knobReach = 9;
  // The knob's rectangle starts above the knob and ends exactly at the layer's top edge, so the
  // gap between them is covered as well.
  const QPointF knob = rotationKnobCenter(size);
  const QRect knobArea = box.mapRect(QRectF(knob.x() - knobReach, knob.y() - knobReach,
                                            2 * knobReach, handleMargin - knob.y() + knobReach))
                             .toAlignedRect();
  // Half the box's sides less what the handles reach inside its edges.
  const double a = size.width() / 2 - handlesReach, b = size.height() / 2 - handlesReach;
  // A layer of 14 points or less on either side has no middle free of handles, so nothing is cut
  // out.
  if (!(a > 0 && b > 0)) return QRegion(outline).united(knobArea);
  // The largest upright rectangle of the same proportions inside that middle
  // as the layer is turned: its corners p = k (a, b) keep p.x |cos| + p.y |sin|
  // within a and p.x |sin| + p.y |cos| within b.
  const double radians = qDegreesToRadians(displayTransform().rotation);
  const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
  // For a layer of 100 by 60 points, a is 43 and b is 23. Unturned, k is 1 and the whole middle is
  // cut out; turned by 90 degrees, k is 23 / 43, about 0.53, and the hole's half sides shrink to
  // 23 and 12.3.
  const double k = std::min(a / (a * c + b * s), b / (a * s + b * c));
  const QPointF centre = displayCenter();
  // Rounded inward so that the hole takes no pixel the controls touch. QRect's second corner is
  // inclusive, hence the -1.
  const QRect hole(
      QPoint(int(std::ceil(centre.x() - k * a)), int(std::ceil(centre.y() - k * b))),
      QPoint(int(std::floor(centre.x() + k * a)) - 1, int(std::floor(centre.y() + k * b)) - 1));
  return QRegion(outline).subtracted(hole).united(knobArea);
}

bool InteractiveLayerFrame::showsHandles() const {
  // editsGradient decides between these handles and the gradient's, so the two sets never show
  // together.
  return inputs_.showsControls && !layer().isLocked && !inputs_.editsGradient &&
         hasUsableGeometry();
}

bool InteractiveLayerFrame::showsGradientOverlay() const {
  const IconLayer& current = layer();
  return inputs_.showsControls && !current.isLocked && inputs_.editsGradient &&
         hasUsableGeometry() && current.usesGradientFill() && current.gradient.has_value();
}

QPointF InteractiveLayerFrame::resizeHandleCenter(ResizeHandle handle, QSizeF size) {
  // Signs of -1, 0 and 1 become 0, one half and 1 of each side. For a layer of 100 by 60 the right
  // handle lies 100 across and 30 down from the layer's corner, plus the margin.
  const HandleSigns signs = signsOf(handle);
  return {handleMargin + size.width() * (signs.x + 1) / 2.0,
          handleMargin + size.height() * (signs.y + 1) / 2.0};
}

QPointF InteractiveLayerFrame::rotationKnobCenter(QSizeF size) {
  return {size.width() / 2 + handleMargin, 14};
}

// Pointer -----------------------------------------------------------------------

std::optional<InteractiveLayerFrame::Target> InteractiveLayerFrame::hitTest(QPointF location,
                                                                            bool controls) const {
  // Undoing the box transform puts the point in the layer's own axes, so the tests below stay
  // upright however the layer is turned.
  const QPointF inBox = boxTransform().inverted().map(location);
  const QSizeF size = displaySize();
  // One call tests either the controls or the body, not both: with controls set, a point on the
  // bare body finds nothing.
  if (controls) {
    if (showsGradientOverlay() && gradientOverlay_->handleAt(toOverlay(location)))
      return GradientHandles{};
    if (!showsHandles()) return std::nullopt;
    if (distance(inBox, rotationKnobCenter(size)) <= 15) return Rotation{};
    // On a small layer the 24-point squares overlap, and the lowest raw value wins. The knob was
    // tested before them and beats them all.
    for (int raw = 0; raw < 8; ++raw) {
      const ResizeHandle handle = *CanvasInteractionMath::resizeHandle(raw);
      const QPointF delta = inBox - resizeHandleCenter(handle, size);
      if (std::abs(delta.x()) <= 12 && std::abs(delta.y()) <= 12) return handle;
    }
    return std::nullopt;
  }
  if (!hasUsableGeometry()) return std::nullopt;
  // The whole rectangle counts as the body, with transparent parts of the artwork included.
  if (QRectF(QPointF(handleMargin, handleMargin), size).contains(inBox)) return Body{};
  return std::nullopt;
}

void InteractiveLayerFrame::press(Target target, QPointF location) {
  gesture_ = Gesture{target, location, false};
  if (std::holds_alternative<GradientHandles>(target)) {
    // The overlay takes the press itself as its first change, so this gesture skips the distance
    // threshold in drag(). If no handle accepts the press, the gesture is dropped.
    gesture_->started = gradientOverlay_ && gradientOverlay_->press(toOverlay(location));
    if (!gesture_->started) gesture_.reset();
    changed();
  }
}

void InteractiveLayerFrame::drag(QPointF location, CanvasModifiers modifiers) {
  if (!gesture_) return;
  Gesture& gesture = *gesture_;
  if (!gesture.started) {
    // A move starts after 2 points, a handle drag after 1.
    const double minimum = std::holds_alternative<Body>(gesture.target) ? 2 : 1;
    if (distance(gesture.start, location) < minimum) return;
    // Stays set for the rest of the gesture, so going back near the start still updates the layer.
    // Distances keep counting from the press point, not from where the threshold was passed.
    gesture.started = true;
  }
  const QPointF start = gesture.start;
  std::visit(
      [&](const auto& target) {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, Body>)
          moveChanged(start, location, modifiers);
        else if constexpr (std::is_same_v<T, ResizeHandle>)
          resizeChanged(target, start, location, modifiers);
        else if constexpr (std::is_same_v<T, Rotation>)
          rotationChanged(start, location, modifiers);
        else if (gradientOverlay_)
          gradientOverlay_->move(toOverlay(location), modifiers);
      },
      gesture.target);
  changed();
}

void InteractiveLayerFrame::release(QPointF location, CanvasModifiers modifiers) {
  if (!gesture_) return;
  // Taken out before the handlers run: they work on a copy, which stays valid even if a host
  // callback leads back into resetInteraction().
  const Gesture gesture = *std::exchange(gesture_, std::nullopt);
  if (!gesture.started) {
    // A press on the body that never became a move is a click and selects the layer. The same on a
    // handle or the knob does nothing.
    if (std::holds_alternative<Body>(gesture.target) && host_.select) host_.select();
    return;
  }
  std::visit(
      [&](const auto& target) {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, Body>)
          moveEnded(gesture.start, location, modifiers);
        else if constexpr (std::is_same_v<T, ResizeHandle>)
          resizeEnded(target, gesture.start, location, modifiers);
        else if constexpr (std::is_same_v<T, Rotation>)
          rotationEnded(gesture.start, location, modifiers);
        else if (gradientOverlay_)
          gradientOverlay_->release();
      },
      gesture.target);
  changed();
}

void InteractiveLayerFrame::resetInteraction() {
  // Cancels without writing, so the layer falls back to its stored transform. Gradient changes are
  // already in the layer and stay there. The overlay's reset() finishes the session through its
  // callback, and interrupt() comes after that.
  gesture_.reset();
  constrainedDragAxis_.reset();
  interactionTransform_.reset();
  clearGuides();
  if (gradientOverlay_) gradientOverlay_->reset();
  session_.interrupt();
}

// Move -----------------------------------------------------------------------------

QSizeF InteractiveLayerFrame::constrainedTranslation(QPointF startLocation, QPointF location,
                                                     CanvasModifiers modifiers) {
  double dx = location.x() - startLocation.x();
  double dy = location.y() - startLocation.y();
  if (!modifiers.shift) return {dx, dy};
  // With Shift the axis is picked once, after 4 points of travel, and kept until the move ends or
  // is reset, so a wobble cannot switch it. A drag of (10, 3) locks to horizontal and yields (10,
  // 0); a tie is horizontal too. Before that both directions are free.
  if (!constrainedDragAxis_ && std::hypot(dx, dy) >= 4 &&
      (std::abs(dx) > 0.001 || std::abs(dy) > 0.001))
    constrainedDragAxis_ = std::abs(dx) < std::abs(dy) ? DragAxis::vertical : DragAxis::horizontal;
  if (constrainedDragAxis_ == DragAxis::vertical) dx = 0;
  if (constrainedDragAxis_ == DragAxis::horizontal) dy = 0;
  return {dx, dy};
}

LayerTransform InteractiveLayerFrame::movedTransform(const LayerTransform& start,
                                                     QSizeF translation, double scale) {
  LayerTransform moved = start;
  if (!(scale > 0)) return moved;
  // Points become units and y is flipped: at scale 0.5 a drag of (10, 20) adds 40 units less to y
  // and 20 more to x. Clamping keeps the layer's centre, not its edges, on the artboard.
  moved.x = std::clamp(start.x + translation.width() / scale, 0.0, artboardUnits);
  moved.y = std::clamp(start.y - translation.height() / scale, 0.0, artboardUnits);
  return moved;
}

LayerTransform InteractiveLayerFrame::snappedMove(QSizeF translation, CanvasModifiers modifiers,
                                                  CanvasAlignmentGuides& guides) const {
  // Starts from the stored transform and the whole translation since the press, so snapping errors
  // don't add up from one event to the next.
  const IconLayer& current = layer();
  std::vector<LayerTransform> others;
  if (host_.visibleTransforms)
    for (const auto& [id, transform] : *host_.visibleTransforms())
      if (id != current.id) others.push_back(transform);
  // The locked axis is passed on only while Shift is held, since it stays remembered after Shift
  // is let go.
  const std::optional<DragAxis> axis =
      modifiers.shift ? constrainedDragAxis_ : std::optional<DragAxis>();
  CanvasSnapResult snapped =
      snapTransform(movedTransform(current.transform, translation, artboardScale()),
                    inputs_.snapToGrid, others, axis, snapThreshold);
  guides = std::move(snapped.guides);
  return snapped.transform;
}

void InteractiveLayerFrame::moveChanged(QPointF startLocation, QPointF location,
                                        CanvasModifiers modifiers) {
  if (layer().isLocked) return;
  const QSizeF t = constrainedTranslation(startLocation, location, modifiers);
  // When the session answers true the frame shows no live transform of its own, and neither
  // snapping nor guides are worked out here.
  if (session_.moveChanged(t, artboardScale(), modifiers)) {
    interactionTransform_.reset();
    return;
  }
  CanvasAlignmentGuides guides;
  interactionTransform_ = snappedMove(t, modifiers, guides);
  host_.guides.set(guides);
}

void InteractiveLayerFrame::moveEnded(QPointF startLocation, QPointF location,
                                      CanvasModifiers modifiers) {
  // A layer locked in mid-drag is not written, but the session must still be closed.
  if (layer().isLocked) {
    constrainedDragAxis_.reset();
    session_.finish();
    return;
  }
  const QSizeF t = constrainedTranslation(startLocation, location, modifiers);
  // The session decides whether to run this write. It stores the transform last shown, so the
  // layer lands where the user saw it, and works one out only if none was shown.
  session_.moveEnded(t, artboardScale(), [&] {
    CanvasAlignmentGuides unused;
    writeTransform(interactionTransform_ ? *interactionTransform_
                                         : snappedMove(t, modifiers, unused));
  });
  interactionTransform_.reset();
  clearGuides();
  constrainedDragAxis_.reset();
  // Last, so that the write above falls inside the interaction.
  session_.finish();
}

// Resize ---------------------------------------------------------------------------

LayerTransform InteractiveLayerFrame::resizedTransform(const LayerTransform& start,
                                                       ResizeHandle handle, double scale,
                                                       QPointF startLocation, QPointF location,
                                                       CanvasModifiers modifiers) {
  // Without a usable scale a drag in points cannot be turned into units, so the layer stays as it
  // was.
  if (!(scale > 0)) return start;
  const HandleSigns signs = signsOf(handle);
  const double dx = location.x() - startLocation.x();
  const double dy = location.y() - startLocation.y();
  const double theta = radians(start.rotation);
  const double cosT = std::cos(theta), sinT = std::sin(theta);
  // The drag in the layer's own axes.
  const double lx = dx * cosT + dy * sinT;
  const double ly = -dx * sinT + dy * cosT;
  // With Alt the centre stays put and both edges move, so the size changes by twice the drag. At
  // scale 0.5, pulling the right handle of a 200-unit layer by 10 points gives 220, or 240 with
  // Alt.
  const double k = modifiers.option ? 2 : 1;
  const double w0 = start.width, h0 = start.height;
  double W = signs.x != 0 ? w0 + signs.x * lx / scale * k : w0;
  double H = signs.y != 0 ? h0 + signs.y * ly / scale * k : h0;
  if (modifiers.shift) {
    const double ratio = std::max(w0 / std::max(h0, 0.001), 0.001);
    // An edge handle with Shift scales the other side as well. That side's sign is 0, so it grows
    // evenly to both sides.
    if (signs.x == 0) {
      W = H * ratio;
    } else if (signs.y == 0) {
      H = W / ratio;
    } else {
      // At a corner the side with the larger relative change leads. From 200 by 100, a drag to 260
      // by 110 is 30% against 10%, so the width leads and the height becomes 130.
      const double rW = std::abs(W - w0) / std::max(w0, 0.001);
      const double rH = std::abs(H - h0) / std::max(h0, 0.001);
      if (rW >= rH)
        H = W / ratio;
      else
        W = H * ratio;
    }
    // Keep the proportions at the minimum size too.
    const double H2 = W < minimumSide ? minimumSide / ratio : H;
    // If the height that goes with the width is still too small, the height takes the minimum and
    // the width follows. At a ratio of 2 the smallest size is thus twice minimumSide by
    // minimumSide.
    if (H2 < minimumSide) {
      W = minimumSide * ratio;
      H = minimumSide;
    } else {
      W = std::max(W, minimumSide);
      H = H2;
    }
  }
  // Also catches sides that turned negative because the handle was pulled past the opposite edge.
  W = std::max(W, minimumSide);
  H = std::max(H, minimumSide);
  // Without Alt the opposite edge or corner stays where it is.
  const double cx = modifiers.option ? 0 : signs.x * (W - w0) / 2;
  const double cy = modifiers.option ? 0 : signs.y * (H - h0) / 2;
  LayerTransform resized = start;
  // The centre's shift is turned back from the layer's axes to the canvas, with y negated for the
  // upward artboard axis. For a layer turned by 90 degrees, a shift of 10 along its width lowers y
  // by 10 and leaves x alone.
  resized.x = start.x + cx * cosT - cy * sinT;
  resized.y = start.y - (cx * sinT + cy * cosT);
  resized.width = W;
  resized.height = H;
  return resized;
}

void InteractiveLayerFrame::resizeChanged(ResizeHandle handle, QPointF startLocation,
                                          QPointF location, CanvasModifiers modifiers) {
  // Called on every change, but only the first one of a drag opens the interaction. The stored
  // transform stays untouched until resizeEnded(), so each change is measured from the same start.
  session_.beginInteractionIfNeeded();
  interactionTransform_ = resizedTransform(layer().transform, handle, artboardScale(),
                                           startLocation, location, modifiers);
}

void InteractiveLayerFrame::resizeEnded(ResizeHandle handle, QPointF startLocation,
                                        QPointF location, CanvasModifiers modifiers) {
  // If the interaction was interrupted before the release, nothing is written.
  if (!session_.interactionInProgress()) return;
  writeTransform(interactionTransform_
                     ? *interactionTransform_
                     : resizedTransform(layer().transform, handle, artboardScale(), startLocation,
                                        location, modifiers));
  interactionTransform_.reset();
  clearGuides();
  // The artwork was stretched during the drag: render the new size at once.
  shownPreviewLayer_ = previewLayer(layer());
  // Recorded now so that the next update() sees no difference and does not replace this render
  // with a delayed one.
  shownPixelSize_ = currentPreviewPixelSize();
  if (inputs_.showsArtwork) schedulePreviewRender(false);
  session_.finish();
}

void InteractiveLayerFrame::adjustLayerSize(ResizeHandle handle, int direction) {
  if (direction != 1 && direction != -1) return;
  const double step = 2.0 * direction;
  const HandleSigns signs = signsOf(handle);
  LayerTransform transform = layer().transform;
  // Written so that anything not above the minimum, NaN included, becomes minimumSide. A direction
  // of +1 grows the side whichever edge the handle is on, and the centre stays.
  auto stepped = [&](double side) { return side + step > minimumSide ? side + step : minimumSide; };
  if (signs.x != 0) transform.width = stepped(transform.width);
  if (signs.y != 0) transform.height = stepped(transform.height);
  writeTransform(transform);
}

// Rotation -------------------------------------------------------------------------

LayerTransform InteractiveLayerFrame::rotatedTransform(const LayerTransform& start, QPointF center,
                                                       QPointF startLocation, QPointF location,
                                                       CanvasModifiers modifiers) {
  const QPointF p = startLocation - center;
  const QPointF q = location - center;
  LayerTransform rotated = start;
  // A point on the centre has no direction, so the rotation is left as it was.
  if (!(std::hypot(p.x(), p.y()) > 0.001) || !(std::hypot(q.x(), q.y()) > 0.001)) return rotated;
  // y grows downward, so a clockwise sweep on screen is positive.
  double sweep = (std::atan2(q.y(), q.x()) - std::atan2(p.y(), p.x())) * 180 / std::numbers::pi;
  // atan2 jumps at half a turn: going from 170 to -170 degrees gives -340, which becomes the 20
  // degrees really swept.
  if (sweep > 180) sweep -= 360;
  if (sweep <= -180) sweep += 360;
  double angle = start.rotation + sweep;
  // Rounds the resulting angle, not the sweep: 33 plus a sweep of 14 is 47 and becomes 50.
  if (modifiers.shift) angle = CanvasInteractionMath::roundedToMultiple(angle, 10);
  rotated.rotation = normalizedAngle(angle);
  return rotated;
}

void InteractiveLayerFrame::rotationChanged(QPointF startLocation, QPointF location,
                                            CanvasModifiers modifiers) {
  if (session_.rotateChanged(startLocation, location, artboardScale(), modifiers)) {
    interactionTransform_.reset();
    return;
  }
  // displayCenter() reads the live transform, but a rotation leaves x and y alone, so the centre
  // holds still during the drag.
  interactionTransform_ =
      rotatedTransform(layer().transform, displayCenter(), startLocation, location, modifiers);
  clearGuides();
}

void InteractiveLayerFrame::rotationEnded(QPointF startLocation, QPointF location,
                                          CanvasModifiers modifiers) {
  session_.rotateEnded(startLocation, location, artboardScale(), modifiers, [&] {
    writeTransform(interactionTransform_ ? *interactionTransform_
                                         : rotatedTransform(layer().transform, displayCenter(),
                                                            startLocation, location, modifiers));
  });
  interactionTransform_.reset();
  clearGuides();
  session_.finish();
}

void InteractiveLayerFrame::adjustLayerRotation(int direction) {
  if (direction != 1 && direction != -1) return;
  LayerTransform transform = layer().transform;
  // One degree per step, wrapped at the ends: 359 goes on to 0, and 0 goes back to 359.
  transform.rotation = normalizedAngle(transform.rotation + direction);
  writeTransform(transform);
}

// Preview --------------------------------------------------------------------------

IconLayer InteractiveLayerFrame::previewLayer(const IconLayer& layer) {
  // Gives the fields that should not cause a new render fixed values, so that update() can compare
  // two previews with a plain inequality. Width and height are kept, because they shape the
  // bitmap.
  IconLayer preview = layer;
  preview.name.clear();
  preview.opacity = 1;
  preview.blendMode = LayerBlendMode::normal;
  preview.exportRole.reset();
  preview.isVisible = true;
  preview.isLocked = false;
  preview.transform = {0, 0, layer.transform.width, layer.transform.height, 0};
  return preview;
}

bool InteractiveLayerFrame::isVectorArtwork(const IconLayer& layer) {
  // Layers that are not images count as vector artwork and so get the higher pixel limit.
  if (layer.kind != LayerKind::image) return true;
  auto lower = [](const std::optional<std::string>& text) {
    std::string value = text.value_or("");
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value;
  };
  // Either hint is enough: a type such as public.svg-image, or a file name ending in .svg or .pdf.
  // A missing value becomes an empty string and matches neither.
  const std::string uti = lower(layer.sourceUTI);
  if (uti.find("svg") != std::string::npos || uti.find("pdf") != std::string::npos) return true;
  const std::string filename = lower(layer.sourceFilename);
  return filename.ends_with(".svg") || filename.ends_with(".pdf");
}

std::int64_t InteractiveLayerFrame::previewPixelSize(const IconLayer& layer, double padding,
                                                     double artboardScale, double displayScale) {
  const double side = std::max(std::max(layer.transform.width, 1.0) + 2 * padding,
                               std::max(layer.transform.height, 1.0) + 2 * padding);
  // The longer side with padding at both ends, in device pixels. For 400 by 200 units with a
  // padding of 10, a scale of 0.5 and a display scale of 2, this is 420.
  const double wanted = std::ceil(side * artboardScale * displayScale);
  const double ceiling = isVectorArtwork(layer) ? 4096 : 2048;
  // Checked before the cast, since converting NaN to an integer is undefined.
  if (!std::isfinite(wanted)) return 320;
  return static_cast<std::int64_t>(std::min(std::max(wanted, 320.0), ceiling));
}

void InteractiveLayerFrame::schedulePreviewRender(bool delayed) {
  const IconLayer preview = previewLayer(layer());
  const std::int64_t pixelSize = currentPreviewPixelSize();
  const double padding = paddings_.of(preview);
  // Captures copies and not this, because a delayed start may run after layer_ has changed.
  DelayedImageRender::Start start = [renderer = host_.renderer, preview, pixelSize](
                                        CancellationToken token,
                                        DelayedImageRender::Completion completion) {
    renderer(preview, pixelSize, std::move(token),
             [completion = std::move(completion)](std::optional<LayerPreviewBitmap> bitmap) {
               completion(bitmap ? std::optional(std::move(bitmap->image)) : std::nullopt);
             });
  };
  auto deliver = [this, padding](std::optional<QImage> image) {
    previewPending_ = false;
    // No bitmap: the previous preview stays, and the view learns that no
    // other comes.
    if (image) {
      previewImage_ = std::move(*image);
      // The padding belongs to the bitmap just delivered, not to the layer's latest state, so
      // paintedBounds() matches the image on show.
      previewPadding_ = padding;
    }
    changed();
  };
  previewPending_ = true;
  if (delayed)
    render_.restart(std::move(start), std::move(deliver));
  else
    render_.restartNow(std::move(start), std::move(deliver));
}

// Helpers --------------------------------------------------------------------------

void InteractiveLayerFrame::syncGradientOverlay() {
  if (!showsGradientOverlay()) {
    // Destroying the overlay also ends a drag that is still running.
    gradientOverlay_.reset();
    return;
  }
  if (gradientOverlay_) {
    // The overlay is kept and only resized, as a new one would lose the drag under way.
    gradientOverlay_->setSize(displaySize());
    return;
  }
  Binding<IconGradient> gradient{
      [this] { return layer().gradient.value_or(IconGradient::makeDefault()); },
      [this](const IconGradient& value) {
        IconLayer edited = layer_;
        edited.gradient = value;
        // Stored here before the host hears of it, so code that runs inside set() already reads
        // the new gradient.
        layer_ = edited;
        host_.layer.set(edited);
      }};
  gradientOverlay_ = std::make_unique<GradientTransformOverlay>(
      std::move(gradient), displaySize(), [this] { session_.beginInteractionIfNeeded(); },
      [this] { session_.finish(); });
}

QPointF InteractiveLayerFrame::toOverlay(QPointF location) const {
  // The overlay's origin is the layer's own top-left corner, so the box margin is taken off after
  // the rotation is undone.
  return boxTransform().inverted().map(location) - QPointF(handleMargin, handleMargin);
}

void InteractiveLayerFrame::clearGuides() {
  // Drags call this over and over; the check spares the host a write when there are no guides to
  // clear.
  if (host_.guides() != CanvasAlignmentGuides::empty())
    host_.guides.set(CanvasAlignmentGuides::empty());
}

void InteractiveLayerFrame::writeTransform(const LayerTransform& transform) {
  IconLayer edited = layer_;
  edited.transform = transform;
  // Updated before the host is told, so a callback from set() that asks for geometry gets the new
  // transform.
  layer_ = edited;
  host_.layer.set(edited);
}

void InteractiveLayerFrame::changed() {
  if (host_.changed) host_.changed();
}

std::int64_t InteractiveLayerFrame::currentPreviewPixelSize() {
  // Uses the stored size, not the live one, so a running resize stretches the old bitmap and asks
  // for no new one at each step.
  return previewPixelSize(layer(), paddings_.of(previewLayer(layer())), artboardScale(),
                          inputs_.displayScale);
}

}  // namespace pictova
