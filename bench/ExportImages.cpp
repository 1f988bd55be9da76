/*
 * Renders the effects-heavy icon into one shared list of images, 18 for nine sizes in two formats
 * and then one per layer.
 */
#include "ExportImages.h"

#include "fixtures/EffectsHeavyProject.h"
#include "render/IconRenderer.h"

namespace pictova::bench {

const std::vector<RenderedImage>& exportImages() {
  // The first call does all the rendering, so a benchmark should make it before its timed loop;
  // later calls return the same list.
  static const std::vector<RenderedImage> images = [] {
    const IconProject project = testing::effectsHeavyProject();
    IconRenderer::DrawOptions opaque;
    opaque.opaqueBackground = true;
    std::vector<RenderedImage> out;
    auto add = [&](std::optional<RenderedImage> image) {
      // An empty result is skipped, so the list may be shorter.
      if (image) out.push_back(std::move(*image));
    };
    for (const int size : {16, 32, 48, 64, 120, 180, 256, 512, 1024}) {
      add(IconRenderer::renderImage(project, size, {}, RenderedImage::Format::transparent));
      add(IconRenderer::renderImage(project, size, opaque, RenderedImage::Format::opaque));
    }
    for (const auto& layer : project.layers)
      add(IconRenderer::renderImage(
          project, 1024,
          {.drawBackground = false, .layerIDs = IconRenderer::LayerIDSet{layer.id}}));
    return out;
  }();
  return images;
}

}  // namespace pictova::bench
