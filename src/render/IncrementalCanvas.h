#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "model/IconProject.h"
#include "render/IconRenderer.h"
#include "render/RenderedImage.h"

namespace pictova {

// One canvas drawn again and again as IconRenderer::drawProject draws it,
// keeping across drawings a picture of what lies beneath the first layer the
// latest drawing changed: an edit of one layer redraws only it and the ones
// above. Layers are drawn one after another onto one canvas (the background
// first), so starting from the picture of those below gives the same bytes
// as a drawing from scratch. The layers and the draw options are compared
// here; what else decides the pixels (the canvas's size, the project's
// background, style presets and groups) the owner compares: when any of
// that changed, the drawing starts from scratch. Not for two threads at once.
class IncrementalCanvas {
 public:
  // How the owner draws part of the project, with `options` admitting only
  // some layers, the background only with the first and the silhouette only
  // with the last.
  struct Painter {
    // On a new canvas.
    std::function<std::optional<RenderedImage>(const IconRenderer::DrawOptions&)> fresh;
    // Over `cr`'s target, which holds the picture of everything beneath.
    std::function<void(cairo_t*, const IconRenderer::DrawOptions&)> over;
  };

  // `project` as drawProject draws it with `options`. `sameSetting`: whether
  // all that decides the pixels beside the layers and `options` is as in the
  // latest drawing.
  std::optional<RenderedImage> draw(const IconProject& project,
                                    const IconRenderer::DrawOptions& options, bool sameSetting,
                                    const Painter& painter);

 private:
  // What decides the pixels of one drawn layer, beside the project's style
  // presets and groups: the layer and the mask it is drawn through.
  struct Step {
    IconLayer layer;
    std::optional<IconLayer> mask;
    bool operator==(const Step&) const = default;
  };
  // The layers drawProject draws with `layerIDs`, in its order.
  static std::vector<Step> stepsOf(const IconProject& project,
                                   const std::optional<IconRenderer::LayerIDSet>& layerIDs);
  // How many leading steps `next` draws as the latest drawing did.
  std::size_t unchangedSteps(const IconRenderer::DrawOptions& options,
                             const std::vector<Step>& next) const;
  void forget();

  IconRenderer::DrawOptions lastOptions_;
  std::vector<Step> last_;
  // The first belowSteps_ steps of last_ drawn, with all that comes before them.
  std::optional<RenderedImage> below_;
  std::size_t belowSteps_ = 0;
};

}  // namespace pictova
