#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/IconProject.h"
#include "render/DrawingContext.h"
#include "render/IconRenderer.h"
#include "render/Path.h"
#include "render/Rect.h"
#include "render/RenderedImage.h"

namespace pictova {

// The first differing pixel of two images, as text; empty when every byte is
// equal.
inline std::string firstDifference(const RenderedImage& a, const RenderedImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
  if (a.format() != b.format()) return "formats differ";
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const std::uint32_t*>(a.data() + y * a.stride());
    const auto* rowB = reinterpret_cast<const std::uint32_t*>(b.data() + y * b.stride());
    for (int x = 0; x < a.width(); ++x)
      if (rowA[x] != rowB[x])
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               "): " + std::to_string(rowA[x]) + " instead of " + std::to_string(rowB[x]);
  }
  return {};
}

// Where the project's background, drawn by the renderer on a size x size
// bitmap of `format`, first differs from `reference` drawn on a like bitmap;
// empty when every byte is equal.
inline std::string backgroundDifference(
    int size, RenderedImage::Format format, const IconProject& project,
    const std::function<void(cairo_t*, DrawingContext&)>& reference) {
  const Rect artboard{0, 0, DrawingContext::artboardUnits, DrawingContext::artboardUnits};
  const bool opaque = format == RenderedImage::Format::opaque;
  const auto drawn = RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
    DrawingContext context(cr, size);
    IconRenderer::drawBackground(context, project, opaque, artboard);
  });
  const auto plain = RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
    DrawingContext context(cr, size);
    reference(cr, context);
  });
  if (!drawn || !plain) return "not drawn";
  return firstDifference(*drawn, *plain);
}

// The plain Cairo reference of a fill: `pattern` painted with `alpha`,
// clipped to rect's outline as the drawing context clips it; takes the
// pattern.
inline void paintClippedToRect(cairo_t* cr, const Rect& rect, cairo_pattern_t* pattern,
                               double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, rect.minX(), rect.minY());
  cairo_line_to(cr, rect.maxX(), rect.minY());
  cairo_line_to(cr, rect.maxX(), rect.maxY());
  cairo_line_to(cr, rect.minX(), rect.maxY());
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_set_source(cr, pattern);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
}

// Where a fill placed on a context stands: its alpha, the context's rotation
// and whether it is clipped to a diamond whose bounds are the bitmap's while
// it cuts the bitmap's corners.
struct FillPlacement {
  double alpha = 1;
  double rotation = 0;
  bool clipped = false;
};

// Draws `fast` (given the context with the placement's alpha) and
// `reference` (plain Cairo calls, the alpha theirs to apply) on a size x size
// bitmap over a translucent ground, placed alike, and returns where the two
// first differ; empty when every byte is equal.
inline std::string placedFillDifference(int size, const FillPlacement& placement,
                                        const std::function<void(DrawingContext&)>& fast,
                                        const std::function<void(cairo_t*)>& reference) {
  auto draw = [&](bool plain) {
    return RenderedImage::draw(size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
      DrawingContext context(cr, size);
      const double artboard = DrawingContext::artboardUnits;
      context.fillRect({0, 0, artboard, artboard}, Paint::color({0.1, 0.2, 0.6, 0.7}));
      context.rotate(placement.rotation);
      if (placement.clipped) {
        Path diamond;
        diamond.moveTo({512, 0});
        diamond.lineTo({1024, 512});
        diamond.lineTo({512, 1024});
        diamond.lineTo({0, 512});
        diamond.close();
        context.clip(diamond);
      }
      if (plain) {
        reference(cr);
        return;
      }
      context.setAlpha(placement.alpha);
      fast(context);
    });
  };
  const auto drawn = draw(false), plain = draw(true);
  if (!drawn || !plain) return "not drawn";
  return firstDifference(*drawn, *plain);
}

}  // namespace pictova
