#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/ExportTarget.h"
#include "model/ModelEnums.h"

namespace pictova {

// What an editor window shows and edits: the base design, or the design
// variant of one preview platform.
struct EditorPreviewTarget {
  std::optional<PreviewPlatform> platform;  // none: the base design

  static EditorPreviewTarget baseDesign() { return {}; }
  static EditorPreviewTarget of(PreviewPlatform platform) { return {platform}; }

  bool isBaseDesign() const { return !platform; }
  // "base-design", or the platform's persisted name ("iOS", "Android", ...).
  std::string id() const;
  // Whether the project exports to the target's platform (an empty set
  // exports to all); the base design always is.
  bool isExported(const ExportTargetSet& targets) const;
  // The localized "Base Design", or the platform's display name.
  std::string title() const;

  // The six platform targets in platform order; the base design is not one of them.
  static const std::vector<EditorPreviewTarget>& allCases();

  bool operator==(const EditorPreviewTarget&) const = default;
};

}  // namespace pictova

template <>
struct std::hash<pictova::EditorPreviewTarget> {
  std::size_t operator()(const pictova::EditorPreviewTarget& target) const noexcept;
};
