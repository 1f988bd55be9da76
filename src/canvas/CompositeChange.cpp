#include "canvas/CompositeChange.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/BytesDiffer.h"
#include "render/LayerGroupThreads.h"

namespace pictova {

namespace {

constexpr int bytesPerPixel = 4;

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
  // Where both lie, each column of tiles from its highest to its lowest
  // tile whose bytes differ, neighbouring columns joined: a few rectangles,
  // since each rectangle of a region costs its repaint more than the pixels
  // it adds.
  const int left = both.x(), right = both.x() + both.width();
  const int top = both.y(), bottom = both.y() + both.height();
  struct Span {
    int top, bottom;
    bool isEmpty() const { return top >= bottom; }
  };
  const std::size_t columnCount = std::size_t((both.width() + tile - 1) / tile);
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
  // Bands of tiles compared in parts at once, each part's spans its own.
  const int bands = (both.height() + tile - 1) / tile;
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  const int parts = threads.partsWorth(std::int64_t(both.width()) * both.height() * bytesPerPixel,
                                       smallestComparedPart);
  std::vector<std::vector<Span>> found(std::size_t(parts),
                                       std::vector<Span>(columnCount, Span{bottom, top}));
  threads.shareRange(bands, parts, [&](int part, int from, int to) {
    std::vector<Span>& columns = found[std::size_t(part)];
    for (int band = from; band < to; ++band) {
      const int bandTop = top + band * tile, bandBottom = std::min(bandTop + tile, bottom);
      for (std::size_t column = 0; column < columns.size(); ++column) {
        if (!tileDiffers(left + int(column) * tile, bandTop, bandBottom)) continue;
        columns[column].top = std::min(columns[column].top, bandTop);
        columns[column].bottom = bandBottom;
      }
    }
  });
  std::vector<Span>& columns = found.front();
  for (const std::vector<Span>& part : found)
    for (std::size_t column = 0; column < columnCount; ++column) {
      columns[column].top = std::min(columns[column].top, part[column].top);
      columns[column].bottom = std::max(columns[column].bottom, part[column].bottom);
    }
  QRegion changed = QRegion(before).xored(QRegion(after));
  for (std::size_t first = 0; first < columns.size(); ++first) {
    if (columns[first].isEmpty()) continue;
    Span run = columns[first];
    std::size_t end = first + 1;
    for (; end < columns.size() && !columns[end].isEmpty(); ++end) {
      run.top = std::min(run.top, columns[end].top);
      run.bottom = std::max(run.bottom, columns[end].bottom);
    }
    const int runLeft = left + int(first) * tile,
              runRight = std::min(left + int(end) * tile, right);
    changed += QRect(runLeft, run.top, runRight - runLeft, run.bottom - run.top);
    first = end;
  }
  return changed;
}

}  // namespace pictova
