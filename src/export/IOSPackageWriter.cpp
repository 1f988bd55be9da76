/*
 * Plans two asset catalogs that share one render cache, which calls the lambda with a pixel size
 * to get a render request. The legacy table drives the second catalog: its rows each yield a file
 * name, a rendered write and a catalog entry. Both halves create their folder first and end with
 * Contents.json, whose entries are collected while the images are planned.
 */
#include "export/IOSPackageWriter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "export/AssetCatalogContents.h"
#include "export/CatalogRenderCache.h"
#include "export/IconExporter.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

// One row of the legacy catalog. The size is in points, and pixels must equal size times scale:
// 83.5 at 2x gives 167. Nothing here computes or checks that product, so a new row has to state it
// correctly.
struct LegacyIcon {
  std::string_view size;
  std::string_view idiom;
  std::string_view scale;
  std::int64_t pixels;
};

constexpr std::array<LegacyIcon, 18> legacyIcons{{
    {"20x20", "iphone", "2x", 40},
    {"20x20", "iphone", "3x", 60},
    {"29x29", "iphone", "2x", 58},
    {"29x29", "iphone", "3x", 87},
    {"40x40", "iphone", "2x", 80},
    {"40x40", "iphone", "3x", 120},
    {"60x60", "iphone", "2x", 120},
    {"60x60", "iphone", "3x", 180},
    {"20x20", "ipad", "1x", 20},
    {"20x20", "ipad", "2x", 40},
    {"29x29", "ipad", "1x", 29},
    {"29x29", "ipad", "2x", 58},
    {"40x40", "ipad", "1x", 40},
    {"40x40", "ipad", "2x", 80},
    {"76x76", "ipad", "1x", 76},
    {"76x76", "ipad", "2x", 152},
    {"83.5x83.5", "ipad", "2x", 167},
    {"1024x1024", "ios-marketing", "1x", 1024},
}};

constexpr std::string_view currentFileName = "AppIcon-1024.png";

// "AppIcon-ipad-83_5x83_5@2x.png": a dot in a file name would read as an extension.
std::string legacyFileName(const LegacyIcon& icon) {
  std::string size(icon.size);
  std::replace(size.begin(), size.end(), '.', '_');
  // The idiom is part of the name because iphone and ipad rows share sizes and scales: both have
  // 20x20 at 2x, and would otherwise claim the same file.
  return "AppIcon-" + std::string(icon.idiom) + "-" + size + "@" + std::string(icon.scale) + ".png";
}

}  // namespace

void IOSPackageWriter::plan(const IconProject& project, ExportPlan& plan) {
  const fs::path current = "Apple/iOS Current/Assets.xcassets/AppIcon.appiconset";
  const fs::path legacy = "Apple/iOS Legacy All Sizes/Assets.xcassets/AppIcon.appiconset";

  // The current image also serves the legacy App Store entry.
  CatalogRenderCache renders(plan, [&project, &plan](std::int64_t pixels) {
    const auto design =
        plan.design(project, PreviewPlatform::iOS, IconAppearance::standard, pixels);
    // The image is marked opaque only if both the base project and the design resolved for this
    // pixel size have a background; style none in either one is enough to clear the flag.
    return RenderRequest{.source = design,
                         .pixelSize = pixels,
                         .layerIDs = IconExporter::layerIDs(
                             *design, {LayerExportRole::universal, LayerExportRole::apple}),
                         .flags = {.drawBackground = true,
                                   .opaque = IconExporter::hasOpaqueBackground(project) &&
                                             IconExporter::hasOpaqueBackground(*design),
                                   .includeEffects = true,
                                   .supersample = true},
                         .fileName = {}};
  });

  plan.createFolder(current);
  const std::string currentName(currentFileName);
  plan.writeRendered(current / currentName, renders.render(1024, currentName), false);
  AssetCatalogContents currentContents;
  currentContents.images.push_back(
      {.size = "1024x1024", .idiom = "universal", .filename = currentName, .platform = "ios"});
  plan.writeText(current / "Contents.json", currentContents.jsonText());

  plan.createFolder(legacy);
  AssetCatalogContents legacyContents;
  // Several rows ask for the same pixels, 40 in three of them, yet each still gets its own file
  // and entry.
  for (const auto& icon : legacyIcons) {
    const auto name = legacyFileName(icon);
    plan.writeRendered(legacy / name, renders.render(icon.pixels, name), false);
    legacyContents.images.push_back({.size = std::string(icon.size),
                                     .idiom = std::string(icon.idiom),
                                     .filename = name,
                                     .scale = std::string(icon.scale)});
  }
  plan.writeText(legacy / "Contents.json", legacyContents.jsonText());
}

}  // namespace pictova
