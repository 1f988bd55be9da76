/*
 * Picks the stored design variant by exact match or by falling back in a fixed order. The returned
 * pointers refer into the variants vector passed in, so they last only until it is changed or
 * destroyed.
 */
#include "model/DesignVariantChoice.h"

namespace pictova {

const IconDesignVariant* storedVariant(const std::vector<IconDesignVariant>& variants,
                                       PreviewPlatform platform, IconAppearance appearance,
                                       std::optional<std::int64_t> pixelSize) {
  // The first match wins, and an empty pixelSize matches only a variant stored without a size.
  for (const auto& v : variants)
    if (v.platform == platform && v.appearance == appearance && v.pixelSize == pixelSize) return &v;
  return nullptr;
}

const IconDesignVariant* resolvedVariant(const IconProject& project, PreviewPlatform platform,
                                         IconAppearance appearance,
                                         std::optional<std::int64_t> pixelSize) {
  const IconDesignVariant* chosen = nullptr;
  for (auto candidateAppearance : {appearance, IconAppearance::standard}) {
    chosen = storedVariant(project.variants, platform, candidateAppearance, pixelSize);
    if (!chosen)
      chosen = storedVariant(project.variants, platform, candidateAppearance, std::nullopt);
    // Asking for the standard appearance stops after one round, since the second would repeat it.
    if (chosen || candidateAppearance == IconAppearance::standard) break;
  }
  return chosen;
}

}  // namespace pictova
