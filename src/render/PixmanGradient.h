#pragma once

#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "model/RGBAColor.h"
#include "render/Rect.h"

// What the fast gradient fills (ConcentricFade.cpp, TwoStopLinearGradient.cpp)
// share to give the very pixels Cairo 1.16 and pixman 0.42 give for a
// two-stop padded gradient: Cairo's conversion of the pattern for pixman,
// pixman's gradient walker, and the compositing of the computed rows. The
// operations and their order are the libraries': the source is built without
// floating-point contraction.
namespace pictova::pixmanGradient {

// Cairo's largest coordinate for pixman gradients; larger ones it rescales.
constexpr double gradientRange = 16383;

// Cairo's double to 16.16: rounded to nearest, ties to even.
std::int32_t fixed16(double d);

// A colour stop as Cairo hands it to pixman: 16 bits a channel, not
// premultiplied.
struct StopColor {
  std::uint16_t red, green, blue, alpha;
  static StopColor of(const RGBAColor& color);
  bool operator==(const StopColor&) const = default;
};

// Cairo 1.16 treats a stop as clear below this alpha and skips drawing it.
constexpr bool isClear(const StopColor& stop) { return stop.alpha <= 0x00ff; }

// pixman's gradient walker for two stops at 0 and 1, padded: the
// premultiplied 8-bit pixel at position x (16.16).
std::uint32_t walkerPixel(std::int64_t x, const StopColor& first, const StopColor& last);

// A fill these functions can redo: the target is an image that the rect
// covers exactly, with no clip cutting into it, under a plain scale, and
// Cairo and pixman are the versions whose arithmetic is repeated here.
struct WholeImageFill {
  int width, height;
  // Device to user space, as Cairo gives it to the pattern.
  cairo_matrix_t patternMatrix;
};
std::optional<WholeImageFill> wholeImageFill(cairo_t* cr, const Rect& rect);

// pixman's view of a gradient drawn over the whole image: the transform Cairo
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

// Composites the premultiplied rows `fillRow` writes over the whole image,
// a few at a time, as Cairo composited the gradient. Rows known to be
// `opaque` cover the image whatever it held, so they are written in place.
void compositeRows(cairo_t* cr, const WholeImageFill& fill, bool opaque,
                   const std::function<void(int row, std::uint32_t* pixels)>& fillRow);

}  // namespace pictova::pixmanGradient
