/*
 * Adds a folder of Windows icon files to an export plan. plan() adds the folder, then the ICO with
 * its README, the square and wide images in a subfolder, and the manifest text. Image names and
 * sizes come from WindowsPackageAssets, and windowsImage() builds each render request. The README
 * takes the same ICO name and frame sizes that go to ICOWriter, so text and file agree.
 */
#include "export/WindowsPackageWriter.h"

#include <algorithm>
#include <memory>

#include "export/ICOWriter.h"
#include "export/IconExporter.h"
#include "export/WindowsManifest.h"
#include "export/WindowsPackageAssets.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

// Every Windows image: the design for its size, the shared layers, the
// background and effects, alpha kept.
RenderRequest windowsImage(const IconProject& project, ExportPlan& plan, std::int64_t pixels) {
  auto design = plan.design(project, PreviewPlatform::windows, IconAppearance::standard, pixels);
  // The layer IDs are read through design before it is moved into the request below, so these two
  // steps can't be swapped.
  auto layers = IconExporter::layerIDs(*design, {LayerExportRole::universal});
  return {.source = std::move(design),
          .pixelSize = pixels,
          .layerIDs = std::move(layers),
          .flags = {.drawBackground = true, .includeEffects = true, .supersample = true},
          .fileName = {}};
}

}  // namespace

std::string WindowsPackageWriter::readme(const std::string& icoFileName) {
  std::string sizes;
  for (const auto size : WindowsPackageAssets::icoFrameSizes)
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
  return "WINDOWS ICON\n"
         "\n" +
         icoFileName + " contains 32-bit icon frames at:\n" + sizes +
         " px.\n"
         "\n"
         "Use this ICO as the application, executable, shortcut, or document "
         "icon.\n"
         "Every size is rendered directly from the Pictova project instead of "
         "being resized "
         "from a raster master.";
}

void WindowsPackageWriter::plan(const IconProject& project, ExportPlan& plan) {
  const fs::path folder = "Windows";
  plan.createFolder(folder);
  // The file name uses the cleaned project name, while the manifest below gets project.name as it
  // is, because templateText() does its own escaping.
  const auto icoName = IconExporter::safeFileName(project.name) + ".ico";
  ICOWriter::plan(project, WindowsPackageAssets::icoFrameSizes, {LayerExportRole::universal},
                  PreviewPlatform::windows, folder / icoName, plan);
  plan.writeText(folder / "README.txt", readme(icoName));

  const auto assets = folder / "Package Assets";
  plan.createFolder(assets);
  for (const auto& asset : WindowsPackageAssets::distinctAssets())
    plan.writeImage(assets / asset.fileName, windowsImage(project, plan, asset.pixels));

  // The icon spans the full height of a wide image, centred, with
  // transparent bands beside it.
  for (const auto& wide : WindowsPackageAssets::wideImages()) {
    // The shorter side sets the size of the square icon: a 310 x 150 tile gets a 150-pixel icon,
    // which leaves 80 transparent pixels on each side.
    auto request = windowsImage(project, plan, std::min(wide.width, wide.height));
    request.canvasWidth = wide.width;
    request.canvasHeight = wide.height;
    plan.writeImage(assets / wide.fileName, std::move(request));
  }

  plan.writeText(folder / "Package.appxmanifest.template.xml",
                 WindowsManifest::templateText(project.name));
}

}  // namespace pictova
