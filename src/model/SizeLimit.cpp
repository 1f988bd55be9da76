/*
 * Checks sizes and layer counts against their limits; the byte check throws, the layer checks only
 * answer yes or no.
 */
#include "model/SizeLimit.h"

#include <algorithm>

#include "model/FileError.h"
#include "model/IconProject.h"

namespace pictova {

void requireReadableSize(std::size_t size, std::size_t limit, const std::string& fileName) {
  if (size > limit) throw FileError(FileError::Code::writeTooLarge, fileName);
}

bool layersWithinLimits(const SharedList<IconLayer>& layers, std::size_t layersBesides) {
  // The first test keeps the unsigned subtraction from wrapping: with 990 layers besides, 10 more
  // pass and 11 fail.
  return layersBesides <= maxDesignLayers && layers.size() <= maxDesignLayers - layersBesides &&
         std::all_of(layers.begin(), layers.end(),
                     [](const IconLayer& layer) { return layer.text.size() <= maxLayerTextBytes; });
}

bool projectWithinLimits(const IconProject& project) {
  // Each design is counted alone, not as a sum.
  return layersWithinLimits(project.layers) &&
         std::all_of(
             project.variants.begin(), project.variants.end(),
             [](const IconDesignVariant& variant) { return layersWithinLimits(variant.layers); });
}

}  // namespace pictova
