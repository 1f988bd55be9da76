#include <cstdio>
#include <memory>

#include "export/IconExporter.h"

namespace pictova {

namespace {

std::string readme(bool opaqueBackground) {
  const std::string background =
      opaqueBackground ? "Import Background-1024.png as the full-bleed opaque background."
                       : "Background-1024.png is a transparent placeholder.";
  return "APPLE LIQUID GLASS SOURCES\n"
         "\n"
         "These are square, unmasked 1024 x 1024 px layers for Apple Icon Composer.\n" +
         background +
         " Import the numbered PNG files as foreground layers.\n"
         "Icon Composer is the supported Apple tool that creates the multilayer .icon file for "
         "iOS, iPadOS and macOS.\n"
         "The fallback asset catalogs in sibling folders are provided for projects that don't use "
         "a .icon file.";
}

std::string numberedFileName(int number, const std::string& layerName) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d-", number);
  return prefix + IconExporter::safeFileName(layerName) + ".png";
}

}  // namespace

// "Apple/Icon Composer Sources": the background alone, then every visible
// Apple or universal layer alone, unmasked and without effects, in its place
// on the artboard, numbered from the bottom of the stack.
void IconExporter::planIconComposerSources(const IconProject& project, ExportPlan& plan) {
  const std::filesystem::path folder = "Apple/Icon Composer Sources";
  plan.createFolder(folder);
  const auto design = plan.design(project, PreviewPlatform::iOS, IconAppearance::standard, 1024);

  plan.writeImage(folder / "Background-1024.png",
                  {.source = design,
                   .pixelSize = 1024,
                   .layerIDs = std::set<Uuid>{},
                   .flags = {.drawBackground = true, .opaque = hasOpaqueBackground(*design)},
                   .fileName = {}});

  int number = 0;
  for (const auto& layer : design->layers) {
    const auto role = layer.exportRole.value_or(LayerExportRole::universal);
    if (!layer.isVisible || (role != LayerExportRole::universal && role != LayerExportRole::apple))
      continue;
    plan.writeImage(folder / numberedFileName(++number, layer.name),
                    {.source = design,
                     .pixelSize = 1024,
                     .layerIDs = std::set<Uuid>{layer.id},
                     .flags = {},
                     .fileName = {}});
  }

  // The sentence follows the base design, which is what the user chose.
  plan.writeText(folder / "README.txt", readme(hasOpaqueBackground(project)));
}

}  // namespace pictova
