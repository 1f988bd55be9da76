#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "colors/ProjectColorEnvironment.h"
#include "gradients/GradientDesignerWindow.h"
#include "model/IconGradient.h"
#include "model/ProjectColorPalette.h"
#include "ui/Binding.h"

class QWidget;

namespace pictova {

class DocumentFileChooser;

// Opens, re-activates and tears down one gradient designer window. Each inline
// gradient control owns one; the designer closes with it, and once it is gone
// nothing the designer still holds writes anywhere.
class GradientDesignerWindowController : public QObject {
  Q_OBJECT

 public:
  // The designer opens over `owner`'s window and closes when `owner` goes away.
  explicit GradientDesignerWindowController(QWidget* owner);
  ~GradientDesignerWindowController() override;

  // Opens the designer on the bindings, or, when it is open, refreshes its
  // project colours and colour actions and brings it to the front (keeping its
  // bindings, draft and undo history).
  void show(Binding<IconGradient> gradient, Binding<std::vector<IconGradient>> globalGradients,
            bool supportsOpacity, std::vector<ProjectColorSwatch> projectColors,
            ProjectColorActions projectColorActions);

  // The open designer window, or none.
  GradientDesignerWindow* window() const { return window_; }
  bool hasSession() const { return !window_.isNull(); }
  // Where "Import…" and "Export…" of later openings ask for files.
  void setFileChooser(std::shared_ptr<DocumentFileChooser> chooser) {
    fileChooser_ = std::move(chooser);
  }
  // Offers new project colours to the open designer's pickers.
  void setProjectColors(std::vector<ProjectColorSwatch> colors);

 signals:
  // The designer wrote the gradient binding.
  void gradientWritten();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tearDown();
  // Closes the open designer when the control, or anything holding it, is
  // deleted later (the inspector rebuilding its rows for another layer).
  void watchOwnerRemoval();

  QWidget* owner_;
  std::shared_ptr<DocumentFileChooser> fileChooser_;
  QPointer<GradientDesignerWindow> window_;
  std::vector<QPointer<QObject>> watched_;
  // Held only while this controller lives: bindings handed to the designer
  // check it before every read and write.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace pictova
