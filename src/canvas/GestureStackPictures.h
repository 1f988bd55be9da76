#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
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
// Drawing them takes a tenth of a second at a thousand layers, so they are
// drawn ahead, on a thread of their own, while a selection waits to be
// dragged, and kept after a gesture for the next one.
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

  GestureStackPictures() = default;
  GestureStackPictures(const GestureStackPictures&) = delete;
  GestureStackPictures& operator=(const GestureStackPictures&) = delete;
  ~GestureStackPictures();

  // Draws the layers' artwork with the painter in the widget's points;
  // false, having drawn nothing, when the pictures cannot stand for them.
  // Pictures being drawn ahead for these layers are waited for.
  bool paint(QPainter& painter, const std::vector<Layer>& layers, const Canvas& canvas);
  // Starts drawing, off the calling thread, the pictures a gesture of the
  // layers marked moving would paint; forgets the pictures when there are
  // none to draw or they cannot stand for the layers.
  void prepare(const std::vector<Layer>& layers, const Canvas& canvas);
  // Forgets the pictures, and abandons any being drawn.
  void clear();

  // Whether pictures are kept, for tests.
  bool holdsPictures() const { return drawnFor_.has_value(); }
  // How many times pictures were drawn, ahead or for a frame; for tests.
  int drawings() const { return drawings_; }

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
  struct Pictures {
    Picture beneath, above;
  };
  // A drawing ahead, shared with the thread that draws it.
  struct Preparation {
    Stills stills;
    std::atomic<bool> abandoned = false;
    std::promise<Pictures> drawn;
  };

  // The still layers, when the pictures can stand for them.
  static std::optional<Stills> stillsOf(const std::vector<Layer>& layers, const Canvas& canvas);
  static Pictures draw(const Stills& stills, const std::atomic<bool>* abandoned);
  static Picture draw(std::span<const Layer> layers, const Canvas& canvas,
                      const std::atomic<bool>* abandoned);
  static void paintPicture(QPainter& painter, const Picture& picture);
  void abandonPreparation();

  std::optional<Stills> drawnFor_;
  Pictures pictures_;
  std::shared_ptr<Preparation> preparing_;
  std::future<Pictures> prepared_;
  int drawings_ = 0;
};

}  // namespace pictova
