#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/IconProject.h"
#include "render/CancellationToken.h"
#include "render/RenderedImage.h"

namespace pictova {

// Asks for a square bitmap of a project's background alone; the completion
// may run on another thread. The default goes through the shared preview
// render queue; tests hand in a counting fake.
using BackgroundImageRenderer =
    std::function<void(IconProject project, std::int64_t pixelSize, CancellationToken cancellation,
                       std::function<void(std::optional<RenderedImage>)> completion)>;

BackgroundImageRenderer sharedQueueBackgroundRenderer();

}  // namespace pictova
