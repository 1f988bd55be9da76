#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <utility>

#include "inspector/InspectorInputs.h"
#include "inspector/InspectorSectionContent.h"

namespace pictova {

class InspectorHeader;
class InspectorSection;
class LayerValidationContent;

// One layer's page of the inspector: a header, then the sections Transform,
// Appearance, Align to canvas, Effects and the layer's preflight findings.
// The page is disabled as a whole while the layer is locked. Moving to another
// layer keeps the page and its sections' expanded states; the contents are
// built anew for the new layer.
class InspectorLayerPage : public QWidget {
  Q_OBJECT

 public:
  explicit InspectorLayerPage(InspectorInputs inputs, QWidget* parent = nullptr);

  // Shows `layerID` (a layer of the displayed project) as it is now.
  void refresh(const Uuid& layerID);

  InspectorHeader* header() const { return header_; }
  InspectorSection* transformSection() const { return sections_[transform]; }
  InspectorSection* appearanceSection() const { return sections_[appearance]; }
  InspectorSection* alignSection() const { return sections_[align]; }
  InspectorSection* effectsSection() const { return sections_[effects]; }
  InspectorSection* validationSection() const { return validationSection_; }
  LayerValidationContent* validationContent() const { return validation_; }
  // The content widget of a section built from a factory, or none.
  QWidget* sectionContent(InspectorSection* section) const;

 private:
  enum Slot { transform, appearance, align, effects, slotCount };

  void buildContents(const Uuid& layerID);

  InspectorInputs inputs_;
  InspectorHeader* header_;
  std::array<InspectorSection*, slotCount> sections_{};
  std::array<QWidget*, slotCount> holders_{};
  std::array<InspectorSectionContent, slotCount> contents_{};
  InspectorSection* validationSection_;
  LayerValidationContent* validation_ = nullptr;
  // The layer and kind the contents were built for.
  std::optional<std::pair<Uuid, LayerKind>> builtFor_;
};

}  // namespace pictova
