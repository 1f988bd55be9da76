#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/IconProject.h"
#include "render/KeptGlassGroups.h"
#include "render/PixelMargins.h"
#include "render/RenderedImage.h"

namespace pictova {

// The canvas's composite of every visible layer without the background,
// drawn again after an edit from a kept picture of the layers beneath the
// first one the edit changed: typing into one layer's fields or dragging its
// slider redraws only that layer and the ones above it. The layers are drawn
// one after another onto one canvas, so starting from the picture of those
// below gives the same bytes as a drawing from scratch
// (IconRenderer::renderImage with the background left out). One user: the
// preview queue's worker.
class IncrementalLayersImage {
 public:
  // The artboard at pixelSize with `margins` more pixels around it showing
  // what lies past its edges. Inside the artboard the pixels are those of a
  // render without margins, to the byte.
  std::optional<RenderedImage> render(const IconProject& project, int pixelSize,
                                      PixelMargins margins = {});

 private:
  // What decides the pixels of one drawn layer, beside the project's style
  // presets and groups: the layer and the mask it is drawn through.
  struct Step {
    IconLayer layer;
    std::optional<IconLayer> mask;
    bool operator==(const Step&) const = default;
  };
  struct Drawing {
    int renderSize = 0;
    PixelMargins margins;  // in drawn pixels
    std::vector<LayerStylePreset> layerStyles;
    SharedList<LayerGroup> groups;
    std::vector<Step> steps;
  };

  static Drawing stepsOf(const IconProject& project, int renderSize, PixelMargins margins);
  // How many leading steps `next` draws as the last drawing did.
  std::size_t unchangedSteps(const Drawing& next) const;

  Drawing last_;
  // Glass above an edit is drawn again only where it shows what changed.
  KeptGlassGroups keptGlass_;
  // The layers of last_'s first belowSteps_ steps, drawn.
  std::optional<RenderedImage> below_;
  std::size_t belowSteps_ = 0;
};

}  // namespace pictova
