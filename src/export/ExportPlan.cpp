/*
 * Collects an export as an ordered list of steps and a separate list of render requests that the
 * steps refer to by index. The adding methods only append, so the order of calls is the order of
 * the export. Image sources come from a small cache of resolved designs, and the totals and paths
 * are worked out by walking the steps.
 */
#include "export/ExportPlan.h"

#include <utility>

#include "model/DesignVariantChoice.h"

namespace pictova {

// Steps are built in place: moving a finished step into the list trips a
// false maybe-uninitialized warning in GCC 12.
void ExportPlan::beginStage(ExportStage stage) { steps_.emplace_back(BeginStage{stage}); }

void ExportPlan::createFolder(std::filesystem::path folder) {
  steps_.emplace_back(CreateFolder{std::move(folder)});
}

// The index is the request's position, 0 for the first. Requests are never removed or reordered,
// so it stays valid for later write steps.
ExportPlan::RenderIndex ExportPlan::render(RenderRequest request) {
  renders_.push_back(std::move(request));
  const RenderIndex index = renders_.size() - 1;
  steps_.emplace_back(Render{index});
  return index;
}

void ExportPlan::report(std::string detail, std::int64_t units) {
  steps_.emplace_back(Report{std::move(detail), units});
}

void ExportPlan::writeRendered(std::filesystem::path file, RenderIndex render,
                               bool reportsProgress) {
  steps_.emplace_back(WriteFile{std::move(file), render, reportsProgress});
}

void ExportPlan::writeText(std::filesystem::path file, std::string text) {
  steps_.emplace_back(WriteFile{std::move(file), std::move(text), false});
}

void ExportPlan::check(void (*run)(const std::filesystem::path&)) {
  steps_.emplace_back(Check{run});
}

void ExportPlan::writeAssembled(std::filesystem::path file, Assembled content,
                                bool reportsProgress) {
  steps_.push_back(WriteFile{std::move(file), std::move(content), reportsProgress});
}

void ExportPlan::writeImage(std::filesystem::path file, RenderRequest request) {
  // Replaces any name the request carried with the last path component, "icons/a.png" giving
  // "a.png". It must be read before file is moved from below.
  request.fileName = file.filename().string();
  const auto index = render(std::move(request));
  writeRendered(std::move(file), index, true);
}

std::shared_ptr<const IconProject> ExportPlan::design(const IconProject& project,
                                                      PreviewPlatform platform,
                                                      IconAppearance appearance,
                                                      std::optional<std::int64_t> pixelSize) {
  // The variant serves only as the cache key. The lambda may capture by reference because
  // designFrom runs it, if at all, before returning.
  return designFrom(project, resolvedVariant(project, platform, appearance, pixelSize),
                    [&] { return project.resolvedDesign(platform, appearance, pixelSize); });
}

// Uses the null key, so it shares its copy with design() whenever no variant applies.
std::shared_ptr<const IconProject> ExportPlan::baseDesign(const IconProject& project) {
  return designFrom(project, nullptr, [&] { return project; });
}

std::shared_ptr<const IconProject> ExportPlan::designFrom(
    const IconProject& project, const IconDesignVariant* variant,
    const std::function<IconProject()>& resolve) {
  // The project is recognised by address alone, so it must not change while its plan is being
  // made: an edit in place would still get the old copies. Clearing the map leaves designs already
  // handed out alive through their shared pointers.
  if (designsOf_ != &project) {
    designs_.clear();
    designsOf_ = &project;
  }
  // operator[] adds a null entry for a new variant, and the reference lets the next line fill it.
  // If resolve throws, the entry stays null and the next call tries again.
  std::shared_ptr<const IconProject>& design = designs_[variant];
  if (!design) design = std::make_shared<const IconProject>(resolve());
  return design;
}

std::int64_t ExportPlan::fileCount() const {
  std::int64_t count = 0;
  for (const auto& step : steps_)
    if (std::holds_alternative<WriteFile>(step)) ++count;
  return count;
}

std::int64_t ExportPlan::progressUnits() const {
  std::int64_t units = 0;
  for (const auto& step : steps_) {
    // An image from writeImage counts 1. A render reported as 1 unit and then written by two files
    // that report nothing also counts 1 in all.
    if (const auto* write = std::get_if<WriteFile>(&step); write && write->reportsProgress)
      units += 1;
    else if (const auto* report = std::get_if<Report>(&step))
      units += report->units;
  }
  return units;
}

// Folders implied only by a file's path are not listed, and repeated paths stay repeated.
std::vector<std::filesystem::path> ExportPlan::paths() const {
  std::vector<std::filesystem::path> out;
  for (const auto& step : steps_) {
    if (const auto* folder = std::get_if<CreateFolder>(&step)) out.push_back(folder->folder);
    if (const auto* write = std::get_if<WriteFile>(&step)) out.push_back(write->file);
  }
  return out;
}

}  // namespace pictova
