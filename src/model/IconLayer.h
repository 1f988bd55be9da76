#pragma once

#include <optional>
#include <string>

#include "model/Bytes.h"
#include "model/IconGradient.h"
#include "model/LayerStylePreset.h"
#include "model/ModelEnums.h"
#include "model/RGBAColor.h"
#include "model/Uuid.h"

namespace pictova {

// Placement on the 1024-unit artboard: centre (y grows upward), frame size,
// rotation in degrees clockwise on screen.
struct LayerTransform {
  double x = 512;
  double y = 512;
  double width = 520;
  double height = 520;
  double rotation = 0;

  // Half the width and height of the upright box around the turned frame.
  struct HalfExtents {
    double width = 0, height = 0;
  };
  HalfExtents rotatedHalfExtents() const;

  bool operator==(const LayerTransform&) const = default;
};

// One layer. Member defaults are the values of a new layer; absent optionals
// take each reader's own fallback, which is never written back.
struct IconLayer {
  Uuid id = Uuid::generate();
  std::string name;
  LayerKind kind = LayerKind::symbol;
  ShapeKind shape = ShapeKind::roundedRectangle;
  std::string symbolName = "wand.and.sparkles";
  std::string text = "A";
  std::optional<Bytes> imageData;
  std::optional<std::string> sourceFilename;
  std::optional<std::string> sourceUTI;
  std::optional<SVGFillMode> svgFillMode;
  std::optional<RGBAColor> gradientEnd;
  std::optional<IconGradient> gradient;
  std::optional<bool> gradientEnabled;
  std::optional<RGBAColor> solidFillBackup;
  std::optional<RGBAColor> strokeColor;
  std::optional<double> strokeWidth;
  std::optional<LayerBlendMode> blendMode;
  std::optional<LayerExportRole> exportRole;
  std::optional<std::string> fontName;
  std::optional<double> fontSize;
  LayerTransform transform;
  RGBAColor fill{1, 1, 1, 1};
  double opacity = 1;
  double cornerRadius = 110;
  bool isVisible = true;
  bool isLocked = false;
  double shadowRadius = 16;
  double shadowOpacity = 0;
  std::optional<RGBAColor> shadowColor;
  std::optional<double> shadowOffsetX;
  std::optional<double> shadowOffsetY;
  std::optional<bool> innerShadowEnabled;
  std::optional<RGBAColor> innerShadowColor;
  std::optional<double> innerShadowRadius;
  std::optional<double> innerShadowOffsetX;
  std::optional<double> innerShadowOffsetY;
  std::optional<bool> glowEnabled;
  std::optional<RGBAColor> glowColor;
  std::optional<double> glowRadius;
  std::optional<double> glowOpacity;
  std::optional<double> blurRadius;
  std::optional<bool> glassEnabled;
  std::optional<RGBAColor> glassTint;
  std::optional<double> glassOpacity;
  std::optional<double> glassRefraction;
  std::optional<double> glassSpecular;
  std::optional<double> glassLightAngle;
  std::optional<Uuid> groupID;
  std::optional<Uuid> maskLayerID;
  std::optional<Uuid> stylePresetID;

  // A copy whose whole stroke, shadow and glass style is the preset's.
  IconLayer applyingStylePreset(const LayerStylePreset& preset) const;
  // Whether the layer is filled with a gradient rather than its solid fill.
  bool usesGradientFill() const;
  // How the layer's vector artwork is coloured.
  SVGFillMode effectiveSVGFillMode() const;
  // Whether the imported artwork is SVG: its source type names svg, or its
  // file name ends in ".svg" (in any case).
  bool hasSVGSource() const;

  bool operator==(const IconLayer&) const = default;
};

}  // namespace pictova
