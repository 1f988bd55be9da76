#include "canvas/CompositeChange.h"

#include <cstddef>
#include <cstdint>

#include "render/DifferingTiles.h"

namespace pictova {

namespace {

// A change is repainted as at most this many rectangles: each costs its
// repaint more than the pixels of a few tiles. Still, an edit that moves a
// plate beneath others changes its edges alone: repainting their bounds
// blended a million pixels of a large screen again, for the draft and for
// the sharp composite.
constexpr int mostRectangles = 32;

// The tiles that differ, in tiles of `tile` pixels whose top left corner
// is at `origin`: a rectangle for each run of them across a row, rows alike
// joined.
QRegion regionOf(const DifferingTiles& differing, QPoint origin, int tile) {
  QRegion region;
  differing.forEachRun([&](int row, int first, int end) {
    region += QRect(origin.x() + first * tile, origin.y() + row * tile, (end - first) * tile, tile);
  });
  return region;
}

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
  // Which tiles differ where both lie.
  constexpr std::size_t bytesPerPixel = 4;
  const uchar* shownCorner = shown.constBits() +
                             std::size_t(both.y() + shownMargins.top) * shown.bytesPerLine() +
                             std::size_t(both.x() + shownMargins.left) * bytesPerPixel;
  const std::uint8_t* nextCorner = next.data() +
                                   std::size_t(both.y() + nextMargins.top) * next.stride() +
                                   std::size_t(both.x() + nextMargins.left) * bytesPerPixel;
  DifferingTiles differing =
      DifferingTiles::of(shownCorner, std::size_t(shown.bytesPerLine()), nextCorner, next.stride(),
                         both.width(), both.height(), tile);
  QRegion changed = QRegion(before).xored(QRegion(after));
  // The tiles that differ, in larger tiles while they make too many
  // rectangles: a change along a slanted edge steps down band by band.
  for (int size = tile;; size *= 2) {
    const QRegion tiles = regionOf(differing, both.topLeft(), size) & both;
    if (tiles.rectCount() <= mostRectangles) return changed + tiles;
    differing = differing.coarser();
  }
}

}  // namespace pictova
