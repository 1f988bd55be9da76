#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "model/EnumText.h"

namespace pictova {

// The colour behind the preview tiles, chosen to judge an icon against. The
// choice lives only as long as the strip that shows it.
enum class PreviewEvaluationBackground { workspace, gray50, gray75 };

// The raw values are also the picker's labels, shown as they stand.
template <>
struct EnumTable<PreviewEvaluationBackground> {
  static constexpr std::array<std::pair<PreviewEvaluationBackground, std::string_view>, 3> entries{{
      {PreviewEvaluationBackground::workspace, "90% gray"},
      {PreviewEvaluationBackground::gray50, "50% neutral gray"},
      {PreviewEvaluationBackground::gray75, "75% neutral gray"},
  }};
};

// The sRGB grey level (red = green = blue, 0...255) of the strip's fill.
int grayLevel(PreviewEvaluationBackground background);

}  // namespace pictova
