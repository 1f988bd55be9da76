#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/IconDesignVariant.h"
#include "model/IconProject.h"

namespace pictova {

// The variant stored for exactly this platform, appearance and pixel size
// (none: for every size), if there is one.
const IconDesignVariant* storedVariant(const std::vector<IconDesignVariant>& variants,
                                       PreviewPlatform platform, IconAppearance appearance,
                                       std::optional<std::int64_t> pixelSize);

// The variant an image for the platform, appearance and pixel size draws
// (IconProject::resolvedDesign): the appearance's variant for that size, else
// for every size, else the standard appearance's alike; none: the base design.
const IconDesignVariant* resolvedVariant(const IconProject& project, PreviewPlatform platform,
                                         IconAppearance appearance,
                                         std::optional<std::int64_t> pixelSize);

}  // namespace pictova
