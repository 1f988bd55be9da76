/*
 * Tidies a copy of a palette and returns it, leaving the palette it was called on unchanged.
 */
#include "model/ProjectColorPalette.h"

#include "model/LocalizedText.h"
#include "model/TextUtilities.h"

namespace pictova {

ProjectColorPalette ProjectColorPalette::normalized() const {
  ProjectColorPalette p = *this;
  p.name = trimmedWhitespace(p.name);
  if (p.name.empty()) p.name = localizedText("Brand Colors");
  // Fallback numbers follow position, counted from 1: an unnamed third swatch becomes "Color 3",
  // even if another swatch has that name.
  for (std::size_t i = 0; i < p.colors.size(); ++i) {
    auto& swatch = p.colors[i];
    swatch.name = trimmedWhitespace(swatch.name);
    // Deliberately not localized: a stable, numbered fallback name.
    if (swatch.name.empty()) swatch.name = "Color " + std::to_string(i + 1);
    swatch.color = swatch.color.clampedToUnit();
  }
  return p;
}

}  // namespace pictova
