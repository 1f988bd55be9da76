#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/ValidationIssue.h"
#include "model/IconProject.h"

namespace pictova {

// What the preflight popover shows for a project: the findings for its
// targets (all seven when it names none), a pass/fail headline and a summary.
struct ValidationSummary {
  std::vector<ValidationIssue> issues;
  std::int64_t errorCount = 0;
  std::int64_t visibleLayerCount = 0;

  static ValidationSummary of(const IconProject& project);

  bool passed() const { return errorCount == 0; }
  // "N export error" / "N export errors", or "Preflight passed".
  std::string headline() const;
  // "N visible layers · 1024 px master · sRGB output".
  std::string summaryLine() const;
};

}  // namespace pictova
