#pragma once

#include <optional>
#include <vector>

#include "editor/DisplayedDesign.h"
#include "model/IconProject.h"

namespace pictova {

// The design-variant operations of the preview options menu, on values: the
// document's whole project and the design the editor shows (platform,
// appearance, pixel size). The base design has no variants; every operation
// on it does nothing.
struct PreviewDesignVariants {
  // What an operation leaves behind: the new project and the design to show.
  struct Change {
    IconProject project;
    DisplayedDesign design;

    bool operator==(const Change&) const = default;
  };

  // Standard first, then each other appearance that has a variant for every
  // size on the shown platform. Variants of single sizes do not count.
  static std::vector<IconAppearance> designVariantAppearances(const IconProject& project,
                                                              const DisplayedDesign& shown);
  // The appearances a new variant can be made for, in appearance order.
  static std::vector<IconAppearance> missingAppearances(const IconProject& project,
                                                        const DisplayedDesign& shown);
  // Whether a variant of exactly the shown platform, appearance and size is stored.
  static bool hasCurrentVariant(const IconProject& project, const DisplayedDesign& shown);

  // A variant of `appearance` for every size, copied from the platform's
  // standard design for every size, which then is shown.
  static std::optional<Change> createAppearanceVariant(const IconProject& project,
                                                       const DisplayedDesign& shown,
                                                       IconAppearance appearance);
  // Removes the shown variant; the pixel size returns to all sizes, and the
  // appearance to standard once the platform has no variant of it left.
  // None when nothing was removed.
  static std::optional<Change> resetCurrentVariant(const IconProject& project,
                                                   const DisplayedDesign& shown);
};

}  // namespace pictova
