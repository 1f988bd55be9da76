/*
 * Turns one row's data into the localized texts that are drawn, spoken and shown as tooltips. The
 * texts are computed afresh from the row on each call and nothing is kept; description() builds on
 * caption(), and label() falls back to name() for the row itself.
 */
#include "layers/LayerRowTexts.h"

#include "model/LocalizedText.h"
#include "ui/LayerKindSymbol.h"

namespace pictova {

std::vector<LayerRowTexts::CaptionLabel> LayerRowTexts::caption(const LayerRowData& row) {
  std::vector<CaptionLabel> labels{
      {layerKindSymbol(row.layer->kind), displayName(row.layer->kind)}};
  if (row.groupName) labels.push_back({"rectangle.3.group", *row.groupName});
  // One mask label at most: a layer that is masked and also serves as a mask shows just "Masked
  // by".
  if (row.maskName)
    labels.push_back({"circle.lefthalf.filled", localizedFormat("Masked by %@", {*row.maskName})});
  else if (row.isMask)
    labels.push_back({"circle.lefthalf.filled", localizedText("Mask")});
  return labels;
}

std::string LayerRowTexts::name(const LayerRowData& row) { return row.layer->name; }

std::string LayerRowTexts::description(const LayerRowData& row) {
  std::vector<std::string> parts;
  if (!row.layer->isVisible) parts.push_back(localizedText("Hidden"));
  if (row.layer->isLocked) parts.push_back(localizedText("Locked"));
  // Moving the texts out is fine because caption() returns a fresh vector, which the loop keeps
  // alive until it ends.
  for (auto& label : caption(row)) parts.push_back(std::move(label.text));
  std::string text;
  // The separator goes before a part once there is text, so a visible, unlocked layer starts
  // directly with its kind: "Shape, Group 1".
  for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::string LayerRowTexts::value(const LayerRowData& row) {
  return localizedFormat("Layer %@ in stack", {std::to_string(row.stackPosition)});
}

std::string LayerRowTexts::label(const LayerRowData& row, LayerRowPart part) {
  const std::string& layer = row.layer->name;
  switch (part) {
    case LayerRowPart::lockButton:
      return row.layer->isLocked ? localizedFormat("Unlock %@", {layer})
                                 : localizedFormat("Lock %@", {layer});
    case LayerRowPart::visibilityButton:
      return row.layer->isVisible ? localizedFormat("Hide %@", {layer})
                                  : localizedFormat("Show %@", {layer});
    case LayerRowPart::actionsButton:
      return localizedFormat("Actions for %@", {layer});
    // Breaks out to the layer's plain name, since the row has no action to announce.
    case LayerRowPart::row:
      break;
  }
  return name(row);
}

std::string LayerRowTexts::tooltip(const LayerRowData& row, LayerRowPart part, bool draggable) {
  switch (part) {
    case LayerRowPart::lockButton:
      return row.layer->isLocked ? localizedText("Unlock layer") : localizedText("Lock layer");
    case LayerRowPart::visibilityButton:
      return row.layer->isVisible ? localizedText("Hide layer") : localizedText("Show layer");
    case LayerRowPart::actionsButton:
      return localizedText("Layer Actions");
    case LayerRowPart::row:
      break;
  }
  // An empty string means the row has no tooltip.
  return draggable ? localizedText("Drag layer to reorder") : std::string();
}

}  // namespace pictova
