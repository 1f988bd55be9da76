/*
 * Plans the Android package: launcher icons, adaptive-icon layers, their XML and the store icon.
 * For each density, plan adds the folders and then the images, with the project resolved anew for
 * the appearance and pixel size at hand. The helpers differ mainly in which layer roles they pick
 * and which render flags they set. Paths are relative to the package folder, which
 * checkPlayStoreIcon receives later to find the written file. The total is 6 densities × 5 images
 * + 4 XML files + 1 store icon = 35.
 */
#include "export/AndroidPackageWriter.h"

#include <algorithm>
#include <memory>

#include "export/ExportError.h"
#include "export/IconExporter.h"
#include "model/FileError.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view androidNamespace = "http://schemas.android.com/apk/res/android";

// Fixes the platform to Android, so the callers here can't resolve a design for another one by
// mistake.
std::shared_ptr<const IconProject> androidDesign(const IconProject& project, ExportPlan& plan,
                                                 IconAppearance appearance, std::int64_t pixels) {
  return plan.design(project, PreviewPlatform::android, appearance, pixels);
}

// The legacy square and round launcher icons: the whole icon with its
// effects, cut to the launcher outline.
void planLauncherIcons(const IconProject& project, const fs::path& folder, std::int64_t pixels,
                       ExportPlan& plan) {
  // Both icons share this design and layer set; they differ in file name and clip alone. Layers
  // with the monochrome role are left out.
  const auto design = androidDesign(project, plan, IconAppearance::standard, pixels);
  const auto layers = IconExporter::layerIDs(
      *design, {LayerExportRole::universal, LayerExportRole::androidForeground,
                LayerExportRole::androidBackground});
  const RenderFlags flags{.drawBackground = true, .includeEffects = true, .supersample = true};
  for (const auto& [file, clip] : {std::pair{"ic_launcher.png", ImageClip::roundedRectangle},
                                   std::pair{"ic_launcher_round.png", ImageClip::circle}})
    plan.writeImage(folder / file, {.source = design,
                                    .pixelSize = pixels,
                                    .layerIDs = layers,
                                    .flags = flags,
                                    .fileName = {},
                                    .clip = clip});
}

// The three adaptive-icon layers: the whole artboard on the full 108 dp
// layer, never supersampled and without effects.
void planAdaptiveLayers(const IconProject& project, const fs::path& folder, std::int64_t pixels,
                        ExportPlan& plan) {
  // Background and foreground are drawn from the same standard design, so the two images line up
  // when the launcher stacks them.
  const auto design = androidDesign(project, plan, IconAppearance::standard, pixels);
  // The opaque flag follows the design: it is set only when the exporter finds the background
  // opaque, so a see-through background keeps its alpha.
  plan.writeImage(
      folder / "ic_launcher_background.png",
      {.source = design,
       .pixelSize = pixels,
       .layerIDs = IconExporter::layerIDs(*design, {LayerExportRole::androidBackground}),
       .flags = {.drawBackground = true, .opaque = IconExporter::hasOpaqueBackground(*design)},
       .fileName = {}});
  // Default flags leave the background undrawn; painting it here would cover the separate
  // background layer.
  plan.writeImage(folder / "ic_launcher_foreground.png",
                  {.source = design,
                   .pixelSize = pixels,
                   .layerIDs = IconExporter::layerIDs(
                       *design, {LayerExportRole::universal, LayerExportRole::androidForeground}),
                   .flags = {},
                   .fileName = {}});

  // The monochrome appearance needs its own resolved design, since layers may look different there
  // than in the standard one.
  const auto mono = androidDesign(project, plan, IconAppearance::monochrome, pixels);
  // Held in a variable so that the ID set can be moved out below while the flags, a separate
  // member, are still read.
  AndroidPackageWriter::MonochromeLayer layer = AndroidPackageWriter::monochromeLayer(*mono);
  plan.writeImage(folder / "ic_launcher_monochrome.png", {.source = mono,
                                                          .pixelSize = pixels,
                                                          .layerIDs = std::move(layer.layerIDs),
                                                          .flags = layer.flags,
                                                          .fileName = {}});
}

}  // namespace

