#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "canvas/PictureBuffers.h"
#include "canvas/StackPicture.h"

namespace pictova {

// The canvas's stack cut into runs of consecutive layers, each drawn into a
// picture that is kept across gestures: the still layers beneath and above a
// gesture are then drawn from the runs they cover whole and the few layers
// left over, rather than layer by layer. A run is drawn again, ahead of the
// gestures, once one of its layers looks different; once every run is kept,
// they are drawn together into one picture of the whole stack for the still
// canvas, by way of pictures of the first runsPerPrefix runs, twice as many,
// and so on (prefixes): the still layers beneath a gesture are then drawn
// from the largest prefix they cover and the few runs past it. Shared with
// the threads that draw ahead.
class StillLayerRuns {
 public:
  // How many layers a run of a stack of this many holds: at most 32 runs,
  // so that their pictures stay within as many canvases.
  static std::size_t runLength(std::size_t layerCount);

  // The layers starting at `first` in a stack of `layerCount` as pieces to
  // draw: the largest prefix kept that they cover whole, the runs kept past
  // it that they cover whole, and their other layers. The pictures are added
  // to `runPictures`, which the pieces point into; `runsCovered`, when
  // given, gets how many runs they stand for.
  std::vector<StackPicture::Piece> piecesOf(std::span<const StackLayer> layers, std::size_t first,
                                            std::size_t layerCount, const StackCanvas& canvas,
                                            std::vector<StackPicture>& runPictures,
                                            int* runsCovered = nullptr);
  // Those pieces drawn into one picture, adding the runs they stand for to
  // `runsUsed`.
  StackPicture pictureOf(std::span<const StackLayer> layers, std::size_t first,
                         std::size_t layerCount, const StackCanvas& canvas,
                         const std::atomic<bool>* abandoned, int& runsUsed);
  // Has the picture kept of every run whose layers blend normally, and,
  // once every run is kept, the prefixes and one picture of them all.
  void drawAll(std::span<const StackLayer> stack, const StackCanvas& canvas,
               const std::atomic<bool>* abandoned);
  // The picture of the whole stack, when every run of it is kept and the
  // picture was drawn from them as they are: a still canvas then blends one
  // picture rather than every run's.
  std::optional<StackPicture> whole(std::span<const StackLayer> stack, const StackCanvas& canvas);
  // Where the pictures drawn here take their memory.
  PictureBuffers& buffers() const { return *buffers_; }
  // How many run pictures were drawn; for tests.
  int drawings() const { return drawings_; }
  // How many prefixes are kept; for tests.
  std::size_t prefixesKept() const;

 private:
  struct Run {
    std::vector<StackLayer> layers;
    StackPicture picture;
    std::uint64_t drawnAt = 0;  // runsChanged_ once it was drawn
  };
  static constexpr std::size_t runsPerPrefix = 8;
  // The first `runs` runs as they were at `drawnAt`.
  struct Prefix {
    std::size_t runs = 0;
    std::uint64_t drawnAt = 0;
    StackPicture picture;
  };

  // How many runs a stack of this many layers is cut into, and run `index`
  // of the stack (the last may be shorter).
  static std::size_t runCount(std::size_t layerCount);
  static std::span<const StackLayer> runOf(std::span<const StackLayer> stack, std::size_t index);
  // The picture of run `index`, whose layers are `run`, when it is kept.
  std::optional<StackPicture> kept(std::span<const StackLayer> run, std::size_t index,
                                   const StackCanvas& canvas);
  // The kept picture of the run, if any; under the lock.
  const StackPicture* find(std::span<const StackLayer> run, std::size_t index,
                           const StackCanvas& canvas) const;
  // Whether the picture of every run of the stack is kept; under the lock.
  bool keepsEveryRun(std::span<const StackLayer> stack, const StackCanvas& canvas) const;
  // The largest prefix kept whose runs, of `length` layers, the layers from
  // the stack's bottom cover whole; under the lock.
  const Prefix* keptPrefix(std::span<const StackLayer> layers, std::size_t length,
                           const StackCanvas& canvas) const;
  // Draws the prefixes and the whole stack's picture from the runs, when
  // they are all kept.
  void drawWhole(std::span<const StackLayer> stack, const StackCanvas& canvas,
                 const std::atomic<bool>* abandoned);

  // Where every picture drawn here takes its memory.
  const std::shared_ptr<PictureBuffers> buffers_ = std::make_shared<PictureBuffers>();
  mutable std::mutex lock_;
  StackCanvas canvas_;
  std::vector<Run> runs_;              // by index; stale ones until drawn again
  std::uint64_t runsChanged_ = 0;      // times a run was drawn
  std::vector<Prefix> prefixes_;       // by size, smallest first
  std::optional<StackPicture> whole_;  // of the runs as they are; none once one changes
  std::atomic<int> drawings_ = 0;
};

}  // namespace pictova
