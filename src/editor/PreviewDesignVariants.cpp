/*
 * Lists the appearances the shown platform has or still lacks as design variants, and works out
 * the project that follows from adding or removing one. Both edits change a copy and hand it back
 * with the design to show next, so the caller's project stays as it was until the caller stores
 * the result. Without a platform they return nothing.
 */
#include "editor/PreviewDesignVariants.h"

#include <algorithm>

#include "model/EnumText.h"

namespace pictova {

std::vector<IconAppearance> PreviewDesignVariants::designVariantAppearances(
    const IconProject& project, const DisplayedDesign& shown) {
  std::vector<IconAppearance> appearances{IconAppearance::standard};
  if (!shown.target.platform) return appearances;
  for (IconAppearance appearance : allCases<IconAppearance>())
    if (appearance != IconAppearance::standard &&
        project.hasVariant(*shown.target.platform, appearance, std::nullopt))
      appearances.push_back(appearance);
  return appearances;
}

std::vector<IconAppearance> PreviewDesignVariants::missingAppearances(
    const IconProject& project, const DisplayedDesign& shown) {
  const auto listed = designVariantAppearances(project, shown);
  std::vector<IconAppearance> missing;
  // For the base design only standard is listed, so all the other appearances come back as
  // missing.
  for (IconAppearance appearance : allCases<IconAppearance>())
    if (std::find(listed.begin(), listed.end(), appearance) == listed.end())
      missing.push_back(appearance);
  return missing;
}

bool PreviewDesignVariants::hasCurrentVariant(const IconProject& project,
                                              const DisplayedDesign& shown) {
  return shown.target.platform &&
         project.hasVariant(*shown.target.platform, shown.appearance, shown.pixelSize);
}

std::optional<PreviewDesignVariants::Change> PreviewDesignVariants::createAppearanceVariant(
    const IconProject& project, const DisplayedDesign& shown, IconAppearance appearance) {
  if (!shown.target.platform) return std::nullopt;
  const PreviewPlatform platform = *shown.target.platform;
  Change change{project, {shown.target, appearance, std::nullopt}};
  change.project.storeVariant(
      project.resolvedDesign(platform, IconAppearance::standard, std::nullopt), platform,
      appearance, std::nullopt);
  return change;
}

std::optional<PreviewDesignVariants::Change> PreviewDesignVariants::resetCurrentVariant(
    const IconProject& project, const DisplayedDesign& shown) {
  if (!shown.target.platform) return std::nullopt;
  const PreviewPlatform platform = *shown.target.platform;
  Change change{project, {shown.target, shown.appearance, std::nullopt}};
  // The size has to match too: with all sizes shown, only the variant without a size goes, and
  // those of single sizes stay.
  const auto removed = std::erase_if(change.project.variants, [&](const IconDesignVariant& v) {
    return v.platform == platform && v.appearance == shown.appearance &&
           v.pixelSize == shown.pixelSize;
  });
  if (removed == 0) return std::nullopt;
  // Checked after the removal. If a 48 px variant of the appearance is left, the appearance stays;
  // if none is, it falls back to standard.
  const bool appearanceLeft =
      std::any_of(change.project.variants.begin(), change.project.variants.end(),
                  [&](const IconDesignVariant& v) {
                    return v.platform == platform && v.appearance == shown.appearance;
                  });
  if (!appearanceLeft) change.design.appearance = IconAppearance::standard;
  return change;
}

}  // namespace pictova
