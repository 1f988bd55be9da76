#pragma once

#include "export/ExportPlan.h"
#include "model/IconProject.h"

namespace pictova {

// The macOS fallback package: an asset catalog and a classic iconset holding
// the same ten PNG files, and "AppIcon.icns" assembled from them. Seven
// renders serve all of them. The macOS appearance variants follow in the
// run, written by their own writer.
class MacOSPackageWriter {
 public:
  MacOSPackageWriter() = delete;

  static void plan(const IconProject& project, ExportPlan& plan);
};

}  // namespace pictova
