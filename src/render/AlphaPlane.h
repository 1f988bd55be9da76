#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "render/PixelHash.h"

namespace pictova {

// An 8-bit coverage plane lying over a box of a bitmap's pixels (y down): the
// working form of shadows, which only need the alpha of what casts them.
struct AlphaPlane {
  struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    Box movedBy(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    Box grownBy(int amount) const;
    Box intersected(const Box& other) const;

    bool operator==(const Box&) const = default;
  };

  Box box;
  std::vector<std::uint8_t> values;  // box.width x box.height, row by row

  // The alpha of an ARGB32 image surface over the smallest box holding all of
  // its coverage; empty when it has none. The surface must be flushed.
  static AlphaPlane coverage(cairo_surface_t* surface) {
    return over(surface, coveredBox(surface));
  }
  // That box alone.
  static Box coveredBox(cairo_surface_t* surface);
  // The surface's alpha over `box`, which lies within it.
  static AlphaPlane over(cairo_surface_t* surface, const Box& box);
  // The hash of that plane's values, read from the surface without making
  // the plane: most shadows are cast again from pixels seen before, and
  // are found by it alone.
  static PixelHash hashOver(cairo_surface_t* surface, const Box& box);
  // The whole surface as a box.
  static Box bounds(cairo_surface_t* surface);

  // The shadow this plane casts: moved by (dx, dy) pixels and blurred with
  // `sigma`, over the part of `limit` it can reach.
  AlphaPlane shadow(int dx, int dy, double sigma, const Box& limit) const;
};

}  // namespace pictova
