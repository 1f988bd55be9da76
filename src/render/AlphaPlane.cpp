#include "render/AlphaPlane.h"

#include <algorithm>
#include <cstring>

#include "render/GaussianBlur.h"

namespace pictova {

namespace {

const std::uint32_t* surfaceRow(cairo_surface_t* surface, int y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) *
                                                           cairo_image_surface_get_stride(surface));
}

}  // namespace

AlphaPlane::Box AlphaPlane::Box::grownBy(int amount) const {
  return {x - amount, y - amount, width + 2 * amount, height + 2 * amount};
}

AlphaPlane::Box AlphaPlane::Box::intersected(const Box& other) const {
  const int left = std::max(x, other.x), top = std::max(y, other.y);
  const int right = std::min(x + width, other.x + other.width);
  const int bottom = std::min(y + height, other.y + other.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

AlphaPlane::Box AlphaPlane::bounds(cairo_surface_t* surface) {
  return {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

AlphaPlane AlphaPlane::coverage(cairo_surface_t* surface) {
  const Box all = bounds(surface);
  int left = all.width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < all.height; ++y) {
    const std::uint32_t* row = surfaceRow(surface, y);
    int first = -1, last = -1;
    for (int x = 0; x < all.width; ++x) {
      if (row[x] >> 24) {
        first = x;
        break;
      }
    }
    if (first < 0) continue;
    for (int x = all.width - 1; x >= first; --x) {
      if (row[x] >> 24) {
        last = x;
        break;
      }
    }
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  AlphaPlane plane;
  if (top < 0) return plane;
  plane.box = {left, top, right - left + 1, bottom - top + 1};
  plane.values.resize(std::size_t(plane.box.width) * plane.box.height);
  for (int y = 0; y < plane.box.height; ++y) {
    const std::uint32_t* row = surfaceRow(surface, top + y) + left;
    std::uint8_t* out = plane.values.data() + std::size_t(y) * plane.box.width;
    for (int x = 0; x < plane.box.width; ++x) out[x] = std::uint8_t(row[x] >> 24);
  }
  return plane;
}

AlphaPlane AlphaPlane::shadow(int dx, int dy, double sigma, const Box& limit) const {
  AlphaPlane cast;
  cast.box = box.movedBy(dx, dy).grownBy(GaussianBlur::reach(sigma)).intersected(limit);
  if (cast.box.isEmpty() || box.isEmpty()) return cast;
  cast.values.assign(std::size_t(cast.box.width) * cast.box.height, 0);
  // Copy the moved plane in, row by row where it overlaps.
  const Box moved = box.movedBy(dx, dy).intersected(cast.box);
  for (int y = moved.y; y < moved.y + moved.height; ++y) {
    const std::uint8_t* from =
        values.data() + std::size_t(y - dy - box.y) * box.width + (moved.x - dx - box.x);
    std::uint8_t* to =
        cast.values.data() + std::size_t(y - cast.box.y) * cast.box.width + (moved.x - cast.box.x);
    std::memcpy(to, from, moved.width);
  }
  GaussianBlur::apply({cast.values.data(), cast.box.width, cast.box.height, cast.box.width, 1},
                      sigma);
  return cast;
}

void AlphaPlane::drawUnder(cairo_surface_t* surface, const RGBAColor& color) const {
  const Box area = box.intersected(bounds(surface));
  if (area.isEmpty()) return;
  // The premultiplied colour; coverage 255 gives it in full.
  const RGBAColor c = color.clampedToUnit();
  const float unit = 1.0f / 255;
  const float alpha = float(c.alpha);
  const float r = float(c.red) * alpha, g = float(c.green) * alpha, b = float(c.blue) * alpha;
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = area.y; y < area.y + area.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    const std::uint8_t* coverage =
        values.data() + std::size_t(y - box.y) * box.width + (area.x - box.x);
    for (int i = 0; i < area.width; ++i) {
      const std::uint32_t word = row[area.x + i];
      // What the destination lets through, times the shadow's coverage:
      // nothing to do under opaque pixels or outside the shadow.
      const std::uint32_t through = (255 - (word >> 24)) * coverage[i];
      if (through == 0) continue;
      const float k = float(through) * unit;
      auto channel = [&](int shift, float source) {
        return std::uint32_t(std::min(255.0f, float((word >> shift) & 0xFF) + source * k + 0.5f))
               << shift;
      };
      row[area.x + i] = channel(24, alpha) | channel(16, r) | channel(8, g) | channel(0, b);
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace pictova
