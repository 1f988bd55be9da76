#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

  // Checks a written package, given what went into each file in plan order;
  // throws what it finds.
  using PackageCheck = std::function<void(const std::vector<WrittenFile>&)>;

  // Returns the number of files written. `check`, when given, runs on this
  // thread once every file is written, while the files are flushed to the
  // disk and the export's working memory is given back.
  static std::int64_t run(const ExportPlan& plan, const std::filesystem::path& packageFolder,
                          const PackageCheck& check = {});
};

}  // namespace pictova
