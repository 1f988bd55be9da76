#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/IconProject.h"
#include "render/CancellationToken.h"
#include "render/IconPreviewRenderQueue.h"
#include "render/LayerPreviewBitmap.h"
#include "render/PixelMargins.h"
#include "render/RenderedImage.h"

namespace pictova {

// Asks for a square bitmap of a project off the calling thread; the completion
// may run on another thread. Views take one of these so that tests can hand
// in a counting fake.
using ProjectImageRenderer =
    std::function<void(IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
                       std::function<void(std::optional<RenderedImage>)> completion)>;

// The project's background alone, from the shared preview render queue.
ProjectImageRenderer sharedQueueBackgroundRenderer();

// Every visible layer without the background, with margins of pixels around
// the artboard for what lies past its edges, served with the priority given;
// ready for an edit of the layer `editing`.
using CompositeImageRenderer = std::function<void(
    IconProject project, std::int64_t pixelSize, PixelMargins margins, std::optional<Uuid> editing,
    IconPreviewRenderQueue::Priority priority, CancellationToken cancellation,
    std::function<void(std::optional<RenderedImage>)> completion)>;

// The composite from the shared preview render queue.
CompositeImageRenderer sharedQueueCompositeRenderer();

// A preview of one layer alone, the same way: the layer frames' artwork.
using LayerPreviewRenderer =
    std::function<void(IconLayer layer, std::int64_t pixelSize, CancellationToken cancellation,
                       std::function<void(std::optional<LayerPreviewBitmap>)> completion)>;
LayerPreviewRenderer sharedQueueLayerPreviewRenderer();

}  // namespace pictova
