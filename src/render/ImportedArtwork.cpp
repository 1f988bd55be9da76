/*
 * Turns a layer's raw bytes into drawable artwork and paints it stretched to a requested size.
 * Loading picks a path by signature, tries SVG only for layers with an SVG source, and leaves
 * decoding to the shared cache. The result holds one variant alternative, which drawing dispatches
 * on.
 */
#include "render/ImportedArtwork.h"

#include <algorithm>
#include <string_view>

#include "render/DecodedArtworkCache.h"
#include "render/GraphicSourceCache.h"
#include "render/RasterImageDecoder.h"

namespace pictova {

namespace {

// PDF readers accept the header anywhere in the first kilobyte.
bool looksLikePDF(std::span<const std::uint8_t> bytes) {
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                              std::min<std::size_t>(bytes.size(), 1024));
  return head.find("%PDF-") != std::string_view::npos;
}

}  // namespace

std::optional<ImportedArtwork> ImportedArtwork::load(const IconLayer& layer) {
  if (!layer.imageData || layer.imageData->empty()) return std::nullopt;
  // Normalising comes first, so the signature checks and the cache lookup see the same bytes.
  const Bytes data =
      layer.hasSVGSource() ? normalizedVectorData(*layer.imageData) : *layer.imageData;
  const auto bytes = data.span();
  // The bytes decide the format; the source type only says whether to try SVG.
  const bool decodable = RasterImageDecoder::looksLikePNG(bytes) ||
                         RasterImageDecoder::looksLikeJPEG(bytes) || looksLikePDF(bytes);
  if (decodable) {
    auto artwork = DecodedArtworkCache::shared().artwork(data);
    // A matching signature is final: if decoding fails, the bytes are not retried as SVG.
    if (!artwork) return std::nullopt;
    // Unwraps whichever alternative the cache returned and rewraps it as Content.
    return std::visit([](auto content) { return ImportedArtwork(Content(std::move(content))); },
                      std::move(*artwork));
  }
  if (!layer.hasSVGSource()) return std::nullopt;
  auto svg = DecodedArtworkCache::shared().svg(data);
  if (!svg) return std::nullopt;
  return ImportedArtwork(Content(std::move(*svg)));
}

void ImportedArtwork::draw(cairo_t* cr, double width, double height) const {
  // The negated comparisons also reject NaN, which `width <= 0` would let through.
  if (!(width > 0) || !(height > 0)) return;
  if (const auto* raster = std::get_if<std::shared_ptr<const RasterArtwork>>(&content_))
    (*raster)->draw(cr, width, height);
  else if (const auto* svg = std::get_if<SVGArtwork>(&content_))
    svg->draw(cr, width, height);
  else if (const auto* pdf = std::get_if<PDFArtwork>(&content_))
    pdf->draw(cr, width, height);
}

}  // namespace pictova
