/*
 * Runs the preflight on a project and condenses the findings into a warning count, the first error
 * and two display texts. The file count is passed in, not worked out here, so a summary can be
 * made before counting ends and made again once the number is known. The texts read the stored
 * fields alone and don't follow later project changes.
 */
#include "export-ui/ExportSummary.h"

#include <algorithm>

#include "export/PreflightRules.h"
#include "model/LocalizedText.h"

namespace pictova {

ExportSummary ExportSummary::of(const IconProject& project, const ExportTargetSet& targets,
                                std::optional<std::int64_t> plannedFiles) {
  ExportSummary summary;
  summary.plannedFiles = plannedFiles;
  for (auto& issue : validateProject(project, targets)) {
    if (issue.severity == ValidationSeverity::warning) ++summary.warningCount;
    // Moving the finding out is the loop's last use of it; once firstError is set, later errors
    // are skipped.
    if (issue.severity == ValidationSeverity::error && !summary.firstError)
      summary.firstError = std::move(issue);
  }
  return summary;
}

bool ExportSummary::hasBlockingErrors(const IconProject& project, const ExportTargetSet& targets) {
  const auto issues = validateProject(project, targets);
  return std::ranges::any_of(
      issues, [](const ValidationIssue& i) { return i.severity == ValidationSeverity::error; });
}

std::string ExportSummary::summaryLine() const {
  return localizedFormat(
      "%@ files · %@ warnings · sRGB",
      {plannedFiles ? std::to_string(*plannedFiles) : "…", std::to_string(warningCount)});
}

std::string ExportSummary::exportButtonTitle(bool isExporting) const {
  if (isExporting) return localizedText("Exporting…");
  if (!plannedFiles) return localizedText("Export");
  return localizedFormat("Export %lld files", {*plannedFiles});
}

}  // namespace pictova
