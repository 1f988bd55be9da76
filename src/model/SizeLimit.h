#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/SharedList.h"

namespace pictova {

struct IconLayer;
struct IconProject;

// One rule for every format the program writes and reads back (project
// packages, recovery snapshots, clipboard payloads, palette and gradient
// files): each size limit its reader applies, its writer applies too, before
// anything is written, so nothing is saved that cannot be opened again.
// Throws FileError writeTooLarge naming `fileName` when `size` exceeds `limit`.
void requireReadableSize(std::size_t size, std::size_t limit, const std::string& fileName = {});

// What one design may hold, beyond its bytes. Icons have some dozens of
// layers and a word of text; every layer costs the editor previews and
// thumbnails, and text is laid out again on every draw, so these bound what
// an opened project or a paste costs the running program.
inline constexpr std::size_t maxDesignLayers = 1000;  // the base design, or one variant
inline constexpr std::size_t maxLayerTextBytes = 16u << 10;

// Whether `layers`, added to `layersBesides` layers already in their design,
// stay within the layer and text limits.
bool layersWithinLimits(const SharedList<IconLayer>& layers, std::size_t layersBesides = 0);
// Whether the base design and every variant stay within them.
bool projectWithinLimits(const IconProject& project);

}  // namespace pictova
