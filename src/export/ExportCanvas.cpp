/*
 * Draws a request's square, at times larger than asked for, and turns it into PNG bytes. drawnSize
 * settles the side, draw renders at that side, and encodedImage scales the result to the requested
 * size, places it and encodes it. No state is kept between calls, so the caller holds the canvas
 * and may pass it on for another request that drawsTheSameCanvas accepts. A failed drawing travels
 * as an empty optional until encodedImage throws.
 */
#include "export/ExportCanvas.h"

#include <limits>
#include <tuple>

#include "export/ExportError.h"
#include "export/ImagePlacement.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

IconRenderer::DrawOptions drawOptions(const RenderRequest& request) {
  const auto& flags = request.flags;
  return {
      .drawBackground = flags.drawBackground,
      .opaqueBackground = flags.opaque,
      .layerIDs = request.layerIDs,
      .includeEffects = flags.includeEffects,
      .silhouette = flags.silhouette,
  };
}

RenderedImage::Format format(const RenderRequest& request) {
  return request.flags.opaque ? RenderedImage::Format::opaque : RenderedImage::Format::transparent;
}

// pixelSize is 64-bit while the renderer takes int, so drawnSize and draw test the range before
// they narrow it.
bool validSize(const RenderRequest& request) {
  return request.pixelSize >= 1 && request.pixelSize <= std::numeric_limits<int>::max();
}

}  // namespace

std::int64_t ExportCanvas::drawnSize(const RenderRequest& request) {
  // Images drawn without supersampling (adaptive layers, for one) keep their
  // own size whatever the content.
  if (!request.flags.supersample || !request.source || !validSize(request))
    return request.pixelSize;
  if (!IconRenderer::needsSupersampling(*request.source, drawOptions(request)))
    return request.pixelSize;
  return IconRenderer::supersampledSize(int(request.pixelSize));
}

bool ExportCanvas::drawsTheSameCanvas(const RenderRequest& a, const RenderRequest& b) {
  auto drawing = [](const RenderRequest& r) {
    // std::tie holds references, which is fine here because they point into a and b, and both
    // outlive the comparison. File name, clip and canvas size are left out, since they matter only
    // in encodedImage.
    return std::tie(r.layerIDs, r.flags.drawBackground, r.flags.opaque, r.flags.includeEffects,
                    r.flags.silhouette);
  };
  if (drawing(a) != drawing(b) || drawnSize(a) != drawnSize(b)) return false;
  // Equal pointers, two nulls included, settle it without the deep comparison; one null against a
  // design is a mismatch.
  return a.source == b.source || (a.source && b.source && *a.source == *b.source);
}

std::optional<RenderedImage> ExportCanvas::draw(const RenderRequest& request) {
  if (!validSize(request) || !request.source) return std::nullopt;
  return IconRenderer::drawCanvas(int(drawnSize(request)), format(request), *request.source,
                                  drawOptions(request));
}

std::vector<std::uint8_t> ExportCanvas::encodedImage(const std::optional<RenderedImage>& canvas,
                                                     const RenderRequest& request) {
  std::optional<RenderedImage> image = canvas;
  // A 1024 px canvas is scaled down for a 256 px request and used as it is for a 1024 px one.
  if (image && image->width() != request.pixelSize)
    image = image->resized(int(request.pixelSize), format(request));
  // A square centred on a wider canvas is encoded in place: no canvas of
  // mostly transparent pixels is drawn for it.
  const bool centred =
      image && request.clip == ImageClip::none && request.canvasWidth >= image->width() &&
      request.canvasHeight >= image->height() &&
      request.canvasWidth * request.canvasHeight > std::int64_t(image->width()) * image->height() &&
      request.canvasWidth <= std::numeric_limits<int>::max() &&
      request.canvasHeight <= std::numeric_limits<int>::max();
  std::optional<std::vector<std::uint8_t>> png;
  // The area test is strict: a 66 px square on 108 by 108 is centred here (11664 > 4356), while
  // one on 66 by 66 takes the other branch.
  if (centred) {
    png = IconRenderer::encodePNG(*image, int(request.canvasWidth), int(request.canvasHeight));
  } else {
    if (image)
      image =
          ImagePlacement::placed(*image, request.clip, request.canvasWidth, request.canvasHeight);
    if (image) png = IconRenderer::encodePNG(*image);
  }
  // Both branches end here, so a missing canvas, a failed resize, placement or encoding all give
  // the same error.
  if (!png) throw ExportError::renderFailed(request.fileName);
  return std::move(*png);
}

}  // namespace pictova
