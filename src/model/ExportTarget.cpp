/*
 * Derives the full target set and the titles from the one EnumTable, so both follow a change to
 * it.
 */
#include "model/ExportTarget.h"

#include "model/LocalizedText.h"

namespace pictova {

ExportTargetSet allExportTargets() {
  auto cases = allCases<ExportTarget>();
  return ExportTargetSet(cases.begin(), cases.end());
}

std::string localizedTitle(ExportTarget target) { return localizedText(rawValue(target)); }

}  // namespace pictova
