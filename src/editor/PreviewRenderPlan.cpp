#include "editor/PreviewRenderPlan.h"

#include <algorithm>

#include "model/PlatformPreviewSize.h"

namespace pictova {

PreviewPlatform previewPlatform(const EditorPreviewTarget& target) {
  return target.platform.value_or(PreviewPlatform::iOS);
}

bool PreviewRenderPlan::exportsRole(PreviewPlatform platform, LayerExportRole role) {
  if (role == LayerExportRole::universal) return true;
  switch (platform) {
    case PreviewPlatform::iOS:
    case PreviewPlatform::macOS:
    case PreviewPlatform::watchOS:
      return role == LayerExportRole::apple;
    case PreviewPlatform::android:
      return role == LayerExportRole::androidForeground ||
             role == LayerExportRole::androidBackground;
    case PreviewPlatform::windows:
    case PreviewPlatform::website:
      return false;
  }
  return false;
}

IconRenderer::LayerIDSet PreviewRenderPlan::previewLayerIDs(const IconProject& design,
                                                            const EditorPreviewTarget& target) {
  IconRenderer::LayerIDSet ids;
  for (const auto& layer : design.layers)
    if (!target.platform ||
        exportsRole(*target.platform, layer.exportRole.value_or(LayerExportRole::universal)))
      ids.insert(layer.id);
  return ids;
}

std::int64_t PreviewRenderPlan::drawnSize(std::int64_t pixels) const {
  const auto drawn = drawnPixels.find(pixels);
  return drawn == drawnPixels.end() ? pixels : std::min(drawn->second, pixels);
}

IconRenderer::DrawOptions PreviewRenderPlan::drawOptions(std::int64_t pixels) const {
  IconRenderer::DrawOptions options;
  options.drawBackground = true;
  options.opaqueBackground = false;
  const auto ids = layerIDs.find(pixels);
  options.layerIDs = ids == layerIDs.end() ? IconRenderer::LayerIDSet{} : ids->second;
  options.includeEffects = true;
  options.silhouette = silhouette;
  return options;
}

PreviewRenderPlan PreviewRenderPlan::make(const IconProject& project,
                                          const EditorPreviewTarget& target,
                                          IconAppearance appearance) {
  PreviewRenderPlan plan;
  plan.silhouette = appearance == IconAppearance::monochrome;
  const PreviewPlatform platform = previewPlatform(target);
  for (const auto& size : PlatformPreviewSize::previewSizes(platform)) {
    IconProject design =
        target.isBaseDesign() ? project : project.resolvedDesign(platform, appearance, size.pixels);
    plan.layerIDs[size.pixels] = previewLayerIDs(design, target);
    plan.designs.emplace(size.pixels, std::move(design));
  }
  return plan;
}

}  // namespace pictova
