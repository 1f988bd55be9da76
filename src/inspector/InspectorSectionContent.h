#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "inspector/InspectorSliderRow.h"
#include "model/IconProject.h"
#include "ui/Binding.h"

namespace pictova {

// What one section of an inspector page shows: its widget (owned by the page
// once handed over) and how it shows the bound values again after a change
// made elsewhere. The inspector calls refresh after every change of the
// displayed project or the selection.
struct InspectorSectionContent {
  QWidget* widget = nullptr;
  std::function<void()> refresh = [] {};
};

// What the layer page hands the content of each of its sections. The page
// builds a section's content anew when the inspected layer or its kind
// changes, so `layer` names one layer of one kind for the content's life.
struct LayerSectionInputs {
  Binding<IconProject> project;
  Binding<IconLayer> layer;
  Binding<std::optional<Uuid>> selection;
  Binding<std::set<Uuid>> selectedLayerIDs;
  Binding<std::vector<IconGradient>> globalGradients;
  Binding<std::vector<LayerStylePreset>> layerStyles;
  // Brackets a slider drag, so that the drag is one undo step.
  SliderInteractionCallbacks sliderInteraction;
};

// Builds the content of one section of the layer page.
using LayerSectionFactory = std::function<InspectorSectionContent(const LayerSectionInputs&)>;

}  // namespace pictova
