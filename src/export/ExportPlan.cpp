#include "export/ExportPlan.h"

#include <utility>

namespace pictova {

void ExportPlan::beginStage(ExportStage stage) { steps_.push_back(BeginStage{stage}); }

void ExportPlan::createFolder(std::filesystem::path folder) {
  steps_.push_back(CreateFolder{std::move(folder)});
}

ExportPlan::RenderIndex ExportPlan::render(RenderRequest request) {
  renders_.push_back(std::move(request));
  const RenderIndex index = renders_.size() - 1;
  steps_.push_back(Render{index});
  return index;
}

void ExportPlan::report(std::string detail, std::int64_t units) {
  steps_.push_back(Report{std::move(detail), units});
}

void ExportPlan::writeRendered(std::filesystem::path file, RenderIndex render,
                               bool reportsProgress) {
  steps_.push_back(WriteFile{std::move(file), render, reportsProgress});
}

void ExportPlan::writeText(std::filesystem::path file, std::string text) {
  steps_.push_back(WriteFile{std::move(file), std::move(text), false});
}

void ExportPlan::writeImage(std::filesystem::path file, RenderRequest request) {
  request.fileName = file.filename().string();
  const auto index = render(std::move(request));
  writeRendered(std::move(file), index, true);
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
    if (const auto* write = std::get_if<WriteFile>(&step); write && write->reportsProgress)
      units += 1;
    else if (const auto* report = std::get_if<Report>(&step))
      units += report->units;
  }
  return units;
}

std::vector<std::filesystem::path> ExportPlan::paths() const {
  std::vector<std::filesystem::path> out;
  for (const auto& step : steps_) {
    if (const auto* folder = std::get_if<CreateFolder>(&step)) out.push_back(folder->folder);
    if (const auto* write = std::get_if<WriteFile>(&step)) out.push_back(write->file);
  }
  return out;
}

}  // namespace pictova
