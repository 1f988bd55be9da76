#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "export/ExportPlan.h"
#include "export/WrittenFile.h"

namespace pictova {

// Carries out an ExportPlan below a package folder: renders, encodes and
// writes in plan order, reporting stages and units to the bound reporter.
// The first failing step ends the run with its error.
class ExportExecutor {
 public:
  ExportExecutor() = delete;

  // Returns the number of files written; `written`, when given, receives
  // what went into each file, in plan order.
  static std::int64_t run(const ExportPlan& plan, const std::filesystem::path& packageFolder,
                          std::vector<WrittenFile>* written = nullptr);
};

}  // namespace pictova
