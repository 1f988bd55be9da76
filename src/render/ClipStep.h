#pragma once

#include <cairo.h>

#include <variant>

#include "render/Path.h"
#include "render/Rect.h"

namespace pictova {

// Adds path to cr's current path, in cr's user space, after clearing it.
void appendPath(cairo_t* cr, const Path& path);

// One clip as it was set: the transform current then and the shape, so that
// the same clip can be set again on another context.
struct ClipStep {
  cairo_matrix_t matrix;
  // A path, or a rectangle as cairo_rectangle adds it (its edges are
  // computed from the corner and the size, not from four corners).
  std::variant<Path, Rect> shape;

  // Clips cr to the shape under the step's transform; leaves cr's transform
  // as the step's.
  void applyTo(cairo_t* cr) const;
};

}  // namespace pictova
