#include "canvas/CompositeChange.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/BytesDiffer.h"
#include "render/LayerGroupThreads.h"

namespace pictova {

namespace {

constexpr int bytesPerPixel = 4;

// A change is repainted as at most this many rectangles: each costs its
// repaint more than the pixels of a few tiles. Still, an edit that moves a
// plate beneath others changes its edges alone: repainting their bounds
// blended a million pixels of a large screen again, for the draft and for
// the sharp composite.
constexpr int mostRectangles = 32;

// Which tiles of a composite differ, row by row.
struct TileGrid {
  int columns, bands;
  std::vector<std::uint8_t> tiles;

  TileGrid(int columns, int bands)
      : columns(columns), bands(bands), tiles(std::size_t(columns) * std::size_t(bands)) {}
  std::uint8_t at(int column, int band) const {
    return tiles[std::size_t(band) * std::size_t(columns) + std::size_t(column)];
  }
  std::uint8_t& at(int column, int band) {
    return tiles[std::size_t(band) * std::size_t(columns) + std::size_t(column)];
  }
  // The tiles that differ, their top left corner at `origin`, as a region
  // of a rectangle for each run of them across a row, rows alike joined.
  QRegion region(QPoint origin, int tile) const {
    QRegion region;
    for (int band = 0; band < bands; ++band)
      for (int column = 0; column < columns; ++column) {
        if (!at(column, band)) continue;
        const int first = column;
        while (column < columns && at(column, band)) ++column;
        region += QRect(origin.x() + first * tile, origin.y() + band * tile,
                        (column - first) * tile, tile);
      }
    return region;
  }
  // The grid of tiles twice as large, each differing where one of the four
  // it covers does.
  TileGrid coarser() const {
    TileGrid grid((columns + 1) / 2, (bands + 1) / 2);
    for (int band = 0; band < bands; ++band)
      for (int column = 0; column < columns; ++column)
        grid.at(column / 2, band / 2) |= at(column, band);
    return grid;
  }
};

// The composite's artboard: its pixels less the margins.
QSize artboardPixels(QSize image, PixelMargins margins) {
  return {image.width() - margins.left - margins.right,
          image.height() - margins.top - margins.bottom};
}

}  // namespace

std::optional<QRegion> compositeChange(const QImage& shown, PixelMargins shownMargins,
                                       const RenderedImage& next, PixelMargins nextMargins,
                                       int tile) {
  const QImage::Format format =
      next.isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  const QSize nextSize(next.width(), next.height());
  if (shown.isNull() || shown.format() != format ||
      artboardPixels(shown.size(), shownMargins) != artboardPixels(nextSize, nextMargins))
    return std::nullopt;
  const QRect before(QPoint(-shownMargins.left, -shownMargins.top), shown.size());
  const QRect after(QPoint(-nextMargins.left, -nextMargins.top), nextSize);
  const QRect both = before.intersected(after);
  // Which tiles differ where both lie, band by band of tiles; the bands
  // compared in parts at once.
  const int left = both.x(), right = both.x() + both.width();
  const int top = both.y(), bottom = both.y() + both.height();
  auto tileDiffers = [&](int tileLeft, int bandTop, int bandBottom) {
    const std::size_t length = std::size_t(std::min(tile, right - tileLeft)) * bytesPerPixel;
    for (int y = bandTop; y < bandBottom; ++y) {
      const uchar* a = shown.constScanLine(y + shownMargins.top) +
                       std::size_t(tileLeft + shownMargins.left) * bytesPerPixel;
      const std::uint8_t* b = next.data() + std::size_t(y + nextMargins.top) * next.stride() +
                              std::size_t(tileLeft + nextMargins.left) * bytesPerPixel;
      if (bytesDiffer(a, b, length)) return true;
    }
    return false;
  };
  TileGrid differing((both.width() + tile - 1) / tile, (both.height() + tile - 1) / tile);
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  const int parts = threads.partsWorth(std::int64_t(both.width()) * both.height() * bytesPerPixel,
                                       smallestComparedPart);
  threads.shareRange(differing.bands, parts, [&](int, int from, int to) {
    for (int band = from; band < to; ++band) {
      const int bandTop = top + band * tile, bandBottom = std::min(bandTop + tile, bottom);
      for (int column = 0; column < differing.columns; ++column)
        differing.at(column, band) = tileDiffers(left + column * tile, bandTop, bandBottom);
    }
  });
  QRegion changed = QRegion(before).xored(QRegion(after));
  // The tiles that differ, in larger tiles while they make too many
  // rectangles: a change along a slanted edge steps down band by band.
  for (int size = tile;; size *= 2) {
    const QRegion tiles = differing.region(QPoint(left, top), size) & both;
    if (tiles.rectCount() <= mostRectangles) return changed + tiles;
    differing = differing.coarser();
  }
}

}  // namespace pictova
