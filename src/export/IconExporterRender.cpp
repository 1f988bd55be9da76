#include <limits>

#include "export/ExportError.h"
#include "export/IconExporter.h"
#include "export/ImagePlacement.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

std::optional<RenderedImage> renderImage(const RenderRequest& request,
                                         const IconRenderer::DrawOptions& options,
                                         RenderedImage::Format format) {
  const auto size = static_cast<int>(request.pixelSize);
  if (request.flags.supersample)
    return IconRenderer::renderImage(*request.source, size, options, format);
  // The shared helper supersamples whenever the content calls for it; some
  // images (adaptive layers, for one) must be drawn at their own size.
  return RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
    DrawingContext context(cr, size);
    IconRenderer::drawProject(context, *request.source, options);
  });
}

}  // namespace

std::vector<std::uint8_t> IconExporter::renderPNG(const RenderRequest& request) {
  if (request.pixelSize < 1 || request.pixelSize > std::numeric_limits<int>::max() ||
      !request.source)
    throw ExportError::renderFailed(request.fileName);

  const auto& flags = request.flags;
  const IconRenderer::DrawOptions options{
      .drawBackground = flags.drawBackground,
      .opaqueBackground = flags.opaque,
      .layerIDs = request.layerIDs,
      .includeEffects = flags.includeEffects,
      .silhouette = flags.silhouette,
  };
  auto image = renderImage(
      request, options,
      flags.opaque ? RenderedImage::Format::opaque : RenderedImage::Format::transparent);
  if (image)
    image = ImagePlacement::placed(*image, request.clip, request.canvasWidth, request.canvasHeight);
  if (!image) throw ExportError::renderFailed(request.fileName);
  auto png = IconRenderer::encodePNG(*image);
  if (!png) throw ExportError::renderFailed(request.fileName);
  return std::move(*png);
}

}  // namespace pictova
