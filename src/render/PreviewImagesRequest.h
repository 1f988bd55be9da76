#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "model/IconProject.h"
#include "render/CancellationToken.h"
#include "render/IconRenderer.h"
#include "render/RenderedImage.h"

namespace pictova {

class PreviewCanvasPictures;

// Whole icons at several sizes, each from its own design and layer set (a
// size without an entry shows the background alone, one without a set every
// layer of its design): what the preview strip asks the preview queue for.
struct PreviewImagesRequest {
  std::map<std::int64_t, IconProject> designs;
  std::map<std::int64_t, std::optional<IconRenderer::LayerIDSet>> layerIDs;
  bool silhouette = false;  // everything drawn turns white, its coverage kept
  bool drawBackground = true;
  bool includeEffects = true;
  // The pixel size a preview is drawn at when smaller than its own: the size
  // its tile shows it at. More pixels would be thrown away by the scaling.
  std::map<std::int64_t, std::int64_t> drawnPixels;
  // The layer the next edit most likely changes (the one selected): each
  // kept canvas keeps the pictures around it, so that even its first edit
  // draws only it and, where it changed the canvas, the layers above
  // (IncrementalCanvas::draw).
  std::optional<Uuid> editing;
  // Drawn only for that: the canvases are as the latest request drew them,
  // and the answer holds no images.
  bool readying = false;

  // One drawing of the request and the sizes made from it.
  struct Canvas {
    std::int64_t design = 0;  // the size whose design and layers are drawn
    int side = 0;             // in pixels, supersampled when the design needs it
    std::vector<std::int64_t> sizes;

    bool operator==(const Canvas&) const = default;
  };

  std::int64_t drawnSize(std::int64_t pixels) const;
  // How the preview of `pixels` is drawn: background, its layers, effects.
  IconRenderer::DrawOptions drawOptions(std::int64_t pixels) const;

  // The drawings the request needs, largest first: sizes that show the same
  // design and layers on canvases of the same side share one. Sizes below 1
  // or beyond Cairo's largest image get none.
  std::vector<Canvas> canvases() const;

  // Every size's image, the canvases spread over `workers` threads (this one
  // and helpers). A shared canvas is scaled down to each of its sizes the way
  // a render at that size ends, so every size gets the pixels of its own
  // render. Once cancelled, no further canvas starts: the answer holds the
  // sizes finished so far. With `kept`, each canvas is drawn from the
  // picture kept of it by the latest request (the images are the same);
  // cancelled, what is drawn only to be kept for `editing` stops too.
  std::map<std::int64_t, RenderedImage> draw(const CancellationToken& cancellation, int workers,
                                             PreviewCanvasPictures* kept = nullptr) const;

  bool operator==(const PreviewImagesRequest&) const = default;
};

}  // namespace pictova
