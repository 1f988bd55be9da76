#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "model/IconGradient.h"
#include "ui/Binding.h"

class QMenu;
class QPushButton;
class QToolButton;

namespace pictova {

class ElidedLabel;

class GradientDesignerWindowController;
class GradientPreviewView;
class ProjectColorEnvironment;

// The inline gradient control: a preview tile, the gradient's name and a
// kind-and-stop-count summary, a menu that copies a library gradient into the
// bound one, and "Edit…", which opens this control's own gradient designer on
// the same binding. The project colours and colour actions handed to the
// designer come from the nearest ProjectColorEnvironment. The control never
// normalises or reorders the gradient.
class GradientEditor : public QWidget {
  Q_OBJECT

 public:
  GradientEditor(Binding<IconGradient> gradient, Binding<std::vector<IconGradient>> globalGradients,
                 bool supportsOpacity, QWidget* parent = nullptr);
  ~GradientEditor() override;

  // Shows the bound values again after a change made elsewhere.
  void refresh();
  // Copies the library gradient with this id into the bound gradient, keeping
  // the bound gradient's id (opaque stops where opacity is not supported).
  void chooseLibraryGradient(const Uuid& libraryGradientId);
  // "Edit…": opens the designer or brings it to the front.
  void openDesigner();

  // "%@ · %@ stops" filled with the kind's name and the stop count.
  static QString summaryText(const IconGradient& gradient);

  GradientDesignerWindowController* designerController() const { return designer_; }
  QToolButton* libraryButton() const { return libraryButton_; }
  QMenu* libraryMenu() const { return libraryMenu_; }
  QPushButton* editButton() const { return editButton_; }
  ElidedLabel* nameLabel() const { return name_; }
  ElidedLabel* summaryLabel() const { return summary_; }
  GradientPreviewView* previewTile() const { return tile_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildLibraryMenu();
  void watchEnvironment();

  Binding<IconGradient> gradient_;
  Binding<std::vector<IconGradient>> globalGradients_;
  bool supportsOpacity_;
  GradientDesignerWindowController* designer_;
  GradientPreviewView* tile_;
  ElidedLabel* name_;
  ElidedLabel* summary_;
  QToolButton* libraryButton_;
  QMenu* libraryMenu_;
  QPushButton* editButton_;
  QPointer<ProjectColorEnvironment> environment_;
};

}  // namespace pictova
