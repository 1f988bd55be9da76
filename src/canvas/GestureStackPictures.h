#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "canvas/LayerArtworkPlacement.h"
#include "model/Uuid.h"

class QPainter;

namespace pictova {

// The layers a gesture leaves alone, drawn once into two pictures: the stack
// beneath the lowest moving layer and the stack above the highest. Each frame
// of the gesture then draws the picture beneath, the layers from the lowest
// moving one to the highest one by one, and the picture above, instead of
// every layer. A still layer that looks different from when the pictures
// were drawn (its preview arrived, a copy joined the stack, the canvas
// changed size) has them drawn again.
//
// The pictures are blended as wholes, which matches drawing their layers one
// by one up to the rounding of the blending, and only while every still layer
// blends normally and the screen's pixels are whole multiples of points;
// otherwise paint() leaves the drawing to its caller.
class GestureStackPictures {
 public:
  // One shown layer, bottom first.
  struct Layer {
    Uuid id;
    std::optional<LayerArtworkPlacement> artwork;  // none: draws nothing
    bool moving = false;                           // the gesture may change it

    bool operator==(const Layer&) const = default;
  };

  // The widget the layers are drawn on.
  struct Canvas {
    QSize size;             // in points
    double pixelRatio = 1;  // device pixels per point
    QPoint artboardOrigin;  // where the artboard's points start

    bool operator==(const Canvas&) const = default;
  };

  // Draws the layers' artwork with the painter in the widget's points;
  // false, having drawn nothing, when the pictures cannot stand for them.
  bool paint(QPainter& painter, const std::vector<Layer>& layers, const Canvas& canvas);
  // Forgets the pictures: the gesture ended.
  void clear();

  // Whether pictures are kept, for tests.
  bool holdsPictures() const { return drawnFor_.has_value(); }

 private:
  struct Picture {
    QPoint origin;  // in the widget's points
    QImage image;
  };
  struct Stills {
    Canvas canvas;
    std::vector<Layer> beneath, above;

    bool operator==(const Stills&) const = default;
  };

  static Picture draw(std::span<const Layer> layers, const Canvas& canvas);
  static void paintPicture(QPainter& painter, const Picture& picture);

  std::optional<Stills> drawnFor_;
  Picture beneath_, above_;
};

}  // namespace pictova
