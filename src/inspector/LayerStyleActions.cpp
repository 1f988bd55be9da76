/*
 * Turns a layer's look into a preset by copying it field by field, and spreads a preset over a
 * group. A style value added to the preset type must also be copied in layerStyleFrom(), or new
 * presets won't take it from the layer.
 */
#include "inspector/LayerStyleActions.h"

#include "model/LocalizedText.h"

namespace pictova {

LayerStylePreset layerStyleFrom(const IconLayer& layer, std::size_t presetCount) {
  LayerStylePreset preset;
  // With 2 presets present the new one is "Style 3".
  preset.name = localizedFormat("Style %@", {std::to_string(presetCount + 1)});
  preset.strokeColor = layer.strokeColor;
  preset.strokeWidth = layer.strokeWidth;
  preset.shadowRadius = layer.shadowRadius;
  preset.shadowOpacity = layer.shadowOpacity;
  preset.shadowColor = layer.shadowColor;
  preset.shadowOffsetX = layer.shadowOffsetX;
  preset.shadowOffsetY = layer.shadowOffsetY;
  preset.glassEnabled = layer.glassEnabled;
  preset.glassTint = layer.glassTint;
  preset.glassOpacity = layer.glassOpacity;
  preset.glassRefraction = layer.glassRefraction;
  preset.glassSpecular = layer.glassSpecular;
  preset.glassLightAngle = layer.glassLightAngle;
  return preset;
}

void applyStyleToGroup(IconProject& project, const LayerStylePreset& preset, const Uuid& groupID) {
  for (auto& group : project.groups) {
    if (group.id == groupID) {
      group.stylePresetID = preset.id;
      break;
    }
  }
  // This runs even when no group matched above: membership is decided by the layer's own groupID.
  for (auto& layer : project.layers)
    if (layer.groupID == groupID) layer = layer.applyingStylePreset(preset);
}

}  // namespace pictova
