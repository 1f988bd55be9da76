#include "editor/PreviewRenderPlan.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "export/AndroidPackageWriter.h"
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

std::optional<IconRenderer::LayerIDSet> PreviewRenderPlan::previewLayerIDs(
    const IconProject& design, const EditorPreviewTarget& target) {
  // A set of a thousand layers costs the strip more than it filters.
  if (!target.platform) return std::nullopt;
  std::vector<Uuid> ids;
  ids.reserve(design.layers.size());
  for (const auto& layer : design.layers)
    if (exportsRole(*target.platform, layer.exportRole.value_or(LayerExportRole::universal)))
      ids.push_back(layer.id);
  if (ids.size() == design.layers.size()) return std::nullopt;
  // Sorted first, the set is built in one pass instead of a search per layer.
  std::sort(ids.begin(), ids.end());
  return IconRenderer::LayerIDSet(ids.begin(), ids.end());
}

PreviewRenderPlan PreviewRenderPlan::make(const IconProject& project,
                                          const EditorPreviewTarget& target,
                                          IconAppearance appearance) {
  PreviewRenderPlan plan;
  // Sizes whose designs share one list of layers (every size of the base
  // design, the sizes without a variant of their own) share its identifiers.
  std::optional<std::pair<SharedList<IconLayer>, std::optional<IconRenderer::LayerIDSet>>> listed;
  plan.silhouette = appearance == IconAppearance::monochrome;
  const PreviewPlatform platform = previewPlatform(target);
  // Android's monochrome icon is the adaptive icon's monochrome layer: shown
  // as the export writes it.
  const bool androidMonochrome =
      target.platform == PreviewPlatform::android && appearance == IconAppearance::monochrome;
  for (const auto& size : PlatformPreviewSize::previewSizes(platform)) {
    IconProject design =
        target.isBaseDesign() ? project : project.resolvedDesign(platform, appearance, size.pixels);
    if (androidMonochrome) {
      AndroidPackageWriter::MonochromeLayer layer = AndroidPackageWriter::monochromeLayer(design);
      plan.layerIDs[size.pixels] = std::move(layer.layerIDs);
      plan.silhouette = layer.flags.silhouette;
      plan.drawBackground = layer.flags.drawBackground;
      plan.includeEffects = layer.flags.includeEffects;
    } else {
      if (!listed || !design.layers.sharesListWith(listed->first))
        listed.emplace(design.layers, previewLayerIDs(design, target));
      plan.layerIDs[size.pixels] = listed->second;
    }
    plan.designs.emplace(size.pixels, std::move(design));
  }
  return plan;
}

}  // namespace pictova
