#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictova {

// Which tiles of two bitmaps of 32-bit pixels differ, row by row of tiles.
struct DifferingTiles {
  int columns = 0, rows = 0;
  std::vector<std::uint8_t> tiles;  // 1 where the tile's bytes differ

  DifferingTiles(int columns, int rows);
  // The tiles of `tile` x `tile` pixels across `width` x `height` pixels of
  // two bitmaps starting at a and b, compared in rows of tiles at once.
  static DifferingTiles of(const std::uint8_t* a, std::size_t strideA, const std::uint8_t* b,
                           std::size_t strideB, int width, int height, int tile);

  std::uint8_t at(int column, int row) const { return tiles[index(column, row)]; }
  std::uint8_t& at(int column, int row) { return tiles[index(column, row)]; }
  // Calls run(row, first, end) for each run of differing tiles across a row.
  template <typename Run>
  void forEachRun(Run run) const {
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        if (!at(column, row)) continue;
        const int first = column;
        while (column < columns && at(column, row)) ++column;
        run(row, first, column);
      }
  }
  // The tiles twice as large, each differing where one of the four it
  // covers does.
  DifferingTiles coarser() const;

 private:
  std::size_t index(int column, int row) const {
    return std::size_t(row) * std::size_t(columns) + std::size_t(column);
  }
};

}  // namespace pictova
