#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <atomic>
#include <optional>
#include <span>
#include <variant>

#include "canvas/LayerArtworkPlacement.h"
#include "model/Uuid.h"

namespace pictova {

class PictureBuffers;

// One shown layer of the canvas's stack, bottom first.
struct StackLayer {
  Uuid id;
  std::optional<LayerArtworkPlacement> artwork;  // none: draws nothing
  bool moving = false;                           // a gesture may change it

  bool operator==(const StackLayer&) const = default;
  bool blendsNormally() const {
    return !artwork || artwork->mode == QPainter::CompositionMode_SourceOver;
  }
};

// The widget a stack is drawn on.
struct StackCanvas {
  QSize size;             // in points
  double pixelRatio = 1;  // device pixels per point
  QPoint artboardOrigin;  // where the artboard's points start

  bool operator==(const StackCanvas&) const = default;

  // Pictures drawn for it lie on the screen's pixels: whole device pixels
  // per point.
  bool wholePixels() const;
};

// Layers drawn together into one picture of the widget, no larger than they
// reach. Blending it as a whole matches drawing its layers one by one up to
// the rounding of the blending, while they all blend normally.
struct StackPicture {
  QPoint origin;  // in the widget's points
  QImage image;   // at the canvas's pixel ratio
  bool cut = false;  // at the widget's edge, where its layers reach past it

  // What a picture is drawn from: an earlier picture, or a layer.
  using Piece = std::variant<const StackPicture*, const StackLayer*>;

  // Draws the pieces, bottom first, on every core, into memory from
  // `buffers`; stops, leaving the picture unfinished, once `abandoned` is
  // set.
  static StackPicture draw(std::span<const Piece> pieces, const StackCanvas& canvas,
                           PictureBuffers& buffers, const std::atomic<bool>* abandoned);
  // Draws the pieces, bottom first, with the painter in the artboard's
  // points; stops once `abandoned` is set.
  static void paint(QPainter& painter, std::span<const Piece> pieces, const StackCanvas& canvas,
                    const std::atomic<bool>* abandoned = nullptr);
  // In the widget's points.
  QRect rect() const;
  void paint(QPainter& painter) const;
};

}  // namespace pictova
