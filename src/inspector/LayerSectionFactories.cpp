/*
 * Builds each section widget from the page's inputs and returns it with a refresh callback. The
 * callback holds a bare pointer to the section, so it must not be called once that widget is
 * deleted.
 */
#include "inspector/LayerSectionFactories.h"

#include "inspector/AppearanceSection.h"
#include "inspector/EffectsSection.h"

namespace pictova {

InspectorSectionContent appearanceSectionContent(const LayerSectionInputs& inputs) {
  auto* section = new AppearanceSection(inputs.layer, inputs.project, inputs.globalGradients);
  return {section, [section] { section->refresh(); }};
}

InspectorSectionContent effectsSectionContent(const LayerSectionInputs& inputs) {
  EffectsSection::Options options;
  options.sliderCallbacks = inputs.sliderInteraction;
  auto* section = new EffectsSection(inputs.layer, inputs.project, inputs.layerStyles, options);
  return {section, [section] { section->refresh(); }};
}

}  // namespace pictova
