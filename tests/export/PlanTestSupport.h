#pragma once

// Reading package plans back in writer tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "export/ExportExecutor.h"
#include "export/ExportPlan.h"
#include "export/ExportProgressReporter.h"

namespace pictova::testing {

// One file of a plan; exactly one of render, text and assembled is set.
struct PlannedFile {
  std::string file;
  const RenderRequest* render = nullptr;
  const std::string* text = nullptr;
  const ExportPlan::Assembled* assembled = nullptr;
  std::size_t renderIndex = 0;  // with render
};

inline std::vector<PlannedFile> plannedFiles(const ExportPlan& plan) {
  std::vector<PlannedFile> files;
  for (const auto& step : plan.steps()) {
    const auto* write = std::get_if<ExportPlan::WriteFile>(&step);
    if (!write) continue;
    PlannedFile file{.file = write->file.string()};
    if (const auto* index = std::get_if<ExportPlan::RenderIndex>(&write->content)) {
      file.render = &plan.renders()[*index];
      file.renderIndex = *index;
    } else if (const auto* text = std::get_if<std::string>(&write->content)) {
      file.text = text;
    } else {
      file.assembled = &std::get<ExportPlan::Assembled>(write->content);
    }
    files.push_back(file);
  }
  return files;
}

inline std::vector<std::string> plannedNames(const ExportPlan& plan) {
  std::vector<std::string> names;
  for (const auto& file : plannedFiles(plan)) names.push_back(file.file);
  return names;
}

// Runs a plan below `folder` with a reporter bound and returns every
// snapshot it received.
inline std::vector<ExportProgress> runRecordingProgress(const ExportPlan& plan,
                                                        const std::filesystem::path& folder) {
  std::vector<ExportProgress> snapshots;
  ExportProgressReporter reporter(1, [&](const ExportProgress& p) { snapshots.push_back(p); });
  ExportProgressReporter::Binding binding(reporter);
  ExportExecutor::run(plan, folder);
  return snapshots;
}

// The (detail, units) of each snapshot that advanced the count or carried a detail.
inline std::vector<std::pair<std::string, std::int64_t>> progressDetails(
    const std::vector<ExportProgress>& snapshots) {
  std::vector<std::pair<std::string, std::int64_t>> details;
  std::int64_t completed = 0;
  for (const auto& snapshot : snapshots) {
    if (snapshot.detail.empty()) continue;
    details.emplace_back(snapshot.detail, snapshot.completedUnits - completed);
    completed = snapshot.completedUnits;
  }
  return details;
}

}  // namespace pictova::testing
