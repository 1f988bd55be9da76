#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "inspector/InspectorLayerRows.h"
#include "inspector/InspectorSliderRow.h"
#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "model/LayerStylePreset.h"
#include "ui/Binding.h"

class QMenu;
class QToolButton;

namespace pictova {

// The layer page's "Effects" content: the layer style presets menu, blend
// mode and opacity, then shadow, inner shadow, glow, Gaussian blur and glass,
// each effect's rows shown while it is on. Every edit is one write of the
// project (see layerEditBinding); applying a preset to a group is one write
// too, so one undo step.
class EffectsSection : public InspectorLayerRows {
  Q_OBJECT

 public:
  struct Options {
    // The undo bracket around each slider drag.
    SliderInteractionCallbacks sliderCallbacks;
    // The slider rows' delayed publish (a Qt timer when empty).
    SliderDraftPublisher::ScheduleAfter scheduleAfter;
  };

  // `layer` is the inspected layer, `project` the displayed project it is
  // stored in, `layerStyles` the document's own style presets.
  EffectsSection(Binding<IconLayer> layer, Binding<IconProject> project,
                 Binding<std::vector<LayerStylePreset>> layerStyles, Options options = {},
                 QWidget* parent = nullptr);

  // Replaces the layer by itself with the preset applied, in one write.
  void applyLayerStyle(const LayerStylePreset& preset);
  // Appends a preset of the layer's stroke, shadow and glass, "Style N".
  void saveCurrentLayerStyle();
  // Records the preset on the group and applies it to each of its layers,
  // in one write of the project.
  void applyStyleToGroup(const LayerStylePreset& preset, const Uuid& groupID);

  QToolButton* layerStylesButton() const { return stylesButton_; }
  QMenu* layerStylesMenu() const { return stylesMenu_; }

 protected:
  std::string rowsKey() const override;
  void buildRows() override;

 private:
  Binding<IconLayer> editedLayer() const;
  void rebuildStylesMenu();
  QWidget* toggle(const char* title, Binding<bool> on);
  void addSlider(const char* title, Binding<double> value, SliderScale range,
                 std::string (*readout)(double));
  void addNumber(const char* title, Binding<double> value);

  Binding<IconLayer> layer_;
  Binding<IconProject> project_;
  Binding<std::vector<LayerStylePreset>> layerStyles_;
  Options options_;
  QToolButton* stylesButton_ = nullptr;
  QMenu* stylesMenu_ = nullptr;
};

}  // namespace pictova
