#pragma once

#include <string>
#include <vector>

#include "model/ExportTarget.h"
#include "model/IconProject.h"

namespace pictova {

// Which targets the export sheet writes, validates, counts and lists.
struct ExportTargetList {
  // The project's target outputs, or all seven when it names none; never empty.
  static ExportTargetSet targetSet(const IconProject& project);
  // The members of `targets` in the canonical target order.
  static std::vector<ExportTarget> selectedTargets(const ExportTargetSet& targets);
  // The one-line description under the target's title, localized.
  static std::string targetDescription(ExportTarget target);
};

}  // namespace pictova
