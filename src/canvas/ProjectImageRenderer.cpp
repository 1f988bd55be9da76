#include "canvas/ProjectImageRenderer.h"

#include <QThreadPool>

#include "render/IconPreviewRenderQueue.h"
#include "render/IconRenderer.h"

namespace pictova {

ProjectImageRenderer sharedQueueBackgroundRenderer() {
  return [](IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
            std::function<void(std::optional<RenderedImage>)> completion) {
    IconPreviewRenderQueue::shared().backgroundImage(
        std::move(project), pixelSize, std::move(cancellation), std::move(completion));
  };
}

ProjectImageRenderer threadPoolCompositeRenderer() {
  return [](IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
            std::function<void(std::optional<RenderedImage>)> completion) {
    QThreadPool::globalInstance()->start([project = std::move(project), pixelSize,
                                          cancellation = std::move(cancellation),
                                          completion = std::move(completion)] {
      if (cancellation.isCancelled()) return;
      IconRenderer::DrawOptions options;
      options.drawBackground = false;
      completion(IconRenderer::renderImage(project, static_cast<int>(pixelSize), options));
    });
  };
}

}  // namespace pictova
