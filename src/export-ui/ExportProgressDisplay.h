#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "export/ExportProgress.h"

namespace pictova {

// What the export sheet's progress section shows for the latest report.
struct ExportProgressDisplay {
  std::optional<ExportProgress> progress;

  // completed / total clamped to 0…1; 0 without a report or with a total below 1.
  double fraction() const;
  // fraction × 100, halves rounded away from zero.
  std::int64_t percent() const;
  // "N percent", the bar's accessible value.
  std::string percentText() const;
  // The stage's title, "Preparing" without a report.
  std::string stageTitle() const;
  // "12 / 140"; nothing without a report or with a total below 1.
  std::optional<std::string> counts() const;
  // The report's detail, or a single space so the line keeps its height.
  std::string detailLine() const;
};

}  // namespace pictova
