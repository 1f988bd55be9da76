#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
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
//
// On the way up to the first changed layer, pictures are kept at each
// quarter of the layers too, so that the first edit of another layer starts
// from the nearest one beneath it rather than from the bottom; at most
// keptPictures pictures are kept, those used longest ago giving way.
class IncrementalCanvas {
 public:
  static constexpr std::size_t keptPictures = 4;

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
  // Where a drawing of `count` steps from the picture of the first `start`,
  // of which the first `unchanged` are as last drawn, keeps pictures.
  static std::vector<std::size_t> cuts(std::size_t start, std::size_t unchanged,
                                       std::size_t count);
  // Drops the pictures used longest ago beyond keptPictures, never the one
  // beneath `unchanged` steps.
  void trimPictures(std::size_t unchanged);
  void forget();

  // The picture of the first `steps` steps, with all that comes before them.
  struct Picture {
    std::size_t steps = 0;
    RenderedImage image;
    std::uint64_t lastUse = 0;
  };

  IconRenderer::DrawOptions lastOptions_;
  std::vector<Step> last_;
  std::vector<Picture> pictures_;  // by increasing steps
  std::uint64_t uses_ = 0;
};

}  // namespace pictova
