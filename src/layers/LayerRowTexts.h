#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layers/LayerListModel.h"

namespace pictova {

// The parts of a layer row that take clicks.
enum class LayerRowPart { row, lockButton, visibilityButton, actionsButton };

// What a row and its buttons say to assistive technology and in tooltips.
struct LayerRowTexts {
  // The caption line under the name: the kind, the group and the mask
  // relation, each with its symbol.
  struct CaptionLabel {
    std::string_view symbol;
    std::string text;
  };
  static std::vector<CaptionLabel> caption(const LayerRowData& row);

  // The row: the layer's name; its state and caption ("Hidden, Locked,
  // Shape, Group 1, Masked by Circle"); "Layer 3 in stack".
  static std::string name(const LayerRowData& row);
  static std::string description(const LayerRowData& row);
  static std::string value(const LayerRowData& row);
  // A button's label, which names what pressing it does to the layer ("Hide Sun").
  static std::string label(const LayerRowData& row, LayerRowPart part);
  // A part's tooltip; the row itself has one only while it can be dragged.
  static std::string tooltip(const LayerRowData& row, LayerRowPart part, bool draggable);
};

}  // namespace pictova
