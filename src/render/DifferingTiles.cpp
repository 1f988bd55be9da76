/*
 * Compares two bitmaps of 4-byte pixels tile by tile, sharing the rows of tiles out between
 * threads, and merges the resulting flags into a coarser grid on request. Each flag is a byte of
 * its own and belongs to one row, so threads given different rows never write the same memory.
 */
#include "render/DifferingTiles.h"

#include <algorithm>

#include "render/BytesDiffer.h"
#include "render/LayerGroupThreads.h"

namespace pictova {

DifferingTiles::DifferingTiles(int columns, int rows)
    : columns(columns), rows(rows), tiles(std::size_t(columns) * std::size_t(rows)) {}

DifferingTiles DifferingTiles::of(const std::uint8_t* a, std::size_t strideA, const std::uint8_t* b,
                                  std::size_t strideB, int width, int height, int tile) {
  constexpr std::size_t bytesPerPixel = 4;
  // Rounded up, so a partial tile at the right or bottom edge gets a flag too: 100 pixels in tiles
  // of 32 make 4 columns, the last 4 pixels wide.
  DifferingTiles differing((width + tile - 1) / tile, (height + tile - 1) / tile);
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  const int parts = threads.partsWorth(std::int64_t(width) * height * std::int64_t(bytesPerPixel),
                                       smallestComparedPart);
  threads.shareRange(differing.rows, parts, [&](int, int from, int to) {
    for (int row = from; row < to; ++row) {
      const int top = row * tile, bottom = std::min(height, top + tile);
      for (int column = 0; column < differing.columns; ++column) {
        const int left = column * tile, right = std::min(width, left + tile);
        bool differs = false;
        // One differing row of pixels settles the tile, and the rest are not read.
        for (int y = top; y < bottom && !differs; ++y)
          differs = bytesDiffer(a + std::size_t(y) * strideA + std::size_t(left) * bytesPerPixel,
                                b + std::size_t(y) * strideB + std::size_t(left) * bytesPerPixel,
                                std::size_t(right - left) * bytesPerPixel);
        differing.at(column, row) = differs;
      }
    }
  });
  return differing;
}

DifferingTiles DifferingTiles::coarser() const {
  // Rounded up: 5 columns become 3, the last covering a single one.
  DifferingTiles grid((columns + 1) / 2, (rows + 1) / 2);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      grid.at(column / 2, row / 2) |= at(column, row);
  return grid;
}

}  // namespace pictova
