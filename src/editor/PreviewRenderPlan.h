#pragma once

#include <cstdint>
#include <map>

#include "editor/EditorPreviewTarget.h"
#include "model/IconProject.h"
#include "render/IconRenderer.h"

namespace pictova {

// One request of the preview strip to the render queue: every preview size
// of the shown platform with its own resolved design and the layers that
// platform exports.
struct PreviewRenderPlan {
  std::map<std::int64_t, IconProject> designs;
  std::map<std::int64_t, IconRenderer::LayerIDSet> layerIDs;
  bool silhouette = false;  // the Mono appearance: everything drawn turns white
  // The pixel size a preview is drawn at when smaller than its own: the size
  // its tile shows it at. More pixels would be thrown away by the scaling.
  std::map<std::int64_t, std::int64_t> drawnPixels;

  std::int64_t drawnSize(std::int64_t pixels) const;
  // How the preview of `pixels` is drawn: background, its layers, effects.
  IconRenderer::DrawOptions drawOptions(std::int64_t pixels) const;

  // The plan for `project` as `target` shows it in `appearance`. The base
  // design renders the project itself at the iOS sizes.
  static PreviewRenderPlan make(const IconProject& project, const EditorPreviewTarget& target,
                                IconAppearance appearance);

  // The layers of `design` a preview of `target` shows: all of them for the
  // base design, else those whose export role (universal when unset) the
  // platform exports.
  static IconRenderer::LayerIDSet previewLayerIDs(const IconProject& design,
                                                  const EditorPreviewTarget& target);
  static bool exportsRole(PreviewPlatform platform, LayerExportRole role);

  bool operator==(const PreviewRenderPlan&) const = default;
};

// The platform whose sizes the strip shows: iOS for the base design.
PreviewPlatform previewPlatform(const EditorPreviewTarget& target);

}  // namespace pictova
