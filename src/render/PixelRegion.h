#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "render/PixelBufferPool.h"
#include "render/RenderedImage.h"

namespace pictova {

// Whole pixels of one bitmap, as boxes that do not overlap (a Cairo region):
// where an edit changed a canvas, so that what lies above the edited layer
// need only be drawn again there.
class PixelRegion {
 public:
  // x, y, width, height in the bitmap's pixels.
  using Box = cairo_rectangle_int_t;

  PixelRegion();
  explicit PixelRegion(const Box& box);
  explicit PixelRegion(const std::vector<Box>& boxes);

  // The side of the tiles that regions of a bitmap `width` pixels wide are
  // made of: an edit moves a layer's edges by a pixel or less, and the
  // layers above cover whole tiles of it, so a small bitmap's are smaller.
  static int tileFor(int width);
  // The tiles of tile x tile pixels in which two bitmaps differ; all of them
  // when their sizes or formats differ.
  static PixelRegion differing(const RenderedImage& a, const RenderedImage& b, int tile);

  bool isEmpty() const;
  bool meets(const Box& box) const;
  bool contains(const Box& box) const;
  // This region and `box`.
  PixelRegion united(const Box& box) const;
  // This region less `box`, or less `other`.
  PixelRegion without(const Box& box) const;
  PixelRegion without(const PixelRegion& other) const;
  // The part of this region inside `box`, or inside `other`.
  PixelRegion within(const Box& box) const;
  PixelRegion intersected(const PixelRegion& other) const;
  std::vector<Box> boxes() const;
  // How many pixels it holds.
  std::int64_t pixelCount() const;
  // The pixels of `box` outside this region.
  PixelRegion outsideIn(const Box& box) const;

  // A bitmap's pixels inside a region, kept apart to be put back.
  class KeptPixels {
   public:
    // Those in `part`, a part of the region they were kept from, onto the
    // bitmap they were taken from or one of its size and format.
    void putBack(cairo_surface_t* to, const PixelRegion& part) const;

   private:
    friend class PixelRegion;
    Box extents_{};
    // The extents' rows, 4 bytes a pixel; those outside the region undefined.
    std::unique_ptr<PixelBufferPool::Lease> bytes_;
  };
  KeptPixels keep(const RenderedImage& from) const;

 private:
  explicit PixelRegion(cairo_region_t* region);
  // A copy of this region with `change` made to it.
  PixelRegion changed(const std::function<void(cairo_region_t*)>& change) const;
  std::shared_ptr<cairo_region_t> region_;
};

}  // namespace pictova
