#pragma once

#include <string>
#include <vector>

#include "model/ExportTarget.h"

namespace pictova {

// One planned package in the export sheet's output tree: a fixed path label
// (shown as it is) and a localized note.
struct OutputTreeRow {
  std::string path;
  std::string note;

  bool operator==(const OutputTreeRow&) const = default;
};

struct OutputTreeRows {
  // "N output packages": counts targets, not rows.
  static std::string header(const ExportTargetSet& targets);
  // The packages `targets` calls for in display order, the export report last.
  static std::vector<OutputTreeRow> rows(const ExportTargetSet& targets);
};

}  // namespace pictova
