#pragma once

#include "export/ExportPlan.h"
#include "model/IconProject.h"

namespace pictova {

// The iOS & iPadOS asset catalogs: "Apple/iOS Current" with one 1024 px
// image, and "Apple/iOS Legacy All Sizes" with every classic iPhone, iPad and
// App Store size. Each pixel size is rendered once (13 renders for 21 files).
// The iOS appearance variants follow in the run, written by their own writer.
class IOSPackageWriter {
 public:
  IOSPackageWriter() = delete;

  static void plan(const IconProject& project, ExportPlan& plan);
};

}  // namespace pictova
