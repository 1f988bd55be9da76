#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/IconProject.h"
#include "render/IconRenderer.h"
#include "render/IncrementalCanvas.h"
#include "render/KeptGlassGroups.h"
#include "render/PreviewImagesRequest.h"
#include "render/RenderedImage.h"

namespace pictova {

// The preview strip's canvases kept from one request to the next, each with
// the picture beneath the first layer its latest drawing changed
// (IncrementalCanvas): an edit of one layer redraws in every tile only that
// layer and those above it. A canvas is told apart by the size whose design
// it draws and its side; only the canvases of the latest request are kept,
// one picture each.
// Owned by the preview queue's worker; the canvases of a request may be drawn
// on several threads at once, each canvas by one of them.
class PreviewCanvasPictures {
 public:
  class Canvas {
   public:
    // IconRenderer::drawCanvas(side, transparent, design, options), to the
    // byte; `editing` and `cancellation` as IncrementalCanvas::draw takes them.
    std::optional<RenderedImage> draw(int side, const IconProject& design,
                                      const IconRenderer::DrawOptions& options,
                                      const std::optional<Uuid>& editing = std::nullopt,
                                      const CancellationToken* cancellation = nullptr);
    std::size_t keptPixelBytes() const { return canvas_.keptPixelBytes(); }

   private:
    // The latest design drawn.
    std::optional<IconProject> latest_;
    IncrementalCanvas canvas_;
    // A tile is small: its glass groups take a few MB each at most.
    std::unique_ptr<KeptGlassGroups> keptGlass_ =
        std::make_unique<KeptGlassGroups>(std::size_t(32) << 20);
  };

  // The kept canvas of each of `canvases`, in their order; the canvases of
  // earlier requests that are not among them are dropped.
  std::vector<Canvas*> keepOnly(const std::vector<PreviewImagesRequest::Canvas>& canvases);

  // The bytes of the layers' pixels the canvases keep for the next edit; for
  // tests.
  std::size_t keptPixelBytes() const;

 private:
  std::map<std::pair<std::int64_t, int>, Canvas> canvases_;  // by design size and side
};

}  // namespace pictova