AndroidPackageWriter::MonochromeLayer AndroidPackageWriter::monochromeLayer(
    const IconProject& monochromeDesign) {
  // A design with its own monochrome artwork uses only that, even when it is
  // hidden; otherwise the foreground's silhouette stands in.
  const bool hasMonochromeLayer = std::any_of(
      monochromeDesign.layers.begin(), monochromeDesign.layers.end(), [](const IconLayer& layer) {
        return layer.exportRole == LayerExportRole::androidMonochrome;
      });
  // With roles universal, androidForeground and androidMonochrome present, only the last is drawn;
  // without it, the first two are. Both cases use the silhouette flag. Background layers are never
  // picked, as they could fill the whole shape.
  return {hasMonochromeLayer
              ? IconExporter::layerIDs(monochromeDesign, {LayerExportRole::androidMonochrome})
              : IconExporter::layerIDs(monochromeDesign, {LayerExportRole::universal,
                                                          LayerExportRole::androidForeground}),
          {.silhouette = true}};
}

// The drawable names must match the PNG names in planAdaptiveLayers without their extension,
// because Android looks resources up by that name. The text ends without a line break.
std::string AndroidPackageWriter::adaptiveIconXML(bool withMonochrome) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  xml += "<adaptive-icon xmlns:android=\"" + std::string(androidNamespace) + "\">\n";
  xml += "    <background android:drawable=\"@drawable/ic_launcher_background\" />\n";
  xml += "    <foreground android:drawable=\"@drawable/ic_launcher_foreground\" />\n";
  if (withMonochrome)
    xml += "    <monochrome android:drawable=\"@drawable/ic_launcher_monochrome\" />\n";
  xml += "</adaptive-icon>";
  return xml;
}

// Needs the icon to be on disk already, so it is handed to the plan as a check and not called
// while planning.
void AndroidPackageWriter::checkPlayStoreIcon(const fs::path& packageFolder) {
  const auto file = packageFolder / playStoreFolder / playStoreFile;
  std::error_code error;
  // The error_code overload avoids a filesystem exception, so a missing or unreadable file is
  // reported as the program's own FileError.
  const auto bytes = fs::file_size(file, error);
  if (error) throw FileError(FileError::Code::readUnknown, file.filename().string(), error.value());
  // The limit itself is allowed: 1,048,576 bytes pass and 1,048,577 fail.
  if (bytes > static_cast<std::uintmax_t>(playStoreMaximumBytes))
    throw ExportError::playStoreIconTooLarge(static_cast<std::int64_t>(bytes));
}

void AndroidPackageWriter::plan(const IconProject& project, ExportPlan& plan) {
  const fs::path res{resourceFolder};
  for (const auto& density : densities) {
    // Launcher icons go to mipmap folders and adaptive layers to drawable folders, matching the
    // @drawable references in the XML. For xhdpi, at twice the base density, that means 96 and 216
    // pixels.
    const auto mipmap = res / ("mipmap-" + std::string(density.name));
    const auto drawable = res / ("drawable-" + std::string(density.name));
    plan.createFolder(mipmap);
    plan.createFolder(drawable);
    planLauncherIcons(project, mipmap, density.legacyPixels, plan);
    planAdaptiveLayers(project, drawable, density.adaptivePixels, plan);
  }

  // Android picks the highest version folder the device supports: API 33 and later get the XML
  // with the monochrome layer, API 26 to 32 the one without. The square and round files have the
  // same content, because the launcher applies the mask itself.
  for (const bool withMonochrome : {false, true}) {
    const auto folder = res / (withMonochrome ? "mipmap-anydpi-v33" : "mipmap-anydpi-v26");
    plan.createFolder(folder);
    for (const char* file : {"ic_launcher.xml", "ic_launcher_round.xml"})
      plan.writeText(folder / file, adaptiveIconXML(withMonochrome));
  }

  constexpr std::int64_t storePixels = 512;
  const auto design = androidDesign(project, plan, IconAppearance::standard, storePixels);
  plan.createFolder(playStoreFolder);
  // No clip is set, unlike for the legacy launcher icons, so the store icon keeps its full square.
  plan.writeImage(fs::path(playStoreFolder) / playStoreFile,
                  {.source = design,
                   .pixelSize = storePixels,
                   .layerIDs = IconExporter::layerIDs(
                       *design, {LayerExportRole::universal, LayerExportRole::androidForeground,
                                 LayerExportRole::androidBackground}),
                   .flags = {.drawBackground = true, .includeEffects = true, .supersample = true},
                   .fileName = {}});
  // Google Play refuses larger files; the size that counts is the one on disk.
  plan.check(checkPlayStoreIcon);
}

}  // namespace pictova
