/*
 * Plans the macOS package by adding folders, renders, one JSON text and an assembled container to
 * the ExportPlan. A single table drives both PNG folders and the catalog's entries, and a render
 * cache keyed by pixel size lets entries of equal size share a render. The container comes last
 * because it is built from the renders that the loop over the table has gathered in that cache.
 */
#include "export/MacOSPackageWriter.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "export/AssetCatalogContents.h"
#include "export/CatalogRenderCache.h"
#include "export/ICNSWriter.h"
#include "export/IconExporter.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

struct MacIcon {
  std::string_view size;
  std::string_view scale;
  std::string_view fileName;
  std::int64_t pixels;
};

// The last field is the size times the scale, so 32, 256 and 512 each occur twice: ten names, but
// seven distinct pixel sizes.
constexpr std::array<MacIcon, 10> macIcons{{
    {"16x16", "1x", "icon_16x16.png", 16},
    {"16x16", "2x", "icon_16x16@2x.png", 32},
    {"32x32", "1x", "icon_32x32.png", 32},
    {"32x32", "2x", "icon_32x32@2x.png", 64},
    {"128x128", "1x", "icon_128x128.png", 128},
    {"128x128", "2x", "icon_128x128@2x.png", 256},
    {"256x256", "1x", "icon_256x256.png", 256},
    {"256x256", "2x", "icon_256x256@2x.png", 512},
    {"512x512", "1x", "icon_512x512.png", 512},
    {"512x512", "2x", "icon_512x512@2x.png", 1024},
}};

}  // namespace

void MacOSPackageWriter::plan(const IconProject& project, ExportPlan& plan) {
  const fs::path package = "Apple/macOS Fallback";
  const fs::path catalog = package / "Assets.xcassets/AppIcon.appiconset";
  const fs::path iconset = package / "AppIcon.iconset";
  plan.createFolder(catalog);
  plan.createFolder(iconset);

  // The whole artboard fills the square, transparent wherever nothing draws.
  CatalogRenderCache renders(plan, [&project, &plan](std::int64_t pixels) {
    const auto design =
        plan.design(project, PreviewPlatform::macOS, IconAppearance::standard, pixels);
    return RenderRequest{
        .source = design,
        .pixelSize = pixels,
        .layerIDs =
            IconExporter::layerIDs(*design, {LayerExportRole::universal, LayerExportRole::apple}),
        .flags = {.drawBackground = true, .includeEffects = true, .supersample = true},
        .fileName = {}};
  });

  AssetCatalogContents contents;
  for (const auto& icon : macIcons) {
    const std::string name(icon.fileName);
    const auto render = renders.render(icon.pixels, name);
    plan.writeRendered(catalog / name, render, false);
    plan.writeRendered(iconset / name, render, false);
    contents.images.push_back({.size = std::string(icon.size),
                               .idiom = "mac",
                               .filename = name,
                               .scale = std::string(icon.scale)});
  }
  plan.writeText(catalog / "Contents.json", contents.jsonText());

  // The container carries the PNG bytes already written, not new renders.
  std::vector<std::int64_t> sizes;
  // Filled in step with sizes, so parts[i] is the render that is sizes[i] pixels wide; the
  // assemble callback relies on that pairing.
  std::vector<ExportPlan::RenderIndex> parts;
  for (const auto& [pixels, render] : renders.renders()) {
    sizes.push_back(pixels);
    parts.push_back(render);
  }
  plan.writeAssembled(package / "AppIcon.icns",
                      {.parts = std::move(parts),
                       .assemble =
                           [sizes](const std::vector<std::span<const std::uint8_t>>& pngs) {
                             // The callback holds its own copy of sizes, so it does not depend on
                             // this function's locals. Each PNG is keyed by its pixel size.
                             std::map<std::int64_t, std::span<const std::uint8_t>> images;
                             for (std::size_t i = 0; i < sizes.size(); ++i)
                               images.emplace(sizes[i], pngs[i]);
                             return ICNSWriter::makeICNS(images);
                           }},
                      true);
}

}  // namespace pictova
