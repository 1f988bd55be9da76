#pragma once

#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <functional>

#include "model/RGBAColor.h"
#include "render/PixmanPlacement.h"

// What the fast gradient fills (ConcentricFade.cpp, TwoStopLinearGradient.cpp)
// share to give the very pixels Cairo 1.16 and pixman 0.42 give for a
// two-stop padded gradient: pixman's gradient walker and the compositing of
// the computed rows (the fill's placement is in PixmanPlacement.h). The
// operations and their order are the libraries': the source is built without
// floating-point contraction.
namespace pictova::pixmanGradient {

// Cairo's largest coordinate for pixman gradients; larger ones it rescales.
constexpr double gradientRange = 16383;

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

// Composites the premultiplied rows `fillRow` writes over the whole image,
// a few at a time, as Cairo composited the gradient. Rows known to be
// `opaque` cover the image whatever it held, so they are written in place.
void compositeRows(cairo_t* cr, const pixmanPlacement::WholeImageFill& fill, bool opaque,
                   const std::function<void(int row, std::uint32_t* pixels)>& fillRow);

}  // namespace pictova::pixmanGradient
