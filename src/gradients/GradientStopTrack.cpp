#include "gradients/GradientStopTrack.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "colors/ChooserDrawing.h"
#include "gradients/GradientPreview.h"
#include "gradients/GradientStopHandle.h"
#include "model/LocalizedText.h"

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

double GradientStopTrack::trackWidth() const { return std::max(1.0, static_cast<double>(width())); }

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
  while (markers_.size() > shown_.stops.size()) {
    markers_.back()->hide();
    markers_.back()->deleteLater();
    markers_.pop_back();
  }
  while (markers_.size() < shown_.stops.size()) {
    auto* marker = new GradientStopHandle(this);
    marker->show();
    markers_.push_back(marker);
  }
  const double w = trackWidth();
  const std::optional<Uuid> selection = selectedStopID_();
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const GradientStop& stop = shown_.stops[i];
    GradientStopHandle* marker = markers_[i];
    marker->setLook(qColor(stop.color), selection == stop.id);
    marker->move(static_cast<int>(std::lround(w * stop.location)) - GradientStopHandle::side / 2,
                 static_cast<int>(markerCentreY) - GradientStopHandle::side / 2);
    marker->setAccessibleName(QString::fromStdString(localizedText("Gradient stop")));
    marker->setAccessibleDescription(QString::fromStdString(
        localizedFormat("%@ percent", {std::round(stop.location * 1000) / 10 + 0.0})));
    const Uuid id = stop.id;
    marker->dragged = [this, id](double x, double dx) { dragStop(id, x, dx); };
    marker->released = [this, id] { endStopDrag(id); };
  }
}

void GradientStopTrack::dragStop(const Uuid& id, double pointerX, double translationX) {
  selectedStopID_.set(id);
  if (!(std::fabs(translationX) > 0.5)) return;
  IconGradient gradient = gradient_();
  const auto stop = std::find_if(gradient.stops.begin(), gradient.stops.end(),
                                 [&](const GradientStop& s) { return s.id == id; });
  if (stop == gradient.stops.end()) return;
  if (draggingStopID_ != id) {
    if (onInteractionBegan_) onInteractionBegan_();
    draggingStopID_ = id;
  }
  const double location = pointerX / trackWidth();
  stop->location = location <= 0 ? 0 : (location > 1 ? 1 : location);
  gradient_.set(gradient);
}

void GradientStopTrack::endStopDrag(const Uuid& id) {
  if (draggingStopID_ != id) return;
  draggingStopID_.reset();
  if (onInteractionEnded_) onInteractionEnded_();
}

void GradientStopTrack::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  IconGradient band = shown_;
  band.kind = GradientKind::linear;
  band.angle = 0;
  const QRectF area(0, bandTop, trackWidth(), bandHeight);
  QPainterPath shape;
  shape.addRoundedRect(area, 6, 6);
  painter.save();
  painter.setClipPath(shape);
  painter.drawImage(area.topLeft(),
                    GradientPreview::image(band, area.size().toSize(), devicePixelRatioF()));
  painter.restore();
  painter.setPen(QPen(QColor(255, 255, 255, 56), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

}  // namespace pictova
