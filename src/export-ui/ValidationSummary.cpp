/*
 * Validates a project once and keeps the findings with two counts, from which the popover's texts
 * are made.
 */
#include "export-ui/ValidationSummary.h"

#include <algorithm>

#include "export/PreflightRules.h"
#include "model/LocalizedText.h"

namespace pictova {

ValidationSummary ValidationSummary::of(const IconProject& project) {
  ValidationSummary summary;
  summary.issues = validateProject(project);
  // Warnings and info findings stay in the list but don't count, so a project with three warnings
  // and no error still passes.
  summary.errorCount = std::ranges::count_if(summary.issues, [](const ValidationIssue& issue) {
    return issue.severity == ValidationSeverity::error;
  });
  summary.visibleLayerCount =
      std::ranges::count_if(project.layers, [](const IconLayer& layer) { return layer.isVisible; });
  return summary;
}

std::string ValidationSummary::headline() const {
  if (errorCount == 0) return localizedText("Preflight passed");
  const std::string count = std::to_string(errorCount);
  // Singular and plural are separate whole texts, so each can be translated by itself; zero was
  // handled above.
  return errorCount == 1 ? localizedFormat("%@ export error", {count})
                         : localizedFormat("%@ export errors", {count});
}

std::string ValidationSummary::summaryLine() const {
  return localizedFormat("%@ visible layers · 1024 px master · sRGB output",
                         {std::to_string(visibleLayerCount)});
}

}  // namespace pictova
