#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ModelEnums.h"
#include "model/RGBAColor.h"
#include "model/Uuid.h"

namespace pictova {

struct GradientStop {
  Uuid id = Uuid::generate();
  double location = 0;  // 0...1 along a linear or radial gradient
  RGBAColor color;
  std::optional<double> x;       // freeform point, fraction of the filled area
  std::optional<double> y;
  std::optional<double> radius;  // freeform reach, 0.01...2

  bool operator==(const GradientStop&) const = default;
};

struct IconGradient {
  Uuid id = Uuid::generate();
  std::string name;  // makeDefault() gives the localized "Gradient"
  GradientKind kind = GradientKind::linear;
  double angle = -45;
  double centerX = 0.5;
  double centerY = 0.5;
  double radius = 0.7;
  std::optional<double> scaleX;
  std::optional<double> scaleY;
  std::vector<GradientStop> stops;

  // The default gradient: blue to purple, named "Gradient".
  static IconGradient makeDefault();
  // A repaired copy: clamped values, stops sorted by location, at least one stop.
  IconGradient normalized() const;

  bool operator==(const IconGradient&) const = default;
};

}  // namespace pictova
