#include <memory>

#include "export/IconExporter.h"

namespace pictova {

// "PNG/<name>-1024.png": the whole base design, every visible layer whatever
// its export role, with effects.
void IconExporter::planPNGMaster(const IconProject& project, ExportPlan& plan) {
  const std::filesystem::path folder = "PNG";
  plan.createFolder(folder);
  plan.writeImage(folder / (safeFileName(project.name) + "-1024.png"),
                  {.source = plan.baseDesign(project),
                   .pixelSize = 1024,
                   .layerIDs = std::nullopt,
                   .flags = {.drawBackground = true,
                             .opaque = hasOpaqueBackground(project),
                             .includeEffects = true},
                   .fileName = {}});
}

}  // namespace pictova
