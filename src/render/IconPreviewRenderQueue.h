#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "render/CancellationToken.h"
#include "render/IconRenderer.h"
#include "render/IncrementalLayersImage.h"
#include "render/LayerPreviewBitmap.h"
#include "render/LayerPreviewCache.h"
#include "render/PreviewCanvasPictures.h"
#include "render/PreviewImagesRequest.h"
#include "render/RenderedImage.h"

namespace pictova {

// The one place views get their previews from: one worker thread serves one
// request at a time (the canvases of a request of whole icons are spread over
// helper threads while it is served): the canvas's first, then the preview
// strip's, then the canvas's sharp composite that follows a draft, then the
// drawings that ready the canvas and the strip for the selected layer's
// first edit, then thumbnails, each kind in arrival order. Each request carries
// the view's cancellation token and answers nothing once cancelled, so a
// request a newer one replaced costs no drawing. Completion handlers run on
// the worker thread; a Qt view forwards the result to its own thread with a
// queued call.
class IconPreviewRenderQueue {
 public:
  using LayerCacheKey = LayerPreviewCache::Key;
  using LayerCacheEntry = LayerPreviewCache::Entry;

  // Whose request it is, in the order they are served.
  enum class Priority { canvas, strip, canvasAfterDraft, readying, thumbnail };

  // The queue of the process, created on first use and never destroyed.
  static IconPreviewRenderQueue& shared();

  // `previewWorkers`: the threads that draw one request of whole icons.
  // The drawings' pages stay with the queue while requests keep coming, and
  // go back to the system once it has been idle for `pagesKept`: longer
  // than a designer looks before the next edit, as every page given back is
  // faulted in again by the next drawing (a fifth of a first edit's time at
  // 1,000 layers, after two seconds' pause).
  explicit IconPreviewRenderQueue(int previewWorkers = 1,
                                  std::chrono::milliseconds pagesKept = std::chrono::seconds(10));
  // Finishes the request being rendered; the ones still waiting are dropped.
  ~IconPreviewRenderQueue();
  IconPreviewRenderQueue(const IconPreviewRenderQueue&) = delete;
  IconPreviewRenderQueue& operator=(const IconPreviewRenderQueue&) = delete;

  // A preview of one layer, from the cache while the layer is unchanged.
  void layerPreview(IconLayer layer, std::int64_t pixelSize, CancellationToken cancellation,
                    std::function<void(std::optional<LayerPreviewBitmap>)> completion,
                    Priority priority = Priority::canvas);

  // The project's background alone.
  void backgroundImage(IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
                       std::function<void(std::optional<RenderedImage>)> completion);

  // Every visible layer without the background: the canvas's composite of a
  // project with masks, drawn after an edit from the kept picture of the
  // layers beneath the changed one, with `margins` around the artboard for
  // what lies past its edges (IncrementalLayersImage::render), keeping the
  // pictures around `editing` for its next edit. Pictures are kept for two
  // sizes, a draft's and the sharp composite's.
  void layersImage(IconProject project, std::int64_t pixelSize, PixelMargins margins,
                   std::optional<Uuid> editing, CancellationToken cancellation,
                   std::function<void(std::optional<RenderedImage>)> completion,
                   Priority priority = Priority::canvas);

  // Whole icons at several sizes, each canvas drawn from the picture of the
  // layers beneath the first one an edit changed, kept by the request before
  // (PreviewCanvasPictures): a cancelled request answers the sizes finished
  // so far. One that only readies the canvases for an edit is served with
  // the readying.
  void previewImages(PreviewImagesRequest request, CancellationToken cancellation,
                     std::function<void(std::map<std::int64_t, RenderedImage>)> completion);

  // Lets go of what is kept for the next requests (the canvas's composites,
  // the strip's canvases, the layer previews, and the effect images every
  // render shares): those of a window that closed would otherwise stay until
  // another window's replaced them, hundreds of megabytes at 1,000 layers.
  // Served with the canvas's requests, before any asked after it.
  void forgetKeptDrawings();

 private:
  // `cancellation`: the request's, which a readying request (one that shows
  // nothing) has cancelled when a request of a view that waits for its
  // picture comes while it is served: it would keep that view waiting.
  void enqueue(Priority priority, std::function<void()> request,
               const CancellationToken& cancellation);
  void serve();

  // The composite that last drew `pixelSize`, else the one used longest ago.
  IncrementalLayersImage& compositeFor(std::int64_t pixelSize);

  std::optional<LayerPreviewBitmap> renderLayerPreview(const IconLayer& layer,
                                                       std::int64_t pixelSize,
                                                       const CancellationToken& cancellation);

  // Touched only by the worker thread, and the strip's kept canvases by its
  // helpers too, each canvas by one thread.
  LayerPreviewCache cache_;
  struct KeptComposite {
    IncrementalLayersImage image;
    std::int64_t pixelSize = 0;
    std::uint64_t lastUse = 0;
  };
  std::array<std::optional<KeptComposite>, 2> composites_;
  std::uint64_t compositeUses_ = 0;
  PreviewCanvasPictures stripCanvases_;
  const int previewWorkers_;
  const std::chrono::milliseconds pagesKept_;

  std::mutex lock_;
  std::condition_variable wake_;
  struct Waiting {
    std::function<void()> run;
    std::optional<CancellationToken> givesWay;  // a readying request's
  };
  std::array<std::deque<Waiting>, 5> waiting_;  // by priority
  // The readying request being served.
  std::optional<CancellationToken> servedGivesWay_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace pictova
