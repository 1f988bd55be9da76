#include "render/AlphaPlane.h"

#include <algorithm>
#include <cstring>

#include "render/GaussianBlur.h"
#include "render/LayerGroupThreads.h"

namespace pictova {

namespace {

const std::uint32_t* surfaceRow(cairo_surface_t* surface, int y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) *
                                                           cairo_image_surface_get_stride(surface));
}

// Whether any of the pixels [begin, end) has alpha; a loop the compiler
// turns into wide loads.
bool anyCovered(const std::uint32_t* row, int begin, int end) {
  std::uint32_t any = 0;
  for (int x = begin; x < end; ++x) any |= row[x];
  return (any >> 24) != 0;
}

constexpr int scanBlock = 32;
// Fewer pixels than this to a part cost more to hand over than to copy.
constexpr std::int64_t smallestPart = 128 * 1024;

// The first pixel of [begin, end) with alpha, else end: skipped block by
// block, the clear stretches around a layer's shape being the most of a group.
int firstCovered(const std::uint32_t* row, int begin, int end) {
  int x = begin;
  while (x + scanBlock <= end && !anyCovered(row, x, x + scanBlock)) x += scanBlock;
  for (; x < end; ++x)
    if (row[x] >> 24) return x;
  return end;
}

// The last pixel of [begin, end) with alpha, else begin - 1.
int lastCovered(const std::uint32_t* row, int begin, int end) {
  int x = end;
  while (x - scanBlock >= begin && !anyCovered(row, x - scanBlock, x)) x -= scanBlock;
  for (--x; x >= begin; --x)
    if (row[x] >> 24) return x;
  return begin - 1;
}

void alphaOf(const std::uint32_t* pixels, int count, std::uint8_t* out) {
  for (int x = 0; x < count; ++x) out[x] = std::uint8_t(pixels[x] >> 24);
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

AlphaPlane::Box AlphaPlane::coveredBox(cairo_surface_t* surface) {
  const Box all = bounds(surface);
  int left = all.width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < all.height; ++y) {
    const std::uint32_t* row = surfaceRow(surface, y);
    const int first = firstCovered(row, 0, all.width);
    if (first == all.width) continue;
    left = std::min(left, first);
    // Most rows reach as far right as one before: only what lies past it is
    // scanned for the last pixel.
    const int from = std::max(first, right + 1);
    right = std::max(right, lastCovered(row, from, all.width));
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

AlphaPlane AlphaPlane::over(cairo_surface_t* surface, const Box& box) {
  AlphaPlane plane;
  if (box.isEmpty()) return plane;
  plane.box = box;
  plane.values.resize(std::size_t(box.width) * box.height);
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  const int parts = threads.partsWorth(std::int64_t(box.width) * box.height, smallestPart);
  threads.shareRange(box.height, parts, [&](int, int from, int to) {
    for (int y = from; y < to; ++y)
      alphaOf(surfaceRow(surface, box.y + y) + box.x, box.width,
              plane.values.data() + std::size_t(y) * box.width);
  });
  return plane;
}

PixelHash AlphaPlane::hashOver(cairo_surface_t* surface, const Box& box) {
  PixelHash::Stream stream;
  std::uint8_t alpha[1024];
  for (int y = box.y; y < box.y + box.height; ++y) {
    const std::uint32_t* row = surfaceRow(surface, y) + box.x;
    for (int x = 0; x < box.width; x += int(sizeof alpha)) {
      const int count = std::min(box.width - x, int(sizeof alpha));
      alphaOf(row + x, count, alpha);
      stream.add({alpha, std::size_t(count)});
    }
  }
  return stream.digest();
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

}  // namespace pictova
