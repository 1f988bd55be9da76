#pragma once

#include <QWidget>

#include "model/ProjectColorPalette.h"
#include "ui/Binding.h"

class QLineEdit;

namespace pictova {

class ProjectColorChooser;
class ScreenColorSampler;

// Edits one library swatch: its name and, with the HSB chooser, its colour.
// Every keystroke and every published colour is written back at once.
class PaletteColorEditor : public QWidget {
  Q_OBJECT

 public:
  PaletteColorEditor(Binding<ProjectColorSwatch> swatch,
                     std::shared_ptr<ScreenColorSampler> sampler, QWidget* parent = nullptr);

  // The swatch may have changed elsewhere.
  void refresh();

  QLineEdit* nameField() const { return name_; }
  ProjectColorChooser* chooser() const { return chooser_; }

 private:
  Binding<ProjectColorSwatch> swatch_;
  QLineEdit* name_;
  ProjectColorChooser* chooser_;
};

}  // namespace pictova
