#pragma once

#include <cstdint>
#include <optional>

#include "editor/EditorPreviewTarget.h"
#include "model/IconProject.h"

namespace pictova {

// Which design of the project an editor window shows and edits: the base
// design, or the variant of one platform, appearance and pixel size.
struct DisplayedDesign {
  EditorPreviewTarget target;
  IconAppearance appearance = IconAppearance::standard;
  std::optional<std::int64_t> pixelSize = std::nullopt;  // none: the variant for every size

  // The displayed project: the base project, or a copy whose background,
  // layers and groups are those of the best matching variant.
  IconProject read(const IconProject& base) const;

  // The base project after the displayed project was edited into `edited`.
  // Members no variant holds (name, targets, palette, colour maps, library
  // gradients, grid and safe area) always go to the base project. The design
  // (background, layers, groups) goes to the base design, which every stored
  // variant then follows, or, while a platform is shown, into that platform's
  // variant, which is created only when the design really changed.
  IconProject written(const IconProject& base, const IconProject& edited) const;

  bool operator==(const DisplayedDesign&) const = default;
};

}  // namespace pictova
