#pragma once

#include <optional>
#include <string>

#include "model/RGBAColor.h"
#include "model/Uuid.h"

namespace pictova {

// Reusable stroke, shadow and glass values; each means what the IconLayer
// field of the same name means.
struct LayerStylePreset {
  Uuid id = Uuid::generate();
  std::string name;
  std::optional<RGBAColor> strokeColor;
  std::optional<double> strokeWidth;
  std::optional<double> shadowRadius;
  std::optional<double> shadowOpacity;
  std::optional<RGBAColor> shadowColor;
  std::optional<double> shadowOffsetX;
  std::optional<double> shadowOffsetY;
  std::optional<bool> glassEnabled;
  std::optional<RGBAColor> glassTint;
  std::optional<double> glassOpacity;
  std::optional<double> glassRefraction;
  std::optional<double> glassSpecular;
  std::optional<double> glassLightAngle;

  bool operator==(const LayerStylePreset&) const = default;
};

}  // namespace pictova
