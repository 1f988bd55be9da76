/*
 * Gives the appearance controls bindings onto single aspects of a layer, and lists the rows that
 * suit it. A write fetches the current layer, edits a copy and sets it whole. The paint bindings
 * share one rule: while a gradient is in use, the solid colour waits in solidFillBackup and fill
 * is transparent; takeGradientIntoUse and giveSolidColorBack move a layer between the two states.
 */
#include "inspector/AppearanceBindings.h"

#include <algorithm>
#include <cmath>

#include <QString>

#include "model/LocalizedText.h"

namespace pictova {
namespace {

// Reads through the binding and writes the layer changed by `change`.
template <typename T>
Binding<T> layerRule(Binding<IconLayer> layer, std::function<T(const IconLayer&)> read,
                     std::function<void(IconLayer&, const T&)> change) {
  return {[get = layer.get, read] { return read(get()); },
          [get = layer.get, set = layer.set, change](const T& value) {
            // The layer is read again at write time, so changes made through other bindings since
            // the last read are kept.
            IconLayer edited = get();
            change(edited, value);
            set(edited);
          }};
}

// The name is lowercased first, so "Logo.SVG" counts too; a layer without a file name does not.
bool hasSVGFileName(const IconLayer& layer) {
  return layer.sourceFilename &&
         QString::fromStdString(*layer.sourceFilename).toLower().endsWith(QStringLiteral(".svg"));
}

}  // namespace

IconGradient defaultLayerGradient(const IconLayer& layer) {
  // The backup comes first because it holds the solid colour while a gradient is in use. The first
  // stop takes its red, green and blue at alpha 0, so the gradient fades in from a transparent
  // form of that colour.
  const RGBAColor start = layer.solidFillBackup.value_or(layer.fill);
  IconGradient gradient;
  gradient.name = localizedText("Layer Gradient");
  gradient.kind = GradientKind::linear;
  gradient.angle = -45;
  gradient.centerX = 0.5;
  gradient.centerY = 0.5;
  gradient.radius = 0.7;
  GradientStop first;
  first.location = 0;
  first.color = {start.red, start.green, start.blue, 0};
  GradientStop last;
  last.location = 1;
  last.color = layer.gradientEnd.value_or(defaultGradientEndColor);
  gradient.stops = {first, last};
  return gradient;
}

// Safe to repeat only because an existing backup is kept: a second call would otherwise store the
// fill whose alpha the first call had set to 0. gradientEnd is cleared last, since
// defaultLayerGradient reads it for the final stop.
void takeGradientIntoUse(IconLayer& layer, bool addDefaultGradient) {
  if (!layer.solidFillBackup) layer.solidFillBackup = layer.fill;
  layer.fill.alpha = 0;
  if (addDefaultGradient && !layer.gradient) layer.gradient = defaultLayerGradient(layer);
  layer.gradientEnd.reset();
}

// Without a backup the fill is already the solid colour and stays as it is. The layer's gradient
// is left in place, so switching to gradient again finds it instead of a new default.
void giveSolidColorBack(IconLayer& layer) {
  if (!layer.solidFillBackup) return;
  layer.fill = *layer.solidFillBackup;
  layer.solidFillBackup.reset();
}

LayerPaintMode paintMode(const IconLayer& layer) {
  return layer.usesGradientFill() ? LayerPaintMode::gradient : LayerPaintMode::solid;
}

Binding<LayerPaintMode> paintModeBinding(Binding<IconLayer> layer) {
  return layerRule<LayerPaintMode>(std::move(layer), paintMode,
                                   [](IconLayer& edited, const LayerPaintMode& mode) {
                                     edited.gradientEnabled = mode == LayerPaintMode::gradient;
                                     if (mode == LayerPaintMode::gradient)
                                       takeGradientIntoUse(edited, true);
                                     else
                                       giveSolidColorBack(edited);
                                   });
}

Binding<SVGFillMode> svgFillModeBinding(Binding<IconLayer> layer) {
  return layerRule<SVGFillMode>(
      std::move(layer), [](const IconLayer& l) { return l.effectiveSVGFillMode(); },
      [](IconLayer& edited, const SVGFillMode& mode) {
        edited.svgFillMode = mode;
        // Each mode other than gradient, tint included, gets the solid colour back.
        if (mode == SVGFillMode::gradient)
          takeGradientIntoUse(edited, true);
        else
          giveSolidColorBack(edited);
      });
}

Binding<IconGradient> layerGradientBinding(Binding<IconLayer> layer) {
  return layerRule<IconGradient>(
      std::move(layer),
      [](const IconLayer& l) { return l.gradient ? *l.gradient : defaultLayerGradient(l); },
      [](IconLayer& edited, const IconGradient& gradient) {
        edited.gradient = gradient;
        edited.gradientEnabled = true;
        // The gradient was assigned just above, so no default is asked for; the call is still
        // needed to put the solid fill aside.
        takeGradientIntoUse(edited, false);
      });
}

Binding<bool> strokeEnabledBinding(Binding<IconLayer> layer) {
  return layerRule<bool>(
      std::move(layer), [](const IconLayer& l) { return l.strokeColor.has_value(); },
      [](IconLayer& edited, const bool& enabled) {
        // Switching off clears only the colour. The width survives, so switching on again brings
        // back the old width with the default colour.
        if (!enabled) {
          edited.strokeColor.reset();
          return;
        }
        if (!edited.strokeColor) edited.strokeColor = defaultStrokeColor;
        // Written as a negation so that a NaN width is replaced too, along with zero and negative
        // ones.
        if (!edited.strokeWidth || !(*edited.strokeWidth > 0))
          edited.strokeWidth = defaultStrokeWidth;
      });
}

Binding<double> textSizeBinding(Binding<IconLayer> layer, TextMeasurer measure) {
  return {[get = layer.get] { return get().fontSize.value_or(defaultTextSize); },
          [get = layer.get, set = layer.set, measure](const double& size) {
            if (!std::isfinite(size)) return;
            IconLayer edited = get();
            edited.fontSize = std::max(size, 1.0);
            // The text is measured after the new size is set, because the frame has to fit the new
            // text.
            const Size text = measure(edited);
            LayerTransform& frame = edited.transform;
            // The frame grows but never shrinks here: text 110 wide needs ceil(118.8) = 119, so a
            // frame of 90 becomes 119 and one of 200 stays. A smaller font size therefore leaves
            // the frame as it was.
            frame.width = std::max({16.0, frame.width, std::ceil(1.08 * text.width)});
            frame.height = std::max({16.0, frame.height, std::ceil(1.08 * text.height)});
            set(edited);
          }};
}

// The order of the result is paint rows, rows for the layer's kind, then the export role. Inside
// this function paintMode names the row, not the function above, because of the using enum.
std::vector<AppearanceRow> appearanceRows(const IconLayer& layer) {
  using enum AppearanceRow;
  std::vector<AppearanceRow> rows;
  if (layer.kind == LayerKind::image) {
    rows.push_back(fillMode);
    const SVGFillMode mode = layer.effectiveSVGFillMode();
    // An image in another mode gets neither a colour nor a gradient row.
    if (mode == SVGFillMode::tint) rows.push_back(color);
    if (mode == SVGFillMode::gradient) rows.push_back(gradient);
  } else {
    rows.push_back(paintMode);
    rows.push_back(layer.usesGradientFill() ? gradient : color);
  }
  switch (layer.kind) {
    case LayerKind::shape:
      rows.insert(rows.end(), {shape, radius, stroke});
      // The stroke's details are listed only while it has a colour, the same test
      // strokeEnabledBinding reads.
      if (layer.strokeColor) rows.insert(rows.end(), {strokeColor, strokeWidth});
      break;
    case LayerKind::symbol:
      rows.push_back(symbol);
      break;
    case LayerKind::text:
      rows.insert(rows.end(), {text, font, size});
      break;
    case LayerKind::image:
      if (layer.sourceFilename) rows.push_back(source);
      if (hasSVGFileName(layer)) rows.push_back(vectorNote);
      break;
  }
  rows.push_back(exportRole);
  return rows;
}

}  // namespace pictova
