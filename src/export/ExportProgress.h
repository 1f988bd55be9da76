#pragma once

#include <cstdint>
#include <string>

#include "export/ExportStage.h"

namespace pictova {

// One snapshot of an export's progress, handed to the reporter's handler.
struct ExportProgress {
  ExportStage stage = ExportStage::preparing;
  std::string detail;  // the file just produced; empty when a stage begins
  std::int64_t completedUnits = 0;
  std::int64_t totalUnits = 0;  // never below completedUnits

  bool operator==(const ExportProgress&) const = default;
};

}  // namespace pictova
