#pragma once

#include <optional>

#include "model/IconGradient.h"
#include "model/IconProject.h"
#include "model/ModelEnums.h"
#include "model/RGBAColor.h"

namespace pictova {

// The seven background settings a background render depends on: while they
// stay equal, edits of layers, names or targets never render it again. An
// absent style differs from an explicit `none`.
struct ArtworkBackgroundSignature {
  RGBAColor top;
  RGBAColor bottom;
  double angle = 0;
  std::optional<IconGradient> gradient;
  std::optional<BackgroundStyle> style;
  std::optional<double> gridScale;
  std::optional<double> gridOpacity;

  static ArtworkBackgroundSignature of(const IconProject& project) {
    return {project.backgroundTop,        project.backgroundBottom, project.backgroundAngle,
            project.backgroundGradient,   project.backgroundStyle,  project.backgroundGridScale,
            project.backgroundGridOpacity};
  }

  bool operator==(const ArtworkBackgroundSignature&) const = default;
};

}  // namespace pictova
