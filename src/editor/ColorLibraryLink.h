#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/IconGradient.h"
#include "model/ProjectColorPalette.h"
#include "model/RGBAColor.h"

namespace pictova {

// What an editor window needs of its floating colour library panel. The
// library's controller fills it in; until then there is no panel: nothing is
// open, and showing does nothing.
struct ColorLibraryLink {
  using WriteBack = std::function<void(const ProjectColorPalette&, std::vector<ProjectColorMap>,
                                       const std::vector<IconGradient>&)>;

  // Adds the colour to the open panel's working palette (or finds it there);
  // false when this window's panel is not open.
  std::function<bool(const RGBAColor&)> addColorToOpenSession = [](const RGBAColor&) {
    return false;
  };
  // Opens the panel on these values, which it later writes back; an open
  // panel only comes to the front.
  std::function<void(const std::string& paletteName, const std::vector<ProjectColorSwatch>&,
                     const std::vector<ProjectColorMap>&, const std::vector<IconGradient>&,
                     WriteBack)>
      show = [](const std::string&, const std::vector<ProjectColorSwatch>&,
                const std::vector<ProjectColorMap>&, const std::vector<IconGradient>&,
                WriteBack) {};
  // The open panel's working palette while it publishes one.
  std::function<std::optional<std::vector<ProjectColorSwatch>>()> liveColors = [] {
    return std::optional<std::vector<ProjectColorSwatch>>();
  };
};

}  // namespace pictova
