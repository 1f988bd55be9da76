#pragma once

#include <cstdint>
#include <map>

#include "editor/EditorPreviewTarget.h"
#include "model/IconProject.h"
#include "render/IconRenderer.h"
#include "render/PreviewImagesRequest.h"

namespace pictova {

// One request of the preview strip to the preview queue: every preview size
// of the shown platform with its own resolved design and the layers that
// platform exports.
struct PreviewRenderPlan : PreviewImagesRequest {
  // The plan for `project` as `target` shows it in `appearance`. The base
  // design renders the project itself at the iOS sizes; Android in the
  // monochrome appearance draws what its export's monochrome layer holds.
  static PreviewRenderPlan make(const IconProject& project, const EditorPreviewTarget& target,
                                IconAppearance appearance);

  // The layers of `design` a preview of `target` shows: those whose export
  // role (universal when unset) the platform exports; no set where that is
  // every layer, as for the base design.
  static std::optional<IconRenderer::LayerIDSet> previewLayerIDs(const IconProject& design,
                                                                 const EditorPreviewTarget& target);
  static bool exportsRole(PreviewPlatform platform, LayerExportRole role);

  bool operator==(const PreviewRenderPlan&) const = default;
};

// The platform whose sizes the strip shows: iOS for the base design.
PreviewPlatform previewPlatform(const EditorPreviewTarget& target);

}  // namespace pictova
