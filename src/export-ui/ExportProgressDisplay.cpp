/*
 * Turns an optional progress report into the numbers and texts of the progress section. fraction()
 * feeds percent(), which feeds percentText(), and hasTotal() keeps a missing or zero total from
 * being divided by or shown as counts.
 */
#include "export-ui/ExportProgressDisplay.h"

#include <algorithm>
#include <cmath>

#include "model/LocalizedText.h"

namespace pictova {

namespace {

bool hasTotal(const std::optional<ExportProgress>& progress) {
  return progress && progress->totalUnits >= 1;
}

}  // namespace

double ExportProgressDisplay::fraction() const {
  if (!hasTotal(progress)) return 0;
  const double value =
      static_cast<double>(progress->completedUnits) / static_cast<double>(progress->totalUnits);
  // A report past its total, such as 141 of 140, still gives 1.
  return std::clamp(value, 0.0, 1.0);
}

std::int64_t ExportProgressDisplay::percent() const {
  // 12 of 140 is 8.57 on this scale and gives 9.
  return static_cast<std::int64_t>(std::round(fraction() * 100));
}

std::string ExportProgressDisplay::percentText() const {
  return localizedFormat("%@ percent", {std::to_string(percent())});
}

std::string ExportProgressDisplay::stageTitle() const {
  return progress ? localizedTitle(progress->stage) : localizedText("Preparing");
}

std::optional<std::string> ExportProgressDisplay::counts() const {
  if (!hasTotal(progress)) return std::nullopt;
  // Unlike fraction(), these are the report's own numbers, not clamped.
  return std::to_string(progress->completedUnits) + " / " + std::to_string(progress->totalUnits);
}

std::string ExportProgressDisplay::detailLine() const {
  return progress && !progress->detail.empty() ? progress->detail : " ";
}

}  // namespace pictova
