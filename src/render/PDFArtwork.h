#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "model/Bytes.h"
#include "render/Rect.h"
#include "render/SVGArtwork.h"

namespace pictova {

// The first page of a PDF, drawn as vectors. The page is converted to SVG
// once, in a bounded helper process (PDFConversionProcess), and drawn by
// librsvg like imported SVG artwork: a hostile page costs one bounded
// attempt and never takes the program down.
class PDFArtwork {
 public:
  // Nothing when the page cannot be converted within the limits, or its SVG
  // is no artwork we draw. The page's SVG keeps keptHandles parsed handles
  // (SVGArtwork::load).
  static std::optional<PDFArtwork> load(std::span<const std::uint8_t> bytes,
                                        std::size_t keptHandles = 1);

  // The page size in points.
  Size naturalSize() const { return naturalSize_; }
  // The memory the page's SVG and its kept handles take.
  std::size_t byteCost() const { return byteCost_; }

  // The whole page stretched to (0, 0, width, height) of cr's current user
  // space, y down.
  void draw(cairo_t* cr, double width, double height) const { page_.draw(cr, width, height); }

 private:
  PDFArtwork(SVGArtwork page, Size naturalSize, std::size_t byteCost)
      : page_(std::move(page)), naturalSize_(naturalSize), byteCost_(byteCost) {}

  SVGArtwork page_;
  Size naturalSize_;
  std::size_t byteCost_;
};

}  // namespace pictova
