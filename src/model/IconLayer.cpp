/*
 * Works out a layer's turned bounds, its styled copy and its kind of fill without changing the
 * layer. For an image, usesGradientFill relies on effectiveSVGFillMode, which looks at the source
 * type and file name when neither a mode nor an end colour is stored.
 */
#include "model/IconLayer.h"

#include <unicode/unistr.h>

#include <cmath>
#include <numbers>

namespace pictova {

LayerTransform::HalfExtents LayerTransform::rotatedHalfExtents() const {
  const double turn = rotation * std::numbers::pi / 180;
  // Absolute values keep the extents positive in every quadrant, so 30 and 150 degrees give the
  // same box. A 200 by 100 frame turned by 90 degrees gives half extents of about 50 and 100.
  const double c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
  return {(width * c + height * s) / 2, (width * s + height * c) / 2};
}

namespace {

bool containsSvgIgnoringCase(const std::string& text) {
  icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(text);
  lowered.toLower();
  return lowered.indexOf(icu::UnicodeString("svg")) >= 0;
}

// The dot counts: "Logo.SVG" matches and "logosvg" does not.
bool endsWithSvgExtension(const std::string& filename) {
  icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(filename);
  lowered.toLower();
  return lowered.endsWith(icu::UnicodeString(".svg"));
}

}  // namespace

IconLayer IconLayer::applyingStylePreset(const LayerStylePreset& preset) const {
  // Fill, inner shadow, glow and blur keep the layer's own values.
  IconLayer layer = *this;
  layer.strokeColor = preset.strokeColor;
  layer.strokeWidth = preset.strokeWidth;
  // The layer holds these two as plain numbers, so an absent preset value becomes the new-layer
  // default, 16 or 0, and does not leave the old shadow in place.
  layer.shadowRadius = preset.shadowRadius.value_or(16);
  layer.shadowOpacity = preset.shadowOpacity.value_or(0);
  layer.shadowColor = preset.shadowColor;
  layer.shadowOffsetX = preset.shadowOffsetX;
  layer.shadowOffsetY = preset.shadowOffsetY;
  layer.glassEnabled = preset.glassEnabled;
  layer.glassTint = preset.glassTint;
  layer.glassOpacity = preset.glassOpacity;
  layer.glassRefraction = preset.glassRefraction;
  layer.glassSpecular = preset.glassSpecular;
  layer.glassLightAngle = preset.glassLightAngle;
  layer.stylePresetID = preset.id;
  return layer;
}

bool IconLayer::usesGradientFill() const {
  // Images answer by their fill mode alone; gradientEnabled is not consulted for them.
  if (kind == LayerKind::image) return effectiveSVGFillMode() == SVGFillMode::gradient;
  if (gradientEnabled) return *gradientEnabled;
  return gradient.has_value() || gradientEnd.has_value();
}

SVGFillMode IconLayer::effectiveSVGFillMode() const {
  if (svgFillMode) return *svgFillMode;
  // An end colour outranks the source type, so SVG artwork with one is filled with a gradient, not
  // tinted.
  if (gradientEnd) return SVGFillMode::gradient;
  if (hasSVGSource()) return SVGFillMode::tint;
  return SVGFillMode::original;
}

bool IconLayer::hasSVGSource() const {
  return (sourceUTI && containsSvgIgnoringCase(*sourceUTI)) ||
         (sourceFilename && endsWithSvgExtension(*sourceFilename));
}

}  // namespace pictova
