#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "export/ExportPlan.h"
#include "export/ExportResult.h"
#include "model/AtomicFile.h"
#include "model/ExportTarget.h"
#include "model/IconProject.h"
#include "model/ModelEnums.h"

namespace pictova {

// Turns a project into a finished folder of icon packages. Every package is
// first described as an ExportPlan by its writer, then carried out by
// ExportExecutor; the run around it checks, assembles in a hidden work folder
// inside the destination and moves the result into place.
class IconExporter {
 public:
  IconExporter() = delete;

  // Runs one export synchronously on the calling thread, reporting to the
  // reporter bound there (ExportProgressReporter::current()). Throws
  // ExportError or FileError; on failure the destination is left as it was.
  static ExportResult exportProject(const IconProject& project, const ExportTargetSet& targets,
                                    const std::filesystem::path& destination);

  // The same run for a plan made beforehand with plan(project, targets).
  static ExportResult exportPlan(const IconProject& project, const ExportTargetSet& targets,
                                 const ExportPlan& plan, const std::filesystem::path& destination);

  // Every file of the selected packages, in the order the writers produce them.
  static ExportPlan plan(const IconProject& project, const ExportTargetSet& targets);
  // Files an export writes, the export report included.
  static std::int64_t expectedFileCount(const IconProject& project, const ExportTargetSet& targets);
  // Progress units an export reports: the reporter's planned total.
  static std::int64_t expectedProgressUnits(const IconProject& project,
                                            const ExportTargetSet& targets);

  // Letters, marks, digits, "-", "_" and space kept, anything else "-",
  // trimmed; "Icon" when nothing is left.
  static std::string safeFileName(std::string_view text);
  // Visible layers whose export role (universal when unset) is in `roles`.
  static std::set<Uuid> layerIDs(const IconProject& design,
                                 std::initializer_list<LayerExportRole> roles);

  // A transparent canvas is background style none; an unset style is opaque.
  static bool hasOpaqueBackground(const IconProject& design) {
    return design.backgroundStyle != BackgroundStyle::none;
  }

  // The first name not taken in `destination`: `name`, then "name 2", "name 3", ...
  // Anything at the path, a dangling symlink included, counts as taken.
  static std::filesystem::path uniqueDestination(const std::filesystem::path& destination,
                                                 const std::string& name);
  // Moves `folder` to uniqueDestination(destination, name) without ever
  // replacing anything there; a name taken meanwhile moves it on to the next.
  static std::filesystem::path moveToFreeName(const std::filesystem::path& folder,
                                              const std::filesystem::path& destination,
                                              const std::string& name);
  // Deletes the folder and its contents; errors are ignored.
  static void removeTemporaryFolder(const std::filesystem::path& folder);

  // Draws one image of a plan and encodes it as PNG; throws
  // ExportError::renderFailed with the request's file name.
  static std::vector<std::uint8_t> renderPNG(const RenderRequest& request);
  // Writes atomically, then advances the bound reporter by one unit named by the file.
  static void writeFile(std::string_view data, const std::filesystem::path& file,
                        Durability durability = Durability::immediate);

  // Package writers: each appends its folders, renders and files to the plan.
  static void planPNGMaster(const IconProject& project, ExportPlan& plan);
  static void planIconComposerSources(const IconProject& project, ExportPlan& plan);
  static void planAppearanceVariants(const IconProject& project, PreviewPlatform platform,
                                     ExportPlan& plan);
};

}  // namespace pictova
