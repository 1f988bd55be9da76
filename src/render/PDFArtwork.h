#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>

#include "model/Bytes.h"
#include "render/Rect.h"

namespace pictova {

// The first page of a PDF, drawn as vectors. The page is converted to SVG
// once, in a bounded helper process (PDFConversionProcess), and drawn by
// librsvg like imported SVG artwork: a hostile page costs one bounded
// attempt and never takes the program down.
class PDFArtwork {
 public:
  // Nothing when the page cannot be converted within the limits, or its SVG
  // is no artwork we draw.
  static std::optional<PDFArtwork> load(std::span<const std::uint8_t> bytes);

  // The page size in points.
  Size naturalSize() const { return naturalSize_; }
  // The page as SVG, in the page's points.
  const Bytes& svg() const { return svg_; }

  // The whole page stretched to (0, 0, width, height) of cr's current user
  // space, y down.
  void draw(cairo_t* cr, double width, double height) const;

 private:
  PDFArtwork(Bytes svg, Size naturalSize) : svg_(std::move(svg)), naturalSize_(naturalSize) {}

  Bytes svg_;
  Size naturalSize_;
};

}  // namespace pictova
