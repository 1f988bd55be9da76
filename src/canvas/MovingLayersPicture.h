#pragma once

#include <QPoint>
#include <QPointF>
#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "canvas/StackPicture.h"
#include "canvas/StillLayerRuns.h"

class QPainter;

namespace pictova {

// The layers a gesture moves, drawn together into one picture as they were
// when it began. While the gesture moves them all alike by whole device
// pixels (a drag of the selection, unsnapped), each frame draws the picture
// that far off instead of each layer: a thousand layers dragged at once then
// cost a frame what one does.
class MovingLayersPicture {
 public:
  // The layers `moving`, which start at `first` in a stack of `layerCount`,
  // drawn as they are now (from the runs kept where they stand for them);
  // none when there are fewer than two, or some do not move or do not blend
  // normally, or they reach past the widget, as one picture cannot stand
  // for them then.
  static std::optional<MovingLayersPicture> draw(std::span<const StackLayer> moving,
                                                 std::size_t first, std::size_t layerCount,
                                                 const StackCanvas& canvas, StillLayerRuns& runs,
                                                 const std::atomic<bool>* abandoned);

  // Where, in the widget's points, the picture stands for the layers `now`;
  // none when they have changed otherwise than moved alike by whole device
  // pixels.
  std::optional<QPointF> placeFor(std::span<const StackLayer> now, const StackCanvas& canvas) const;
  // Draws the picture at `place`, with the painter in the widget's points.
  void paint(QPainter& painter, QPointF place) const;

 private:
  MovingLayersPicture(std::vector<StackLayer> drawn, StackCanvas canvas, StackPicture picture)
      : drawn_(std::move(drawn)), canvas_(canvas), picture_(std::move(picture)) {}
  // How far, in device pixels, the layers `now` lie from where they were
  // drawn, when they all moved alike by whole pixels and changed no other way.
  std::optional<QPoint> shiftTo(std::span<const StackLayer> now) const;

  std::vector<StackLayer> drawn_;
  StackCanvas canvas_;
  StackPicture picture_;
};

}  // namespace pictova
