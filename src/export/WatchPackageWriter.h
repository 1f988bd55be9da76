#pragma once

#include "export/ExportPlan.h"
#include "model/IconProject.h"

namespace pictova {

// The Apple Watch package: square, unmasked 1088 px layer sources for
// building the circular icon in Icon Composer, and a single-size watchOS
// asset catalog with its 1024 px icon.
class WatchPackageWriter {
 public:
  WatchPackageWriter() = delete;

  static void plan(const IconProject& project, ExportPlan& plan);
};

}  // namespace pictova
