#pragma once

#include <cairo.h>

namespace pictova {

// cairo_paint_with_alpha(cr, alpha) with `source` as the source, split into
// bands of rows painted at once: the calling thread paints one, the
// composite-band threads the others. Each band is a context of its own on
// the target's rows, with cr's transform, operator and clip, and a view of
// its own of the source's pixels, so every pixel is blended by the same
// arithmetic from the same pixels as by one paint, and the bytes are the
// same. Compositing a render's layer groups one after another is the part
// of a render that only its own thread can do: this shares it out.
//
// False, having painted nothing, where that cannot be promised or would not
// gain: the clip is not a set of whole pixels, the target or the source is
// not an image, a group is open on cr, or the area is small.
bool paintInBands(cairo_t* cr, cairo_pattern_t* source, double alpha);

}  // namespace pictova
