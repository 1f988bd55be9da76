#include "render/ImportedArtwork.h"

#include <algorithm>
#include <string_view>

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
  const Bytes data =
      layer.hasSVGSource() ? normalizedVectorData(*layer.imageData) : *layer.imageData;
  const auto bytes = data.span();
  std::optional<ImportedArtwork> artwork;
  auto keep = [&artwork](auto loaded) {
    if (loaded) artwork = ImportedArtwork(Content(std::move(*loaded)));
  };
  // The bytes decide the format; the source type only says whether to try SVG.
  if (RasterImageDecoder::looksLikePNG(bytes))
    keep(RasterImageDecoder::decodePNG(bytes));
  else if (RasterImageDecoder::looksLikeJPEG(bytes))
    keep(RasterImageDecoder::decodeJPEG(bytes));
  else if (looksLikePDF(bytes))
    keep(PDFArtwork::load(bytes));
  else if (layer.hasSVGSource())
    keep(SVGArtwork::load(bytes));
  return artwork;
}

void ImportedArtwork::draw(cairo_t* cr, double width, double height) const {
  if (!(width > 0) || !(height > 0)) return;
  if (const auto* image = std::get_if<RenderedImage>(&content_)) {
    cairo_save(cr);
    cairo_scale(cr, width / image->width(), height / image->height());
    cairo_set_source_surface(cr, image->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Padded edges keep the image's border pixels crisp when it is enlarged.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, image->width(), image->height());
    cairo_fill(cr);
    cairo_restore(cr);
  } else if (const auto* svg = std::get_if<SVGArtwork>(&content_)) {
    svg->draw(cr, width, height);
  } else if (const auto* pdf = std::get_if<PDFArtwork>(&content_)) {
    pdf->draw(cr, width, height);
  }
}

}  // namespace pictova
