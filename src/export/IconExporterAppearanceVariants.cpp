#include <memory>
#include <vector>

#include "export/IconExporter.h"

namespace pictova {

namespace {

constexpr IconAppearance exportedAppearances[] = {IconAppearance::dark, IconAppearance::clear,
                                                  IconAppearance::tinted,
                                                  IconAppearance::monochrome};

bool hasAnyVariant(const IconProject& project, PreviewPlatform platform,
                   IconAppearance appearance) {
  for (const auto& variant : project.variants)
    if (variant.platform == platform && variant.appearance == appearance) return true;
  return false;
}

}  // namespace

// "Apple/Appearance Variants/<platform>": one 1024 px image per appearance the
// project designs for the platform (at any size), and a README naming them.
void IconExporter::planAppearanceVariants(const IconProject& project, PreviewPlatform platform,
                                          ExportPlan& plan) {
  std::vector<IconAppearance> appearances;
  for (auto appearance : exportedAppearances)
    if (hasAnyVariant(project, platform, appearance)) appearances.push_back(appearance);
  if (appearances.empty()) return;

  const std::filesystem::path folder =
      std::filesystem::path("Apple/Appearance Variants") / std::string(rawValue(platform));
  plan.createFolder(folder);

  std::string listed;
  for (auto appearance : appearances) {
    const auto design = plan.design(project, platform, appearance, 1024);
    // Mono is the white silhouette of the artwork alone: with the background
    // drawn it would be a plain white square.
    const bool mono = appearance == IconAppearance::monochrome;
    const bool clear = appearance == IconAppearance::clear;
    const std::string name(rawValue(appearance));
    plan.writeImage(
        folder / ("AppIcon-" + name + ".png"),
        {.source = design,
         .pixelSize = 1024,
         .layerIDs = layerIDs(*design, {LayerExportRole::universal, LayerExportRole::apple}),
         .flags = {.drawBackground = !mono,
                   .opaque = !mono && !clear && hasOpaqueBackground(*design),
                   .includeEffects = true,
                   .silhouette = mono},
         .fileName = {}});
    listed += (listed.empty() ? "" : ", ") + name;
  }
  plan.writeText(folder / "README.txt",
                 "Appearance-specific 1024 px sources for Icon Composer: " + listed + ".");
}

}  // namespace pictova
