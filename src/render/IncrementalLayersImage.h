#pragma once

#include <optional>
#include <vector>

#include "model/IconProject.h"
#include "render/IncrementalCanvas.h"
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
  // render without margins, to the byte, but for a level at a few pixels of
  // a turned or scaled image, which is sampled from where it lies on the
  // canvas.
  // `editing`: the layer the next edit most likely changes, and
  // `cancellation`, the render's (IncrementalCanvas::draw).
  std::optional<RenderedImage> render(const IconProject& project, int pixelSize,
                                      PixelMargins margins = {},
                                      const std::optional<Uuid>& editing = std::nullopt,
                                      const CancellationToken* cancellation = nullptr);
  // Whether the latest render drew every layer on a new canvas rather than
  // starting from a kept picture, for tests.
  bool startedFresh() const { return startedFresh_; }

 private:
  // What decides the drawing's pixels beside its layers.
  struct Setting {
    int renderSize = 0;
    PixelMargins margins;  // in drawn pixels
    std::vector<LayerStylePreset> layerStyles;
    SharedList<LayerGroup> groups;
    bool operator==(const Setting&) const = default;
  };
  // Whether `after` differs from `before` only in margins as wide or wider
  // to the right and below, the left and top ones as they were: the
  // artboard keeps its place on the canvas.
  static bool grewRightOrBelow(const Setting& before, const Setting& after);

  std::optional<Setting> last_;
  // The project of the latest drawing.
  IconProject lastProject_;
  bool startedFresh_ = false;
  IncrementalCanvas canvas_;
  // Glass above an edit is drawn again only where it shows what changed.
  KeptGlassGroups keptGlass_{std::size_t(256) << 20};
};

}  // namespace pictova
