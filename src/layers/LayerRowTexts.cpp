#include "layers/LayerRowTexts.h"

#include <vector>

#include "model/LocalizedText.h"

namespace pictova {

std::string LayerRowTexts::name(const LayerRowData& row) { return row.layer.name; }

std::string LayerRowTexts::description(const LayerRowData& row) {
  std::vector<std::string> parts;
  if (!row.layer.isVisible) parts.push_back(localizedText("Hidden"));
  if (row.layer.isLocked) parts.push_back(localizedText("Locked"));
  parts.push_back(displayName(row.layer.kind));
  if (row.groupName) parts.push_back(*row.groupName);
  if (row.maskName)
    parts.push_back(localizedFormat("Masked by %@", {*row.maskName}));
  else if (row.isMask)
    parts.push_back(localizedText("Mask"));
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::string LayerRowTexts::value(const LayerRowData& row) {
  return localizedFormat("Layer %@ in stack", {std::to_string(row.stackPosition)});
}

std::string LayerRowTexts::label(const LayerRowData& row, LayerRowPart part) {
  const std::string& layer = row.layer.name;
  switch (part) {
    case LayerRowPart::lockButton:
      return row.layer.isLocked ? localizedFormat("Unlock %@", {layer})
                                : localizedFormat("Lock %@", {layer});
    case LayerRowPart::visibilityButton:
      return row.layer.isVisible ? localizedFormat("Hide %@", {layer})
                                 : localizedFormat("Show %@", {layer});
    case LayerRowPart::actionsButton:
      return localizedFormat("Actions for %@", {layer});
    case LayerRowPart::row:
      break;
  }
  return name(row);
}

std::string LayerRowTexts::tooltip(const LayerRowData& row, LayerRowPart part, bool draggable) {
  switch (part) {
    case LayerRowPart::lockButton:
      return row.layer.isLocked ? localizedText("Unlock layer") : localizedText("Lock layer");
    case LayerRowPart::visibilityButton:
      return row.layer.isVisible ? localizedText("Hide layer") : localizedText("Show layer");
    case LayerRowPart::actionsButton:
      return localizedText("Layer Actions");
    case LayerRowPart::row:
      break;
  }
  return draggable ? localizedText("Drag layer to reorder") : std::string();
}

}  // namespace pictova
