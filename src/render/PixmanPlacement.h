#pragma once

#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <optional>

#include "render/Rect.h"

// Where a fill over a whole image stands in pixman's terms, as Cairo 1.16
// hands a pattern to pixman 0.42: what the fast fills that repeat the two
// libraries' arithmetic share. The operations and their order are Cairo's:
// the source is built without floating-point contraction.
namespace pictova::pixmanPlacement {

// Cairo's double to 16.16: rounded to nearest, ties to even.
std::int32_t fixed16(double d);

// A fill the fast paths can redo: the target is an image that the rect
// covers exactly, with no clip cutting into it, under a plain scale, and
// Cairo and pixman are the versions whose arithmetic is repeated here.
struct WholeImageFill {
  int width, height;
  // Device to user space, as Cairo gives it to the pattern.
  cairo_matrix_t patternMatrix;
};
std::optional<WholeImageFill> wholeImageFill(cairo_t* cr, const Rect& rect);
// The same for a paint over the whole target, wherever the pattern lies.
std::optional<WholeImageFill> wholeImagePaint(cairo_t* cr);

// pixman's view of a pattern drawn over the whole image: the transform Cairo
// makes of the pattern matrix, and the source position of the image's first
// pixel.
struct SourceSpace {
  pixman_transform_t transform;
  int x, y;
  // The pattern-space centre of the first pixel of `row`, as pixman works it
  // out; false where pixman's vector is not affine.
  bool rowStart(int row, pixman_vector_t& start) const;
};
std::optional<SourceSpace> sourceSpace(const WholeImageFill& fill);

}  // namespace pictova::pixmanPlacement
