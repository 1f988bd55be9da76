#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "gradients/GradientDesignerModel.h"
#include "gradients/GradientUndoStackSink.h"
#include "model/IconGradient.h"
#include "ui/Binding.h"

class QPushButton;
class QUndoStack;

namespace pictova {

class GradientEditingColumn;
class DocumentFileChooser;
class GradientPresetsSidebar;

// The content of the gradient designer window: the header with Cancel and
// Apply, the presets sidebar with the gradient file buttons, and the editing
// column. Every change of the draft is one step on the window's undo stack and
// is written live; Apply keeps it, Cancel and closing restore the gradient as
// it was when the designer opened.
class GradientDesignerSheet : public QWidget {
  Q_OBJECT

 public:
  GradientDesignerSheet(Binding<IconGradient> gradient,
                        Binding<std::vector<IconGradient>> globalGradients, bool supportsOpacity,
                        QUndoStack* undoStack, std::shared_ptr<DocumentFileChooser> fileChooser,
                        QWidget* parent = nullptr);
  ~GradientDesignerSheet() override;

  GradientDesignerModel& model() { return *model_; }

  void apply();
  void cancel();
  // The window is closing: the undo history goes, and without Apply or Cancel
  // the original gradient comes back.
  void closeSession() { model_->close(); }

  // "Import…" and "Export…" through the file chooser; errors go to showError.
  void importGradient();
  void exportGradient();
  // Shows an error; by default an alert titled "Gradient Designer".
  std::function<void(const QString& message)> showError;

  QPushButton* applyButton() const { return apply_; }
  QPushButton* cancelButton() const { return cancel_; }
  GradientPresetsSidebar* sidebar() const { return sidebar_; }
  GradientEditingColumn* column() const { return column_; }

 signals:
  // Apply or Cancel ran: the window should close.
  void closeRequested();

 private:
  void refresh();

  GradientUndoStackSink sink_;
  std::unique_ptr<GradientDesignerModel> model_;
  std::shared_ptr<DocumentFileChooser> fileChooser_;
  QPushButton* cancel_;
  QPushButton* apply_;
  GradientPresetsSidebar* sidebar_;
  GradientEditingColumn* column_;
};

}  // namespace pictova
