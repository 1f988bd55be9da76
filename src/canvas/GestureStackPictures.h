#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "canvas/MovingLayersPicture.h"
#include "canvas/StackPicture.h"
#include "canvas/StillLayerRuns.h"

class QPainter;
class QRegion;

namespace pictova {

// The layers a gesture leaves alone, drawn once into two pictures: the stack
// beneath the lowest moving layer and the stack above the highest. Each frame
// of the gesture then draws the picture beneath, the layers from the lowest
// moving one to the highest one by one (or, moved alike, one picture of them:
// MovingLayersPicture), and the picture above, instead of every layer. A
// still layer that looks different from when the pictures were drawn (its
// preview arrived, a copy joined the stack, the canvas changed size) has
// them drawn again.
//
// Drawing them from every layer takes a tenth of a second at a thousand
// layers, so they are drawn from runs of layers kept across gestures
// (StillLayerRuns), which are drawn ahead, on a thread of their own, while
// the canvas is still, or by a still repaint that would otherwise paint many
// layers one by one; the pictures of the selection's gesture are drawn
// ahead too, and kept after a gesture for the next one.
//
// Pictures stand for their layers only while every still layer blends
// normally and the screen's pixels are whole multiples of points; otherwise
// paint() leaves the drawing to its caller.
class GestureStackPictures {
 public:
  using Layer = StackLayer;
  using Canvas = StackCanvas;

  GestureStackPictures() = default;
  GestureStackPictures(const GestureStackPictures&) = delete;
  GestureStackPictures& operator=(const GestureStackPictures&) = delete;
  ~GestureStackPictures();

  // Draws the layers' artwork into `region`, a rectangle at a time
  // (paintRectByRect), with the painter in the widget's points; false,
  // having drawn nothing, when the pictures cannot stand for them. Pictures
  // being drawn ahead for these layers are waited for.
  bool paint(QPainter& painter, const QRegion& region, const std::vector<Layer>& layers,
             const Canvas& canvas);
  // Starts drawing, off the calling thread, the runs of the layers and, when
  // some are marked moving, the pictures a gesture of them would paint;
  // forgets everything when the pictures cannot stand for the layers. At a
  // press (`forPress`) only the gesture's pictures are drawn: a drag may
  // begin at once, and its first frames need the cores.
  void prepare(const std::vector<Layer>& layers, const Canvas& canvas, bool forPress = false);
  // Draws the layers' artwork, none of them moving, as paint() does: one
  // picture of every run where the runs kept stand for all the layers; else
  // those that do, and the other layers one by one. Runs that would leave
  // many layers to be drawn one by one are drawn first.
  void paintStill(QPainter& painter, const QRegion& region, const std::vector<Layer>& layers,
                  const Canvas& canvas);
  // Forgets the pictures and runs, and abandons any being drawn.
  void clear();

  // Whether a gesture's pictures are kept, for tests.
  bool holdsPictures() const { return drawnFor_.has_value(); }
  // How many times a gesture's pictures were drawn, ahead or for a frame;
  // for tests.
  int drawings() const { return drawings_; }
  // The runs they are drawn from, and how many of them the pictures kept
  // were drawn from; for tests.
  const StillLayerRuns& runs() const { return *runs_; }
  int runsInPictures() const { return pictures_.runsUsed; }
  // Whether the last frame drew the moving layers as one picture, and
  // whether the last still canvas drew one picture of every run; for tests.
  bool movedOnePicture() const { return movedOnePicture_; }
  bool paintedWholeStack() const { return paintedWholeStack_; }
  // Whether pictures or runs are being drawn ahead; for tests.
  bool drawingAhead() const { return preparing_ && !preparing_->finished; }

 private:
  struct Stills {
    Canvas canvas;
    std::vector<Layer> beneath, above;
    std::size_t layerCount = 0;  // of the whole stack

    bool operator==(const Stills&) const = default;
  };
  struct Pictures {
    StackPicture beneath, above;
    int runsUsed = 0;  // beneath and above
    std::optional<MovingLayersPicture> moving;
  };
  // A drawing ahead, shared with the thread that draws it.
  struct Preparation {
    Canvas canvas;
    std::vector<Layer> layers;     // whose runs it draws
    std::optional<Stills> stills;  // and whose pictures, when a gesture's
    bool drawsRuns = true;
    std::shared_ptr<StillLayerRuns> runs;
    std::atomic<bool> abandoned = false, finished = false;
    std::promise<Pictures> drawn;
  };

  // The still layers, when the pictures can stand for them.
  static std::optional<Stills> stillsOf(const std::vector<Layer>& layers, const Canvas& canvas);
  // The layers from the lowest moving one to the highest.
  static std::span<const Layer> movingOf(const std::vector<Layer>& layers, const Stills& stills);
  static Pictures draw(const Stills& stills, std::span<const Layer> moving, StillLayerRuns& runs,
                       const std::atomic<bool>* abandoned);
  void abandonPreparation();
  // Has the runs of the layers that are not kept drawn now: here, or by the
  // thread drawing them ahead for the same layers, which is waited for.
  void drawRuns(const std::vector<Layer>& layers, const Canvas& canvas);

  std::optional<Stills> drawnFor_;
  Pictures pictures_;
  std::shared_ptr<StillLayerRuns> runs_ = std::make_shared<StillLayerRuns>();
  std::shared_ptr<Preparation> preparing_;
  std::future<Pictures> prepared_;
  std::vector<std::future<void>> threadsEnded_;  // of the threads drawing ahead, still running
  int drawings_ = 0;
  bool movedOnePicture_ = false;
  bool paintedWholeStack_ = false;
};

}  // namespace pictova
