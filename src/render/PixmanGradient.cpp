/*
 * Computes the pixels of a two-stop gradient and puts rows of pixels onto a Cairo target. Colours
 * become 16-bit stops, from which walkerPixel works out one pixel at a time. compositeRows does
 * not know how its rows are made: it asks the caller's fillRow for them, either straight into the
 * target's memory or into a strip that Cairo then composites.
 */
#include "render/PixmanGradient.h"

#include <algorithm>
#include <vector>

namespace pictova::pixmanGradient {

using pixmanPlacement::WholeImageFill;

namespace {

std::uint16_t colorShort(double component) {
  // Clamped first, then rounded to nearest: 0.5 gives 32768, and 1.0 stays at 65535.
  return std::uint16_t(std::clamp(component, 0.0, 1.0) * 65535.0 + 0.5);
}

}  // namespace

StopColor StopColor::of(const RGBAColor& color) {
  return {colorShort(color.red), colorShort(color.green), colorShort(color.blue),
          colorShort(color.alpha)};
}

std::uint32_t walkerPixel(std::int64_t x, const StopColor& first, const StopColor& last) {
  // Before the first stop and from the last on, pixman pads with a stop at
  // the far end of its range, whose colour is the nearer stop's.
  const bool before = x < 0, beyond = x >= pixman_fixed_1;
  const StopColor& left = beyond ? last : first;
  const StopColor& right = before ? first : last;
  // Dividing by 257 takes 16 bits to the 0 to 255 range: 65535 becomes 255.
  const float la = left.alpha * (1.0f / 257.0f), lr = left.red * (1.0f / 257.0f),
              lg = left.green * (1.0f / 257.0f), lb = left.blue * (1.0f / 257.0f);
  const float ra = right.alpha * (1.0f / 257.0f), rr = right.red * (1.0f / 257.0f),
              rg = right.green * (1.0f / 257.0f), rb = right.blue * (1.0f / 257.0f);
  float as = 0, ab, rs = 0, rbase, gs = 0, gbase, bs = 0, bbase;
  if (before || beyond) {
    // Both sides hold the same stop here, so half their sum over 255 is its value from 0 to 1. The
    // slopes stay 0, which makes the position irrelevant.
    ab = (la + ra) / 510.0f;
    rbase = (lr + rr) / 510.0f;
    gbase = (lg + rg) / 510.0f;
    bbase = (lb + rb) / 510.0f;
  } else {
    const float lx = 0 * (1.0f / 65536.0f), rx = pixman_fixed_1 * (1.0f / 65536.0f);
    const float wRec = 1.0f / (rx - lx);
    ab = (la * rx - ra * lx) * wRec * (1.0f / 255.0f);
    rbase = (lr * rx - rr * lx) * wRec * (1.0f / 255.0f);
    gbase = (lg * rx - rg * lx) * wRec * (1.0f / 255.0f);
    bbase = (lb * rx - rb * lx) * wRec * (1.0f / 255.0f);
    as = (ra - la) * wRec * (1.0f / 255.0f);
    rs = (rr - lr) * wRec * (1.0f / 255.0f);
    gs = (rg - lg) * wRec * (1.0f / 255.0f);
    bs = (rb - lb) * wRec * (1.0f / 255.0f);
  }
  const float y = float(x) * (1.0f / 65536.0f);
  // Alpha is scaled to 255 and the colours are multiplied by it, so they come out premultiplied.
  // Halfway between clear white and opaque white, all four are near 127.5.
  const float a = 255.f * (as * y + ab);
  const float r = a * (rs * y + rbase);
  const float g = a * (gs * y + gbase);
  const float b = a * (bs * y + bbase);
  return ((std::uint32_t(a + .5f) << 24) & 0xff000000) |
         ((std::uint32_t(r + .5f) << 16) & 0x00ff0000) |
         ((std::uint32_t(g + .5f) << 8) & 0x0000ff00) | (std::uint32_t(b + .5f) & 0x000000ff);
}

void compositeRows(cairo_t* cr, const WholeImageFill& fill, bool opaque,
                   const std::function<void(int row, std::uint32_t* pixels)>& fillRow) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  cairo_surface_flush(target);
  // Writing in place bypasses the context's clip, matrix and operator, so `fill` must span the
  // whole target. Without image data the strips below serve instead.
  if (unsigned char* data = cairo_image_surface_get_data(target); opaque && data) {
    const int targetStride = cairo_image_surface_get_stride(target);
    for (int row = 0; row < fill.height; ++row)
      fillRow(row, reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(row) * targetStride));
    cairo_surface_mark_dirty(target);
    return;
  }
  // A few rows at a time, each strip composited by Cairo as the gradient
  // was: a bitmap of the whole fill would cost more in fresh pages than the
  // fill itself.
  constexpr int stripRows = 32;
  const int width = fill.width, height = fill.height;
  // Kept between calls on a thread to reuse its memory; fillRow must therefore not call
  // compositeRows itself.
  thread_local std::vector<std::uint32_t> strip;
  strip.resize(std::size_t(width) * stripRows);
  const int stride = width * 4;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  for (int top = 0; top < height; top += stripRows) {
    // A height of 70 makes strips of 32, 32 and 6 rows.
    const int rows = std::min(stripRows, height - top);
    for (int row = 0; row < rows; ++row)
      fillRow(top + row, strip.data() + std::size_t(row) * width);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(strip.data()), CAIRO_FORMAT_ARGB32, width, rows, stride);
    // Undoes the strip's clip after painting; otherwise the next strip would be clipped to
    // nothing.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, top, width, rows);
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface, 0, top);
    cairo_paint(cr);
    cairo_restore(cr);
    // Detaches the surface from the strip's memory before the next round overwrites it.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  cairo_restore(cr);
}

}  // namespace pictova::pixmanGradient
