#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "export/ValidationIssue.h"
#include "model/ExportTarget.h"
#include "model/IconProject.h"

namespace pictova {

// The preflight and file count the export sheet shows for one target set.
struct ExportSummary {
  std::optional<std::int64_t> plannedFiles;  // none while it is being counted
  std::int64_t warningCount = 0;
  std::optional<ValidationIssue> firstError;  // in preflight order

  // The preflight, with the file count when it is known (ExportFileCount).
  static ExportSummary of(const IconProject& project, const ExportTargetSet& targets,
                          std::optional<std::int64_t> plannedFiles);
  static bool hasBlockingErrors(const IconProject& project, const ExportTargetSet& targets);

  bool hasBlockingErrors() const { return firstError.has_value(); }
  // "N files · M warnings · sRGB", "… files" while counting.
  std::string summaryLine() const;
  // The export button's title: "Export N files", or "Export" while counting.
  std::string exportButtonTitle(bool isExporting) const;
};

}  // namespace pictova
