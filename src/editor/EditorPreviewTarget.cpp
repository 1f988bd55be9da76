/*
 * Names preview targets, checks them against the export set, and lists and hashes them, with an
 * empty platform standing for the base design.
 */
#include "editor/EditorPreviewTarget.h"

#include "model/LocalizedText.h"

namespace pictova {

std::string EditorPreviewTarget::id() const {
  return platform ? std::string(rawValue(*platform)) : "base-design";
}

bool EditorPreviewTarget::isExported(const ExportTargetSet& targets) const {
  // This also rules out an empty platform before it is dereferenced below, where platform value 0
  // looks up export target 1.
  if (!platform || targets.empty()) return true;
  // The export targets list PNG Master first, then the platforms in order.
  return targets.contains(static_cast<ExportTarget>(static_cast<int>(*platform) + 1));
}

std::string EditorPreviewTarget::title() const {
  return platform ? displayName(*platform) : localizedText("Base Design");
}

// Built on the first call and then kept, so the returned reference stays valid between calls.
const std::vector<EditorPreviewTarget>& EditorPreviewTarget::allCases() {
  static const std::vector<EditorPreviewTarget> targets = [] {
    std::vector<EditorPreviewTarget> out;
    for (PreviewPlatform platform : pictova::allCases<PreviewPlatform>())
      out.push_back(of(platform));
    return out;
  }();
  return targets;
}

}  // namespace pictova

std::size_t std::hash<pictova::EditorPreviewTarget>::operator()(
    const pictova::EditorPreviewTarget& target) const noexcept {
  if (!target.platform) return std::hash<int>{}(0);
  // Equal targets hash alike because platform is the only field they compare.
  return std::hash<std::string_view>{}(pictova::rawValue(*target.platform)) * 31 + 1;
}
