#pragma once

#include <QWidget>
#include <vector>

#include "model/IconGradient.h"

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace pictova {

class GradientDesignerModel;

// The designer's left column: "Presets" with a button that saves the draft
// as a project preset, the built-in "Basics" and "Color" presets, the
// project's own presets (each deletable), and the gradient file buttons.
class GradientPresetsSidebar : public QWidget {
  Q_OBJECT

 public:
  explicit GradientPresetsSidebar(GradientDesignerModel& model, QWidget* parent = nullptr);

  // Rebuilds the "Project" section from the library when it changed.
  void refresh();

  QToolButton* saveButton() const { return saveButton_; }
  QPushButton* importButton() const { return importButton_; }
  QPushButton* exportButton() const { return exportButton_; }
  // The rows of the "Project" section (empty when it is hidden).
  QList<QWidget*> projectRows() const;

 private:
  GradientDesignerModel& model_;
  QToolButton* saveButton_;
  QPushButton* importButton_;
  QPushButton* exportButton_;
  QWidget* projectSection_;
  QVBoxLayout* projectRows_;
  std::vector<IconGradient> shownLibrary_;
};

}  // namespace pictova
