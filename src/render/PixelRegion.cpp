/*
 * Holds a set of pixels as a Cairo region that copies share and that is not altered once wrapped:
 * an operation edits a fresh region and wraps that. Comparing two bitmaps gives runs of differing
 * tiles, which become boxes and then a region. The region's boxes in turn drive the copying of
 * pixels out of a bitmap in keep and back onto one in putBack, both cut to the bitmap by
 * forEachRow.
 */
#include "render/PixelRegion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "render/DifferingTiles.h"

namespace pictova {

namespace {

constexpr std::size_t bytesPerPixel = 4;

// The rows of `box` within a bitmap of `width` x `height`: calls
// copy(y, x, bytes) for each row, from its pixel x on.
template <typename Copy>
void forEachRow(PixelRegion::Box box, int width, int height, Copy copy) {
  // A box at x = -3, 10 wide, in a bitmap 100 wide runs from 0 to 7: 28 bytes a row.
  const int left = std::max(box.x, 0), right = std::min(box.x + box.width, width);
  const int top = std::max(box.y, 0), bottom = std::min(box.y + box.height, height);
  // A negative width would turn into a huge size_t. A box wholly above or below needs no such
  // test, as the loop then does not run.
  if (right <= left) return;
  for (int y = top; y < bottom; ++y) copy(y, left, std::size_t(right - left) * bytesPerPixel);
}

}  // namespace

// Takes over the caller's reference: the region is destroyed with the last PixelRegion sharing it.
PixelRegion::PixelRegion(cairo_region_t* region) : region_(region, cairo_region_destroy) {}

PixelRegion::PixelRegion() : PixelRegion(cairo_region_create()) {}

PixelRegion::PixelRegion(const Box& box) : PixelRegion(cairo_region_create_rectangle(&box)) {}

namespace {

// The region of `boxes`. Pixman keeps room for every box it was given after
// joining them: a layer's ink, made of one box per tile, kept the room of
// thousands where a few dozen remain. A copy holds only those.
cairo_region_t* regionOf(const std::vector<PixelRegion::Box>& boxes) {
  cairo_region_t* joined = cairo_region_create_rectangles(boxes.data(), int(boxes.size()));
  // Copying pays only when fewer than half of the boxes remain: 1000 boxes joined into 600 are
  // returned as they are, into 400 they are copied.
  if (std::size_t(cairo_region_num_rectangles(joined)) * 2 >= boxes.size()) return joined;
  cairo_region_t* compact = cairo_region_copy(joined);
  cairo_region_destroy(joined);
  return compact;
}

}  // namespace

PixelRegion::PixelRegion(const std::vector<Box>& boxes) : PixelRegion(regionOf(boxes)) {}

int PixelRegion::tileFor(int width) { return width < 512 ? 4 : 16; }

PixelRegion PixelRegion::differing(const RenderedImage& a, const RenderedImage& b, int tile) {
  const int width = a.width(), height = a.height();
  // Bitmaps that differ in stride count as differing everywhere too, even if their pixels match.
  // The one box covers both: 100 x 50 and 80 x 60 give 100 x 60.
  if (b.width() != width || b.height() != height || a.format() != b.format() ||
      a.stride() != b.stride())
    return PixelRegion(Box{0, 0, std::max(width, b.width()), std::max(height, b.height())});
  const DifferingTiles differing =
      DifferingTiles::of(a.data(), a.stride(), b.data(), b.stride(), width, height, tile);
  // Runs of differing tiles along a row of tiles, each one box.
  std::vector<Box> boxes;
  differing.forEachRun([&](int row, int first, int end) {
    // The last tiles are cut at the bitmap's edge: with tiles of 16 and a width of 100, a run from
    // tile 5 to end 7 starts at 80 and is 20 wide, not 32.
    const int top = row * tile, left = first * tile;
    boxes.push_back(
        {left, top, std::min(width, end * tile) - left, std::min(height, top + tile) - top});
  });
  return PixelRegion(boxes);
}

bool PixelRegion::isEmpty() const { return cairo_region_is_empty(region_.get()); }

bool PixelRegion::meets(const Box& box) const {
  return cairo_region_contains_rectangle(region_.get(), &box) != CAIRO_REGION_OVERLAP_OUT;
}

bool PixelRegion::contains(const Box& box) const {
  // A box only partly inside meets the region but is not contained in it.
  return cairo_region_contains_rectangle(region_.get(), &box) == CAIRO_REGION_OVERLAP_IN;
}

PixelRegion PixelRegion::changed(const std::function<void(cairo_region_t*)>& change) const {
  // `change` works on this copy, so other holders of region_ see nothing of it. It must not
  // destroy the copy, which the returned region takes over.
  cairo_region_t* region = cairo_region_copy(region_.get());
  change(region);
  return PixelRegion(region);
}

PixelRegion PixelRegion::united(const Box& box) const {
  return changed([&](cairo_region_t* r) { cairo_region_union_rectangle(r, &box); });
}

PixelRegion PixelRegion::without(const Box& box) const {
  return changed([&](cairo_region_t* r) { cairo_region_subtract_rectangle(r, &box); });
}

PixelRegion PixelRegion::without(const PixelRegion& other) const {
  return changed([&](cairo_region_t* r) { cairo_region_subtract(r, other.region_.get()); });
}

PixelRegion PixelRegion::within(const Box& box) const {
  return changed([&](cairo_region_t* r) { cairo_region_intersect_rectangle(r, &box); });
}

PixelRegion PixelRegion::intersected(const PixelRegion& other) const {
  return changed([&](cairo_region_t* r) { cairo_region_intersect(r, other.region_.get()); });
}

std::vector<PixelRegion::Box> PixelRegion::boxes() const {
  std::vector<Box> boxes(std::size_t(cairo_region_num_rectangles(region_.get())));
  for (std::size_t i = 0; i < boxes.size(); ++i)
    cairo_region_get_rectangle(region_.get(), int(i), &boxes[i]);
  return boxes;
}

std::int64_t PixelRegion::pixelCount() const {
  std::int64_t pixels = 0;
  // The boxes do not overlap, so no pixel counts twice. The product is taken in 64 bits: 50000 x
  // 50000 is past an int's range.
  for (const Box& box : boxes()) pixels += std::int64_t(box.width) * box.height;
  return pixels;
}

PixelRegion PixelRegion::outsideIn(const Box& box) const {
  // Starting from the box keeps the result inside it; an empty region gives back the whole box.
  cairo_region_t* outside = cairo_region_create_rectangle(&box);
  cairo_region_subtract(outside, region_.get());
  return PixelRegion(outside);
}

PixelRegion::KeptPixels PixelRegion::keep(const RenderedImage& from) const {
  KeptPixels kept;
  cairo_region_get_extents(region_.get(), &kept.extents_);
  const Box& extents = kept.extents_;
  // Room for the whole bounding box, gaps between the region's boxes included, so that a pixel's
  // place follows from its coordinates alone.
  kept.bytes_ = std::make_unique<PixelBufferPool::Lease>(std::size_t(extents.width) *
                                                         extents.height * bytesPerPixel);
  if (!kept.bytes_->data()) throw std::bad_alloc();
  const std::size_t rowBytes = std::size_t(extents.width) * bytesPerPixel;
  for (const Box& box : boxes())
    forEachRow(box, from.width(), from.height(), [&](int y, int x, std::size_t bytes) {
      // With extents at (10, 20) and 30 wide, a row takes 120 bytes and pixel (12, 21) lands at
      // byte 120 + 8 = 128.
      std::memcpy(kept.bytes_->data() + std::size_t(y - extents.y) * rowBytes +
                      std::size_t(x - extents.x) * bytesPerPixel,
                  from.data() + std::size_t(y) * from.stride() + x * bytesPerPixel, bytes);
    });
  return kept;
}

void PixelRegion::KeptPixels::putBack(cairo_surface_t* to, const PixelRegion& part) const {
  // Cairo must finish pending drawing before the pixels are written directly, and be told of the
  // change afterwards by mark_dirty.
  cairo_surface_flush(to);
  unsigned char* pixels = cairo_image_surface_get_data(to);
  const int stride = cairo_image_surface_get_stride(to);
  const std::size_t rowBytes = std::size_t(extents_.width) * bytesPerPixel;
  for (const Box& box : part.boxes())
    forEachRow(box, cairo_image_surface_get_width(to), cairo_image_surface_get_height(to),
               [&](int y, int x, std::size_t bytes) {
                 // `part` has to lie within the kept extents, since the offsets into the buffer
                 // are taken from their corner and are not checked here.
                 std::memcpy(pixels + std::size_t(y) * stride + x * bytesPerPixel,
                             bytes_->data() + std::size_t(y - extents_.y) * rowBytes +
                                 std::size_t(x - extents_.x) * bytesPerPixel,
                             bytes);
               });
  cairo_surface_mark_dirty(to);
}

}  // namespace pictova
