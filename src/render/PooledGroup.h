#pragma once

#include <cairo.h>

#include <span>

#include "render/ClipStep.h"

namespace pictova {

// A transparency group as cairo_push_group makes it, but with its bitmap from
// PixelBufferPool: during an export, a layer's group then takes its pixels
// from the export's arena rather than the heap, where groups of every size,
// freed in any order, left the heap holding far more than it used.
//
// Like Cairo's, the group is as large as the parent's target cut down to the
// clip, in whole pixels, and sits where it covers the target; it starts clear
// and has the parent's transform and clip. Its context is a context of its
// own, though: the clip is set again from the steps that made it, and
// cairo_get_target on it gives the group, where Cairo's gives the parent's
// target.
class PooledGroup {
 public:
  // Begins a group over parent's target, clipped by `clips` (the steps that
  // made parent's clip, in order).
  PooledGroup(cairo_t* parent, std::span<const ClipStep> clips);
  ~PooledGroup();
  PooledGroup(const PooledGroup&) = delete;
  PooledGroup& operator=(const PooledGroup&) = delete;

  // Where the group is drawn.
  cairo_t* context() const { return cr_; }
  cairo_t* parent() const { return parent_; }

  // Ends the drawing: the group as a source for the parent, as
  // cairo_pop_group gives it (the caller owns the pattern).
  cairo_pattern_t* end();

 private:
  cairo_t* parent_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace pictova
