/*
 * Turns a project's stored outputs into the targets to work with, puts such a set in a fixed order
 * and describes single targets.
 */
#include "export-ui/ExportTargetList.h"

#include "model/LocalizedText.h"

namespace pictova {

ExportTargetSet ExportTargetList::targetSet(const IconProject& project) {
  // An empty stored set means no choice, so it can't be used to ask for an export of nothing.
  return project.targetOutputs.empty() ? allExportTargets() : project.targetOutputs;
}

std::vector<ExportTarget> ExportTargetList::selectedTargets(const ExportTargetSet& targets) {
  std::vector<ExportTarget> ordered;
  // Walking the enum table instead of the set makes the result follow the table's order, however
  // the set itself iterates.
  for (const auto& [target, name] : EnumTable<ExportTarget>::entries) {
    if (targets.contains(target)) ordered.push_back(target);
  }
  return ordered;
}

std::string ExportTargetList::targetDescription(ExportTarget target) {
  switch (target) {
    case ExportTarget::png:
      return localizedText("Transparent or opaque 1024 px PNG");
    case ExportTarget::iOS:
      return localizedText("Icon Composer sources and Xcode catalogs");
    case ExportTarget::macOS:
      return localizedText("Icon Composer sources, asset catalog, and ICNS");
    case ExportTarget::watchOS:
      return localizedText("1088 px Icon Composer sources and watchOS catalog");
    case ExportTarget::android:
      return localizedText("Adaptive, monochrome, legacy, and Play Store");
    case ExportTarget::windows:
      return localizedText("ICO plus Store, tile, and MSIX package assets");
    case ExportTarget::website:
      return localizedText("Favicon ICO, browser PNGs, and touch icon");
  }
  // Reached only by a value outside the enumerators; having no default label lets compilers warn
  // about a target without a case.
  return {};
}

}  // namespace pictova
