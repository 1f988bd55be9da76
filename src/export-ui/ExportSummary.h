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
  std::int64_t plannedFiles = 0;
  std::int64_t warningCount = 0;
  std::optional<ValidationIssue> firstError;  // in preflight order

  static ExportSummary of(const IconProject& project, const ExportTargetSet& targets);
  static bool hasBlockingErrors(const IconProject& project, const ExportTargetSet& targets);

  bool hasBlockingErrors() const { return firstError.has_value(); }
  // "N files · M warnings · sRGB".
  std::string summaryLine() const;
  // The export button's title.
  std::string exportButtonTitle(bool isExporting) const;
};

}  // namespace pictova
