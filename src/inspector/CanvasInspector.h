#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "inspector/InspectorInputs.h"

class QCheckBox;
class QComboBox;

namespace pictova {

class GradientEditor;
class InspectorSection;
class InspectorSliderRow;
class SquareColorPicker;

// The inspector's page while no layer is selected: the project's export
// targets, its background (style with preset colours, solid colour, gradient,
// blueprint grid density and line intensity) and the canvas guides.
class CanvasInspector : public QWidget {
  Q_OBJECT

 public:
  explicit CanvasInspector(InspectorInputs inputs, QWidget* parent = nullptr);

  // Shows the displayed project as it is now.
  void refresh();

  QCheckBox* targetToggle(ExportTarget target) const { return targetToggles_.at(target); }
  QComboBox* stylePicker() const { return stylePicker_; }
  // Each shown only for its styles.
  QWidget* transparencyNote() const { return transparencyNote_; }
  SquareColorPicker* colorRow() const { return colorRow_; }
  GradientEditor* gradientRow() const { return gradientRow_; }
  QWidget* gridRows() const { return gridRows_; }
  InspectorSliderRow* gridDensityRow() const { return gridDensity_; }
  InspectorSliderRow* lineIntensityRow() const { return lineIntensity_; }
  QCheckBox* pixelGridToggle() const { return pixelGrid_; }
  QCheckBox* safeAreaToggle() const { return safeArea_; }

 private:
  InspectorSection* buildTargetSection();
  InspectorSection* buildBackgroundSection();
  InspectorSection* buildGuidesSection();
  // `title` is already localized.
  QCheckBox* addToggle(InspectorSection* section, const std::string& title, Binding<bool> value);

  InspectorInputs inputs_;
  std::map<ExportTarget, QCheckBox*> targetToggles_;
  // Every toggle with the binding it shows.
  std::vector<std::pair<QCheckBox*, Binding<bool>>> toggles_;
  QComboBox* stylePicker_ = nullptr;
  QWidget* transparencyNote_ = nullptr;
  SquareColorPicker* colorRow_ = nullptr;
  GradientEditor* gradientRow_ = nullptr;
  QWidget* gridRows_ = nullptr;
  InspectorSliderRow* gridDensity_ = nullptr;
  InspectorSliderRow* lineIntensity_ = nullptr;
  QCheckBox* pixelGrid_ = nullptr;
  QCheckBox* safeArea_ = nullptr;
};

}  // namespace pictova
