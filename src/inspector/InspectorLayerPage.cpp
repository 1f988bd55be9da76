/*
 * Shows one layer at a time in a fixed frame of sections whose contents can be swapped. Each
 * refresh compares the layer's identifier and kind with those the contents were built for,
 * rebuilds them on a difference, and then updates the header, contents and validation. Writes go
 * through the bindings handed to the section factories, so refresh may be entered again while
 * contents are being replaced.
 */
#include "inspector/InspectorLayerPage.h"

#include <QVBoxLayout>

#include "inspector/AlignToCanvasSection.h"
#include "inspector/InspectorHeader.h"
#include "inspector/InspectorSection.h"
#include "inspector/LayerValidationContent.h"
#include "inspector/TransformSection.h"
#include "model/LocalizedText.h"
#include "ui/LayerKindSymbol.h"

namespace pictova {

// Builds the frame only; section contents and the validation content wait for the first refresh,
// which names a layer.
InspectorLayerPage::InspectorLayerPage(InspectorInputs inputs, QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      header_(new InspectorHeader({}, {}, "sparkles")),
      validationSection_(new InspectorSection(localizable("Validation"))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(header_);
  // In the order of Slot, as is the factory list in buildContents: the slot number alone ties
  // title, holder and content together.
  const std::array<const char*, slotCount> titles{
      localizable("Transform"), localizable("Appearance"), localizable("Align to canvas"),
      localizable("Effects")};
  for (int slot = 0; slot < slotCount; ++slot) {
    sections_[slot] = new InspectorSection(titles[slot]);
    // A holder keeps the content's place in the section while the content
    // is replaced for another layer.
    holders_[slot] = new QWidget;
    auto* holderLayout = new QVBoxLayout(holders_[slot]);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    sections_[slot]->addRow(holders_[slot]);
    layout->addWidget(sections_[slot]);
  }
  layout->addWidget(validationSection_);
}

// Gives null for the validation section, which has no slot, and for a slot whose content is empty.
QWidget* InspectorLayerPage::sectionContent(InspectorSection* section) const {
  for (int slot = 0; slot < slotCount; ++slot)
    if (sections_[slot] == section) return contents_[slot].widget;
  return nullptr;
}

void InspectorLayerPage::refresh(const Uuid& layerID) {
  const IconLayer layer = inputs_.layerBinding(layerID).get();
  // builtFor_ is empty before the first refresh and an empty optional differs from any pair, so
  // the first call always builds.
  if (builtFor_ != std::pair{layerID, layer.kind}) buildContents(layerID);
  builtFor_ = std::pair{layerID, layer.kind};

  header_->setContent(layer.name, displayName(layer.kind), layerKindSymbol(layer.kind));
  for (const InspectorSectionContent& content : contents_)
    if (content.refresh) content.refresh();

  const IconProject project = inputs_.project.get();
  // Created once, since it needs a project and a layer to start with; later refreshes hand it the
  // new ones in place.
  if (!validation_) {
    validation_ = new LayerValidationContent(project, layerID, inputs_.validate, inputs_.timers,
                                             inputs_.runInBackground);
    validationSection_->addRow(validation_);
  } else {
    validation_->setProject(project);
    validation_->setLayerID(layerID);
  }
  setEnabled(!layer.isLocked);
}

void InspectorLayerPage::buildContents(const Uuid& layerID) {
  // Marked first: a field that commits while it goes may write and bring
  // the inspector back here before the new contents are in place.
  builtFor_ = std::pair{layerID, inputs_.layerBinding(layerID).get().kind};
  const LayerSectionInputs sectionInputs{inputs_.project,          inputs_.layerBinding(layerID),
                                         inputs_.selection,        inputs_.selectedLayerIDs,
                                         inputs_.globalGradients,  inputs_.layerStyles,
                                         inputs_.sliderInteraction};
  const std::array<LayerSectionFactory, slotCount> factories{
      pictova::transformSection, inputs_.appearanceSection, alignToCanvasSection,
      inputs_.effectsSection};
  for (int slot = 0; slot < slotCount; ++slot) {
    // The control whose signal led here may belong to the old content, so deletion waits for the
    // event loop; hiding frees its room in the holder at once.
    if (QWidget* old = contents_[slot].widget) {
      old->hide();
      old->deleteLater();
    }
    // An empty factory leaves a null widget and a refresh that does nothing, so the section stays
    // without content.
    contents_[slot] = factories[slot] ? factories[slot](sectionInputs) : InspectorSectionContent{};
    if (contents_[slot].widget) holders_[slot]->layout()->addWidget(contents_[slot].widget);
  }
}

}  // namespace pictova
