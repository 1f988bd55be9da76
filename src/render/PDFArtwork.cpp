#include "render/PDFArtwork.h"

#include "render/PDFConversionProcess.h"
#include "render/SVGArtwork.h"

namespace pictova {

std::optional<PDFArtwork> PDFArtwork::load(std::span<const std::uint8_t> bytes) {
  auto svg = PDFConversionProcess::convert(bytes);
  if (!svg) return std::nullopt;
  const auto page = SVGArtwork::load(svg->span());
  if (!page || !page->naturalSize()) return std::nullopt;
  return PDFArtwork(std::move(*svg), *page->naturalSize());
}

void PDFArtwork::draw(cairo_t* cr, double width, double height) const {
  // A handle of its own for each drawing: renders run on many threads.
  if (const auto page = SVGArtwork::load(svg_.span())) page->draw(cr, width, height);
}

}  // namespace pictova
