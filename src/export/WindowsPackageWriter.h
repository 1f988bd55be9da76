#pragma once

#include <string>

#include "export/ExportPlan.h"
#include "model/IconProject.h"

namespace pictova {

// "Windows": the application ICO with its README, the MSIX package assets
// (square, scaled, target-size, unplated, wide tiles and splash screens) and
// the package manifest template.
class WindowsPackageWriter {
 public:
  WindowsPackageWriter() = delete;

  static std::string readme(const std::string& icoFileName);

  // Appends the package to the plan: 63 files.
  static void plan(const IconProject& project, ExportPlan& plan);
};

}  // namespace pictova
