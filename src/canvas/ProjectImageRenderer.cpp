/*
 * Connects the canvas's renderer callbacks to the shared preview render queue. Each factory
 * returns a lambda that captures nothing and looks the queue up only when called, so making or
 * copying a renderer does not touch the queue. Arguments taken by value are moved on, and the
 * completion goes along with them for the queue to call.
 */
#include "canvas/ProjectImageRenderer.h"

#include "render/IconPreviewRenderQueue.h"

namespace pictova {

ProjectImageRenderer sharedQueueBackgroundRenderer() {
  return [](IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
            std::function<void(std::optional<RenderedImage>)> completion) {
    IconPreviewRenderQueue::shared().backgroundImage(
        std::move(project), pixelSize, std::move(cancellation), std::move(completion));
  };
}

CompositeImageRenderer sharedQueueCompositeRenderer() {
  return [](IconProject project, std::int64_t pixelSize, PixelMargins margins,
            std::optional<Uuid> editing, IconPreviewRenderQueue::Priority priority,
            CancellationToken cancellation,
            std::function<void(std::optional<RenderedImage>)> completion) {
    // The queue takes the priority last, after the completion, while the renderer's own signature
    // has it before the cancellation token.
    IconPreviewRenderQueue::shared().layersImage(std::move(project), pixelSize, margins, editing,
                                                 std::move(cancellation), std::move(completion),
                                                 priority);
  };
}

LayerPreviewRenderer sharedQueueLayerPreviewRenderer() {
  return [](IconLayer layer, std::int64_t pixelSize, CancellationToken cancellation,
            std::function<void(std::optional<LayerPreviewBitmap>)> completion) {
    IconPreviewRenderQueue::shared().layerPreview(std::move(layer), pixelSize,
                                                  std::move(cancellation), std::move(completion));
  };
}

}  // namespace pictova
