#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <variant>

#include "model/IconLayer.h"
#include "render/PDFArtwork.h"
#include "render/RasterArtwork.h"
#include "render/SVGArtwork.h"

namespace pictova {

// The artwork of an image layer, read from its bytes: PNG or JPEG as a
// bitmap, SVG and PDF as vectors, all from the process-wide
// DecodedArtworkCache: bitmaps decoded, PDF pages converted and SVG
// documents parsed once per content.
class ImportedArtwork {
 public:
  // Nothing when the layer has no bytes or they are no artwork we can read.
  static std::optional<ImportedArtwork> load(const IconLayer& layer);

  // The whole artwork stretched to (0, 0, width, height) of cr's current user
  // space, y down. The layer's frame decides the proportions.
  void draw(cairo_t* cr, double width, double height) const;

 private:
  using Content = std::variant<std::shared_ptr<const RasterArtwork>, SVGArtwork, PDFArtwork>;
  explicit ImportedArtwork(Content content) : content_(std::move(content)) {}

  Content content_;
};

}  // namespace pictova
