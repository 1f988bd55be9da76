/*
 * Forwards a request for a project's background bitmap to the shared preview render queue, handing
 * its own project, cancellation token and completion over by move.
 */
#include "canvas/BackgroundImageRenderer.h"

#include "render/IconPreviewRenderQueue.h"

namespace pictova {

BackgroundImageRenderer sharedQueueBackgroundRenderer() {
  return [](IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
            std::function<void(std::optional<RenderedImage>)> completion) {
    IconPreviewRenderQueue::shared().backgroundImage(
        std::move(project), pixelSize, std::move(cancellation), std::move(completion));
  };
}

}  // namespace pictova
