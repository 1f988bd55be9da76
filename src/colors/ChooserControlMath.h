#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <string>

#include "colors/HSBAColor.h"

namespace pictova {

// Geometry and steps of the saturation-brightness field and the hue strip,
// apart from their widgets.
namespace ChooserControlMath {

// The colour a pointer at `location` in a field of `size` picks: saturation
// grows to the right, brightness upward, both limited to 0...1. Nothing for an
// empty field.
std::optional<HSBAColor> saturationBrightnessAt(const HSBAColor& color, QPointF location,
                                                QSizeF size);
// Centre of the field's 16-wide marker, kept 8 inside every edge.
QPointF saturationBrightnessMarker(const HSBAColor& color, QSizeF size);
// Accessibility steps of 0.05 in saturation (direction +1 or -1).
HSBAColor stepSaturation(const HSBAColor& color, int direction);

// The hue a pointer at height `y` in a strip of `height` picks: 0 at the top,
// at most 0.999999 at the bottom. Nothing for an empty strip.
std::optional<HSBAColor> hueAt(const HSBAColor& color, double y, double height);
// Centre height of the strip's 8-high marker, kept 4 inside either end.
double hueMarkerY(const HSBAColor& color, double height);
// Accessibility steps of one degree, wrapping at both ends.
HSBAColor stepHue(const HSBAColor& color, int direction);

// Accessibility value texts, localized.
std::string saturationBrightnessValueText(const HSBAColor& color);
std::string hueValueText(const HSBAColor& color);

}  // namespace ChooserControlMath

}  // namespace pictova
