#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "inspector/InspectorSectionContent.h"
#include "inspector/InspectorSliderRow.h"
#include "inspector/LayerSectionFactories.h"
#include "inspector/LayerValidationContent.h"
#include "model/IconProject.h"
#include "ui/Binding.h"
#include "ui/OneShotTimer.h"

namespace pictova {

// What the editor window hands the inspector: bindings into the displayed
// project and the selection, the library lists of the document's own project,
// and the controls that other folders build.
struct InspectorInputs {
  // The displayed project: the base design or the variant of the preview target.
  Binding<IconProject> project;
  // The primary selection and the whole selection.
  Binding<std::optional<Uuid>> selection;
  Binding<std::set<Uuid>> selectedLayerIDs;
  // The document's own library gradients and layer styles, whatever the preview target.
  Binding<std::vector<IconGradient>> globalGradients;
  Binding<std::vector<LayerStylePreset>> layerStyles;
  // One layer of `project` by identifier; a missing layer reads a placeholder
  // and ignores writes.
  std::function<Binding<IconLayer>(const Uuid&)> layerBinding;
  // Brackets a slider drag, so that the drag is one undo step.
  SliderInteractionCallbacks sliderInteraction;

  // The layer page's Appearance and Effects contents (tests put stand-ins
  // here); while one is empty its place stays empty.
  LayerSectionFactory appearanceSection = appearanceSectionContent;
  LayerSectionFactory effectsSection = effectsSectionContent;

  // For tests: the preflight run, its delay and where it runs (default: the
  // preflight rules, Qt timers, the thread pool).
  LayerValidationContent::Validate validate;
  OneShotTimerFactory timers = makeQtOneShotTimer;
  BackgroundRunner runInBackground = runOnThreadPool;
};

}  // namespace pictova
