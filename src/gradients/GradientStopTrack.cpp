/*
 * Shows a gradient as a straight band with one marker widget per stop beneath it, and turns the
 * markers' drags and keys into edits. Each edit reads the gradient through gradient_(), changes a
 * copy and writes the copy back. shown_ is a separate snapshot used for painting and placing, and
 * only refresh() renews it, so a drag or key step shows on the track at the next refresh().
 */
#include "gradients/GradientStopTrack.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "colors/ChooserDrawing.h"
#include "gradients/ChildWidgetPool.h"
#include "gradients/DesignerStyle.h"
#include "gradients/GradientPreviewView.h"
#include "gradients/GradientStopEditing.h"
#include "gradients/GradientStopHandle.h"
#include "model/LocalizedText.h"
#include "model/TextUtilities.h"
#include "ui/NumberText.h"

namespace pictova {

GradientStopTrack::GradientStopTrack(Binding<IconGradient> gradient,
                                     Binding<std::optional<Uuid>> selectedStopID,
                                     std::function<void()> onInteractionBegan,
                                     std::function<void()> onInteractionEnded, QWidget* parent)
    : QWidget(parent),
      gradient_(std::move(gradient)),
      selectedStopID_(std::move(selectedStopID)),
      onInteractionBegan_(std::move(onInteractionBegan)),
      onInteractionEnded_(std::move(onInteractionEnded)) {
  setFixedHeight(66);
  refresh();
}

// At width 560 this gives 560 - 44 = 516. The floor of 1 keeps dragStop's division away from zero
// while the widget is narrower than its insets.
double GradientStopTrack::trackWidth() const { return std::max(1.0, width() - 2 * sideInset); }

void GradientStopTrack::refresh() {
  shown_ = gradient_();
  placeMarkers();
  update();
}

void GradientStopTrack::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeMarkers();
}

void GradientStopTrack::placeMarkers() {
  // The loop below indexes shown_.stops by marker number, so the pool must not stay larger than
  // the stop list.
  resizeChildPool(markers_, shown_.stops.size(), this);
  const double w = trackWidth();
  const std::optional<Uuid> selection = selectedStopID_();
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const GradientStop& stop = shown_.stops[i];
    GradientStopHandle* marker = markers_[i];
    marker->setLook(qColor(stop.color), selection == stop.id);
    // Centres the hit area on the stop: with a 516 wide band, location 0.25 lies at x = 151, so
    // the marker's left edge goes to 129.
    marker->move(
        static_cast<int>(std::lround(sideInset + w * stop.location)) - GradientStopHandle::side / 2,
        static_cast<int>(markerCentreY) - GradientStopHandle::side / 2);
    marker->setAccessibleName(QString::fromStdString(localizedText("Gradient stop")));
    marker->setValueText(QString::fromStdString(
        localizedFormat("%@ percent", {formatNumberText(stop.location * 100)})));
    // The callbacks hold the stop's id, not its index, and are set anew on each pass because a
    // pooled marker may now stand for another stop.
    const Uuid id = stop.id;
    marker->dragged = [this, id](double x, double dx) { dragStop(id, x, dx); };
    marker->released = [this, id] { endStopDrag(id); };
    marker->stepped = [this, id](int direction, bool large) { stepStop(id, direction, large); };
    marker->deleteRequested = [this, id] { deleteStop(id); };
    marker->focusedByKeyboard = [this, id] { selectedStopID_.set(id); };
  }
}

void GradientStopTrack::dragStop(const Uuid& id, double pointerX, double translationX) {
  selectedStopID_.set(id);
  // The selection is already set here, so a plain click selects without opening a gesture. The
  // negated test also turns away a NaN translation.
  if (!(std::fabs(translationX) > 0.5)) return;
  IconGradient gradient = gradient_();
  const auto stop = std::find_if(gradient.stops.begin(), gradient.stops.end(),
                                 [&](const GradientStop& s) { return s.id == id; });
  if (stop == gradient.stops.end()) return;
  // The gesture opens once, before its first write; draggingStopID_ then tells later moves and
  // endStopDrag that it is open.
  if (draggingStopID_ != id) {
    if (onInteractionBegan_) onInteractionBegan_();
    draggingStopID_ = id;
  }
  // With a 516 wide band, a pointer at 151 gives 0.25, and one at 600 gives about 1.12, which is
  // held to 1.
  const double location = (pointerX - sideInset) / trackWidth();
  stop->location = clamped(location, 0, 1);
  gradient_.set(gradient);
}

void GradientStopTrack::endStopDrag(const Uuid& id) {
  // A press that never moved the stop opened no gesture, so its release must not report an end.
  if (draggingStopID_ != id) return;
  draggingStopID_.reset();
  if (onInteractionEnded_) onInteractionEnded_();
}

void GradientStopTrack::stepStop(const Uuid& id, int direction, bool large) {
  IconGradient gradient = gradient_();
  const auto stop = std::find_if(gradient.stops.begin(), gradient.stops.end(),
                                 [&](const GradientStop& s) { return s.id == id; });
  if (stop == gradient.stops.end()) return;
  selectedStopID_.set(id);
  const double location = clamped(stop->location + direction * (large ? 0.1 : 0.01), 0, 1);
  // A step against the end, such as Right at location 1, is clamped back to the same value and
  // writes nothing, though the stop is still selected.
  if (location == stop->location) return;
  stop->location = location;
  gradient_.set(gradient);
}

void GradientStopTrack::deleteStop(const Uuid& id) {
  const auto edit = GradientStopEditing::deleteStop(gradient_(), id);
  if (!edit) return;
  gradient_.set(edit->gradient);
  selectedStopID_.set(edit->selection);
  // The markers must match the new stop list before the focus moves, since focusMarkerOf pairs
  // markers_ and shown_.stops by index.
  refresh();
  focusMarkerOf(edit->selection);
}

void GradientStopTrack::focusMarkerOf(const std::optional<Uuid>& id) {
  for (std::size_t i = 0; i < markers_.size() && i < shown_.stops.size(); ++i)
    if (shown_.stops[i].id == id) markers_[i]->setFocus(Qt::OtherFocusReason);
}

void GradientStopTrack::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Only this copy is made linear, so colours line up with the markers whatever the gradient's own
  // kind and angle.
  IconGradient band = shown_;
  band.kind = GradientKind::linear;
  band.angle = 0;
  paintGradientTile(painter, band, QRectF(sideInset, bandTop, trackWidth(), bandHeight), 6, 0.22);
}

}  // namespace pictova
