#pragma once

#include <functional>
#include <vector>

#include "inspector/LayerPaintMode.h"
#include "model/IconGradient.h"
#include "model/IconLayer.h"
#include "render/Rect.h"
#include "ui/Binding.h"

namespace pictova {

// The rules of the Appearance section that keep a layer's solid colour and its
// gradient apart: the solid colour is set aside while a gradient fills the
// layer and comes back with a solid fill; a layer's first gradient is derived
// from its colours. Each binding reads the layer afresh and writes it whole.

inline constexpr RGBAColor defaultGradientEndColor{0.95, 0.25, 0.65, 1};
inline constexpr RGBAColor defaultStrokeColor{1, 1, 1, 1};
inline constexpr double defaultStrokeWidth = 8;
inline constexpr double defaultTextSize = 320;

// "Layer Gradient": linear at -45°, from the start colour (the solid fill
// backup, else the fill) made transparent to the older two-colour fill's end,
// else pink.
IconGradient defaultLayerGradient(const IconLayer& layer);

// Sets the solid colour aside (once) behind a transparent fill and drops the
// older end colour; with `addDefaultGradient` a layer without a gradient gets
// its default one.
void takeGradientIntoUse(IconLayer& layer, bool addDefaultGradient);
// Puts the set-aside solid colour back, when there is one.
void giveSolidColorBack(IconLayer& layer);

LayerPaintMode paintMode(const IconLayer& layer);

Binding<LayerPaintMode> paintModeBinding(Binding<IconLayer> layer);
Binding<SVGFillMode> svgFillModeBinding(Binding<IconLayer> layer);
// Reads the default gradient while the layer has none (storing nothing);
// a write stores the gradient and takes it into use.
Binding<IconGradient> layerGradientBinding(Binding<IconLayer> layer);
// On: white when there is no colour, width 8 when none or not positive. Off:
// the colour goes, the width stays.
Binding<bool> strokeEnabledBinding(Binding<IconLayer> layer);

// The laid-out size of a text layer's text (IconRenderer::textSize).
using TextMeasurer = std::function<Size(const IconLayer&)>;
// Reads 320 while absent. A write stores at least 1 and widens the frame to
// 1.08 times the text's size (never narrower, never below 16 x 16);
// non-finite sizes are dropped.
Binding<double> textSizeBinding(Binding<IconLayer> layer, TextMeasurer measure);

// The rows of the section, in order; which exist depends on the layer.
enum class AppearanceRow {
  fillMode,   // image: original / solid colour / gradient
  paintMode,  // other kinds: solid colour / gradient
  color,
  gradient,
  shape,
  radius,
  stroke,
  strokeColor,
  strokeWidth,
  symbol,
  text,
  font,
  size,
  source,
  vectorNote,
  exportRole,
};
std::vector<AppearanceRow> appearanceRows(const IconLayer& layer);

}  // namespace pictova
