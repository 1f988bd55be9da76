#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "model/IconGradient.h"
#include "ui/Binding.h"

namespace pictova {

class GradientStopHandle;

// The strip of stop markers under a straight band of the gradient's colours.
// Clicking a marker selects its stop; dragging it sideways sets the stop's
// location from the pointer (one gesture per drag that moves it). A focused
// marker moves with Left and Right (0.01, 0.1 with Shift; each press is one
// change) and Delete removes its stop while at least two remain. Stops keep
// their stored order.
class GradientStopTrack : public QWidget {
  Q_OBJECT

 public:
  // The band starts and ends this far in from the sides, so that the markers
  // of stops at 0 and 1 show whole.
  static constexpr double sideInset = 22;
  static constexpr double bandTop = 7;
  static constexpr double bandHeight = 28;
  static constexpr double markerCentreY = 42;

  GradientStopTrack(Binding<IconGradient> gradient, Binding<std::optional<Uuid>> selectedStopID,
                    std::function<void()> onInteractionBegan,
                    std::function<void()> onInteractionEnded, QWidget* parent = nullptr);

  void refresh();

  // W: the band's width, never below 1.
  double trackWidth() const;
  // A change event of a stop drag: the pointer's x in the track (the band
  // starts at sideInset) and the
  // horizontal translation since the press.
  void dragStop(const Uuid& id, double pointerX, double translationX);
  void endStopDrag(const Uuid& id);
  // A key step of a stop's location by `direction` (-1 or +1) hundredths, or
  // tenths when `large`; selects the stop.
  void stepStop(const Uuid& id, int direction, bool large);
  // Removes the stop and selects, and focuses, the one now in its place.
  void deleteStop(const Uuid& id);

  const std::vector<GradientStopHandle*>& markers() const { return markers_; }
  QSize sizeHint() const override { return {560, 66}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeMarkers();
  void focusMarkerOf(const std::optional<Uuid>& id);

  Binding<IconGradient> gradient_;
  Binding<std::optional<Uuid>> selectedStopID_;
  std::function<void()> onInteractionBegan_;
  std::function<void()> onInteractionEnded_;
  std::optional<Uuid> draggingStopID_;
  std::vector<GradientStopHandle*> markers_;
  IconGradient shown_;
};

}  // namespace pictova
