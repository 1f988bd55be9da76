#pragma once

#include "model/RGBAColor.h"
#include "ui/Binding.h"

namespace pictova {

// What the Effects section shows for effect fields a layer does not store.
struct EffectDefaults {
  static constexpr RGBAColor shadowColor{0, 0, 0, 1};
  static constexpr double shadowOffsetX = 0;
  static constexpr double shadowOffsetY = 10;
  // Switching the shadow on writes this opacity and nothing else.
  static constexpr double shadowOpacityWhenOn = 0.3;
  static constexpr RGBAColor innerShadowColor{0, 0, 0, 0.45};
  static constexpr double innerShadowRadius = 18;
  static constexpr double innerShadowOffsetX = 0;
  static constexpr double innerShadowOffsetY = 8;
  static constexpr double glowRadius = 24;
  static constexpr double glowOpacity = 0.65;
  static constexpr double blurRadius = 0;
  static constexpr RGBAColor glassTint{0.75, 0.9, 1, 1};
  static constexpr double glassOpacity = 0.18;
  static constexpr double glassRefraction = 0.5;
  static constexpr double glassSpecular = 0.55;
  static constexpr double glassLightAngle = 135;
};

// The shadow is on while its opacity is above 0. On writes 0.3, off writes 0;
// colour, blur and offsets stay, so switching back on restores them.
Binding<bool> shadowEnabledBinding(Binding<double> shadowOpacity);

}  // namespace pictova
