/*
 * Queues the Apple Watch files on an ExportPlan in two passes, each with its own design of the
 * project. The first, at 1088 px, gives a background picture and one picture for each universal or
 * Apple layer; the second, at 1024 px, gives the finished catalog icon and the JSON that names it.
 */
#include "export/WatchPackageWriter.h"

#include <cstdio>
#include <memory>

#include "export/AssetCatalogContents.h"
#include "export/IconExporter.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

// The source file names and the readme spell out 1088 as text, so a change of this value has to be
// made there too.
constexpr std::int64_t sourceSize = 1088;

constexpr std::string_view readme =
    "APPLE WATCH ICON COMPOSER SOURCES\n"
    "\n"
    "Square, unmasked 1088 x 1088 px sources for the circular watchOS icon.\n"
    "Keep the background opaque and import the numbered foreground layers in order.";

// "02-Logo-1088.png"; numbers grow past two digits from the hundredth layer.
std::string sourceFileName(int number, const std::string& layerName) {
  // An int takes at most 11 characters, so with the dash and the terminating null 13 of the 16
  // bytes are used.
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d-", number);
  return prefix + IconExporter::safeFileName(layerName) + "-1088.png";
}

}  // namespace

void WatchPackageWriter::plan(const IconProject& project, ExportPlan& plan) {
  const fs::path sources = "Apple/Apple Watch/Icon Composer Sources";
  const fs::path catalogRoot = "Apple/Apple Watch/Assets.xcassets";
  const fs::path catalog = catalogRoot / "AppIcon.appiconset";

  // Drawn at 1088 px, the whole artboard is enlarged by 1088 / 1024 with
  // nothing added around it. Sources carry no effects.
  const auto design =
      plan.design(project, PreviewPlatform::watchOS, IconAppearance::standard, sourceSize);
  plan.createFolder(sources);
  // The empty set limits the picture to no layers, leaving the background alone. It differs from
  // nullopt, which the catalog icon below uses to take the layers unfiltered.
  plan.writeImage(
      sources / "Background-1088.png",
      {.source = design,
       .pixelSize = sourceSize,
       .layerIDs = std::set<Uuid>{},
       .flags = {.drawBackground = true, .opaque = IconExporter::hasOpaqueBackground(*design)},
       .fileName = {}});

  const auto exported =
      IconExporter::layerIDs(*design, {LayerExportRole::universal, LayerExportRole::apple});
  // Counts exported layers only, so the numbers have no gaps: universal A, Android B and Apple C
  // give 01 for A and 02 for C. The number also keeps layers with equal names in separate files.
  int number = 0;
  for (const auto& layer : design->layers) {
    if (!exported.contains(layer.id)) continue;
    plan.writeImage(sources / sourceFileName(++number, layer.name),
                    {.source = design,
                     .pixelSize = sourceSize,
                     .layerIDs = std::set<Uuid>{layer.id},
                     .flags = {},
                     .fileName = {}});
  }
  plan.writeText(sources / "README.txt", std::string(readme));

  // The catalog icon shows every visible layer, Android roles included, with effects.
  const auto iconDesign =
      plan.design(project, PreviewPlatform::watchOS, IconAppearance::standard, 1024);
  // Used both for the image file and for its entry in Contents.json, which must agree for the
  // catalog to find the icon.
  const std::string iconName = "AppIcon-watchOS-1024.png";
  plan.createFolder(catalog);
  plan.writeImage(catalog / iconName,
                  {.source = iconDesign,
                   .pixelSize = 1024,
                   .layerIDs = std::nullopt,
                   .flags = {.drawBackground = true,
                             .opaque = IconExporter::hasOpaqueBackground(*iconDesign),
                             .includeEffects = true},
                   .fileName = {}});

  AssetCatalogContents contents;
  contents.images.push_back({.size = "1024x1024",
                             .idiom = "universal",
                             .filename = iconName,
                             .scale = "1x",
                             .platform = "watchos"});
  plan.writeText(catalog / "Contents.json", contents.jsonText());
  plan.writeText(catalogRoot / "Contents.json", std::string(AssetCatalogContents::catalogRootText));
}

}  // namespace pictova
