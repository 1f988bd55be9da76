#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "colors/ProjectColorChooserState.h"
#include "colors/ScreenColorSampler.h"
#include "model/RGBAColor.h"
#include "ui/Binding.h"

class QLineEdit;
class QToolButton;

namespace pictova {

class ChooserNumberRow;
class ColorSwatchView;
class HueStrip;
class SaturationBrightnessField;

// The HSB colour chooser: a saturation-brightness field with a hue strip,
// number rows, a hex field and an eyedropper, all editing one working colour
// that is published to `selection` at most once per 42 ms and at once when a
// drag ends. Hiding the chooser writes what is still waiting.
class ProjectColorChooser : public QWidget {
  Q_OBJECT

 public:
  ProjectColorChooser(
      Binding<RGBAColor> selection, bool supportsOpacity,
      std::shared_ptr<ScreenColorSampler> sampler = ScreenColorSampler::systemSampler(),
      ColorPublishWindow::ScheduleAfter scheduleAfter = {}, QWidget* parent = nullptr);

  // The selection may have changed elsewhere.
  void refresh();

  const ProjectColorChooserState& state() const { return state_; }
  SaturationBrightnessField* field() const { return field_; }
  HueStrip* hueStrip() const { return hueStrip_; }
  QLineEdit* hexField() const { return hexField_; }
  QToolButton* eyedropper() const { return eyedropper_; }
  const std::vector<ChooserNumberRow*>& numberRows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildRightColumn();
  void pickFromScreen();
  void showState();

  ProjectColorChooserState state_;
  std::shared_ptr<ScreenColorSampler> sampler_;
  SaturationBrightnessField* field_ = nullptr;
  HueStrip* hueStrip_ = nullptr;
  ColorSwatchView* newSwatch_ = nullptr;
  QLineEdit* hexField_ = nullptr;
  QToolButton* eyedropper_ = nullptr;
  std::vector<ChooserNumberRow*> rows_;
};

}  // namespace pictova
