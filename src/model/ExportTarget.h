#pragma once

// The seven export packages. The export engine owns their meaning; the type
// lives in the model because every project stores its chosen targets.

#include <set>
#include <string>

#include "model/EnumText.h"
#include "model/LocalizedText.h"

namespace pictova {

enum class ExportTarget { png, iOS, macOS, watchOS, android, windows, website };

template <>
struct EnumTable<ExportTarget> {
  static constexpr std::array<std::pair<ExportTarget, std::string_view>, 7> entries{{
      {ExportTarget::png, localizable("PNG Master")},
      {ExportTarget::iOS, localizable("iOS & iPadOS")},
      {ExportTarget::macOS, localizable("macOS")},
      {ExportTarget::watchOS, localizable("Apple Watch")},
      {ExportTarget::android, localizable("Android")},
      {ExportTarget::windows, localizable("Windows")},
      {ExportTarget::website, localizable("Website")},
  }};
};

// Ordered by the canonical target order (the order packages are written).
using ExportTargetSet = std::set<ExportTarget>;

ExportTargetSet allExportTargets();

// localizedText of the target's English title.
std::string localizedTitle(ExportTarget target);

}  // namespace pictova
