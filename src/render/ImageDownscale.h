#pragma once

#include <cairo.h>

// RenderedImage::resized paints a bitmap under a downscale with Cairo's GOOD
// filter and PAD extend onto a fresh target, and Cairo hands that to pixman's
// generic separable convolution, which does its per-pixel work through
// function pointers. This computes the very same pixels directly: Cairo
// 1.16's box filter tables and pixman 0.42's convolution, tap for tap and
// rounding for rounding (ImageDownscale.cpp).
namespace pictova::imageDownscale {

// Paints `source` (an ARGB32 or RGB24 image) over the whole of cr's cleared
// target under cr's scale, as
//   cairo_set_source_surface(cr, source, 0, 0);
//   cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
//   cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
//   cairo_paint(cr);
// would. False, with nothing drawn, where the case is left to Cairo: other
// library versions, no downscale, factors Cairo samples bilinearly (below
// 4/3 or exactly 2 along both axes), a clip, a transformed target.
bool paintDownscaled(cairo_t* cr, cairo_surface_t* source);

}  // namespace pictova::imageDownscale
