#pragma once

#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "editor/PreviewRenderPlan.h"
#include "render/CancellationToken.h"
#include "render/RenderedImage.h"

namespace pictova {

// Draws the preview strip's images off the UI thread. Sizes that show the
// same design and layers on canvases of the same side share one drawing,
// scaled down to each; the drawings of a request are spread over the workers,
// largest first, and the request answers once the last is done. Requests are
// served in arrival order; a cancelled one answers nothing.
class PreviewTileRenderer {
 public:
  // Called on a worker thread with one image per size of the plan.
  using Completion = std::function<void(std::map<std::int64_t, RenderedImage>)>;

  // One drawing of a plan and the sizes shown from it.
  struct Canvas {
    std::int64_t design = 0;  // the size whose design and layers are drawn
    int side = 0;             // in pixels, supersampled when the design needs it
    std::vector<std::int64_t> sizes;

    bool operator==(const Canvas&) const = default;
  };

  // The renderer of the process, created on first use and never destroyed:
  // two workers when the process may run on two cores or more, else one.
  static PreviewTileRenderer& shared();

  explicit PreviewTileRenderer(int workers);
  // Finishes the drawings being made; the ones still waiting are dropped.
  ~PreviewTileRenderer();
  PreviewTileRenderer(const PreviewTileRenderer&) = delete;
  PreviewTileRenderer& operator=(const PreviewTileRenderer&) = delete;

  void render(PreviewRenderPlan plan, CancellationToken cancellation, Completion completion);

  // The drawings `plan` needs, largest first.
  static std::vector<Canvas> canvases(const PreviewRenderPlan& plan);

 private:
  struct Request;

  QThreadPool workers_;
};

}  // namespace pictova
