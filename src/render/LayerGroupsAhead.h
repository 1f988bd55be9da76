#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "render/DrawingContext.h"
#include "render/IconRenderer.h"

namespace pictova {

// Draws the groups of the layers a render composites next on other threads
// while the render composites those before. Drawing a layer's group (its
// content and effects) is most of what the layer costs, and depends on the
// layer alone; compositing the groups stays on the render's context, in
// order, so the pixels are those of a drawing on one thread.
//
// Each thread draws on a context of its own made from the render's as it is
// when this starts (DrawingContext(cr, model)), so the steps must be drawn at
// the render's top level, as drawProject draws its layers. A bounded number
// of drawn groups wait to be taken.
class LayerGroupsAhead {
 public:
  using Draw = std::function<std::optional<IconRenderer::StepGroup>(DrawingContext&)>;

  // draws[i] draws step i's group; an empty one, or one that gives nothing,
  // leaves the step to the render.
  LayerGroupsAhead(const DrawingContext& render, std::vector<Draw> draws, int threads);
  // Threads drawing a group finish it; nothing more is drawn.
  ~LayerGroupsAhead();
  LayerGroupsAhead(const LayerGroupsAhead&) = delete;
  LayerGroupsAhead& operator=(const LayerGroupsAhead&) = delete;

  // Step i's group once drawn, taken in increasing i; nothing when the
  // render draws it itself (its draw was empty, or drawing it failed here).
  // What was drawn for the steps before i is let go.
  std::optional<IconRenderer::StepGroup> take(std::size_t i);
  // The render went past step i without its group, as a redraw does where
  // it needs none: what was drawn for it and the steps before is let go.
  void pass(std::size_t i);

 private:
  struct Helper;
  enum class Slot { left, waiting, drawing, drawn, failed };

  void drawSteps(DrawingContext& context);
  // The next step to draw, or nothing once stopped or past the last.
  std::optional<std::size_t> claim();
  // Lets go of the groups drawn for the steps before `end` (into
  // `released`, to be freed outside the lock); under the lock.
  void passBefore(std::size_t end, std::vector<IconRenderer::StepGroup>& released);

  const std::vector<Draw> draws_;
  // The most groups being drawn or waiting to be taken at once. Steps whose
  // draw finds nothing to draw do not count: within a region, where a few
  // layers far apart need their groups, the threads look as far ahead as
  // those few allow.
  const std::size_t window_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::vector<std::optional<IconRenderer::StepGroup>> groups_;
  std::size_t next_ = 0;   // the next step to claim
  std::size_t taken_ = 0;  // the render is done with the steps before it
  std::size_t held_ = 0;   // groups being drawn, or drawn and not taken
  bool stopped_ = false;
  std::vector<std::unique_ptr<Helper>> helpers_;
  // The shared threads' tasks of this drawing that are running.
  struct Running {
    std::mutex lock;
    std::condition_variable done;
    bool stopped = false;
    int count = 0;
  };
  std::shared_ptr<Running> running_ = std::make_shared<Running>();
};

}  // namespace pictova
