#pragma once

// The seven export packages. The export engine owns their meaning; the type
// lives in the model because every project stores its chosen targets.

#include <set>
#include <string>

#include "model/EnumText.h"

namespace pictova {

enum class ExportTarget { png, iOS, macOS, watchOS, android, windows, website };

template <>
struct EnumTable<ExportTarget> {
  static constexpr std::array<std::pair<ExportTarget, std::string_view>, 7> entries{{
      {ExportTarget::png, "PNG Master"},
      {ExportTarget::iOS, "iOS & iPadOS"},
      {ExportTarget::macOS, "macOS"},
      {ExportTarget::watchOS, "Apple Watch"},
      {ExportTarget::android, "Android"},
      {ExportTarget::windows, "Windows"},
      {ExportTarget::website, "Website"},
  }};
};

// Ordered by the canonical target order (the order packages are written).
using ExportTargetSet = std::set<ExportTarget>;

ExportTargetSet allExportTargets();

// localizedText of the target's English title.
std::string localizedTitle(ExportTarget target);

}  // namespace pictova
