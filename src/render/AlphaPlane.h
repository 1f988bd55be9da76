#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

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
  static AlphaPlane coverage(cairo_surface_t* surface);
  // The whole surface as a box.
  static Box bounds(cairo_surface_t* surface);

  // The shadow this plane casts: moved by (dx, dy) pixels and blurred with
  // `sigma`, over the part of `limit` it can reach.
  AlphaPlane shadow(int dx, int dy, double sigma, const Box& limit) const;
};

}  // namespace pictova
