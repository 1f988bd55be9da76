/*
 * Turns PDF bytes into SVG and loads that as artwork, refusing a page whose SVG reports no natural
 * size.
 */
#include "render/PDFArtwork.h"

#include "render/PDFConversionProcess.h"

namespace pictova {

std::optional<PDFArtwork> PDFArtwork::load(std::span<const std::uint8_t> bytes,
                                           std::size_t keptHandles) {
  const auto svg = PDFConversionProcess::convert(bytes);
  if (!svg) return std::nullopt;
  auto page = SVGArtwork::load(*svg, keptHandles);
  if (!page || !page->naturalSize()) return std::nullopt;
  // Copied out first, because page is moved from in the return below.
  const Size naturalSize = *page->naturalSize();
  return PDFArtwork(std::move(*page), naturalSize,
                    svg->size() + SVGArtwork::handlesCost(*svg, keptHandles));
}

}  // namespace pictova
