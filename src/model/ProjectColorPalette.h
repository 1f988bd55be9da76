/*
 * Defines named colours and two containers for them; a map carries an identifier of its own, while
 * a palette has none.
 */
#pragma once

#include <string>
#include <vector>

#include "model/RGBAColor.h"
#include "model/Uuid.h"

namespace pictova {

struct ProjectColorSwatch {
  Uuid id = Uuid::generate();
  std::string name;
  RGBAColor color;

  // Compares the identifier too: two swatches built separately with equal names and colours are
  // still unequal.
  bool operator==(const ProjectColorSwatch&) const = default;
};

struct ProjectColorPalette {
  std::string name;
  std::vector<ProjectColorSwatch> colors;

  // Trimmed names ("Brand Colors", "Color N" when empty), clamped colours.
  ProjectColorPalette normalized() const;

  bool operator==(const ProjectColorPalette&) const = default;
};

struct ProjectColorMap {
  Uuid id = Uuid::generate();
  std::string name;
  std::vector<ProjectColorSwatch> colors;

  bool operator==(const ProjectColorMap&) const = default;
};

}  // namespace pictova
