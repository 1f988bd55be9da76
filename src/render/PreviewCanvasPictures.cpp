/*
 * Carries canvases over from one request to the next and tells each what it may reuse. keepOnly
 * comes first and hands out pointers into the map, which hold until its next call. draw then
 * compares the new design with the latest one and gives IncrementalCanvas callbacks that can draw
 * either.
 */
#include "render/PreviewCanvasPictures.h"

#include "render/DrawingContext.h"

namespace pictova {

std::optional<RenderedImage> PreviewCanvasPictures::Canvas::draw(
    int side, const IconProject& design, const IconRenderer::DrawOptions& options,
    const std::optional<Uuid>& editing, const CancellationToken* cancellation) {
  // Beside the layers, the design holds other designs, which are not drawn.
  auto setting = [](IconProject project) {
    project.layers.clear();
    project.variants.clear();
    return project;
  };
  // Must run before the exchange below replaces latest_; a first drawing has no latest design and
  // counts as a changed setting.
  const bool sameSetting = latest_ && setting(*latest_) == setting(design);
  const std::optional<IconProject> latest = std::exchange(latest_, design);
  auto fresh = [&](const IconRenderer::DrawOptions& part) {
    return IconRenderer::drawCanvas(side, RenderedImage::Format::transparent, design, part);
  };
  // Only the design's address is captured, so latest and design must outlive the canvas_.draw
  // call.
  auto overProject = [side](const IconProject& drawn) {
    return [side, drawn = &drawn](cairo_t* cr, const IconRenderer::DrawOptions& part) {
      DrawingContext context(cr, side);
      IconRenderer::drawProject(context, *drawn, part);
    };
  };
  IconRenderer::DrawOptions keepingGlass = options;
  keepingGlass.keptGlass = keptGlass_.get();
  const IconProject& latestDesign = latest ? *latest : design;
  auto image = canvas_.draw(
      design, keepingGlass, sameSetting,
      {fresh, overProject(design), overProject(latestDesign), std::size_t(4) * side * side},
      editing, cancellation);
  // Stopped above an edit: the canvas's latest drawing is still the one
  // before.
  if (!image && cancellation && cancellation->isCancelled() && !canvas_.stoppedPartWay())
    latest_ = latest;
  return image;
}

std::vector<PreviewCanvasPictures::Canvas*> PreviewCanvasPictures::keepOnly(
    const std::vector<PreviewImagesRequest::Canvas>& canvases) {
  std::map<std::pair<std::int64_t, int>, Canvas> kept;
  std::vector<Canvas*> out;
  for (const auto& canvas : canvases) {
    const std::pair key{canvas.design, canvas.side};
    auto node = canvases_.extract(key);
    // Moving a map node leaves its Canvas at the same address, so the pointers in out stay valid,
    // also through the move into canvases_. A key listed twice finds the slot made the first time.
    auto& slot = node ? kept.insert(std::move(node)).position->second : kept[key];
    out.push_back(&slot);
  }
  canvases_ = std::move(kept);
  return out;
}

std::size_t PreviewCanvasPictures::keptPixelBytes() const {
  std::size_t bytes = 0;
  for (const auto& [_, canvas] : canvases_) bytes += canvas.keptPixelBytes();
  return bytes;
}

}  // namespace pictova
