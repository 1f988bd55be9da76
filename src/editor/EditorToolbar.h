#pragma once

#include <QWidget>
#include <map>

class QFrame;
class QMenu;

namespace pictova {

class EditorView;
class ToolbarIconLabel;
class ValidationPopover;

// The editor window's toolbar: sidebar, add and import on the left; colours,
// grid, safe area, gradient editing and validation in the middle; previews,
// inspector and export on the right. It keeps no state: every button shows
// and changes the editor's state or the document's project.
class EditorToolbar : public QWidget {
  Q_OBJECT

 public:
  enum class Control {
    sidebar,
    add,
    import,
    colors,
    grid,
    safeArea,
    editGradient,
    validate,
    previews,
    inspector,
    exportProject
  };

  explicit EditorToolbar(EditorView& editor, QWidget* parent = nullptr);

  ToolbarIconLabel* control(Control control) const { return controls_.at(control); }
  QMenu* addMenu() const { return addMenu_; }
  // The preflight popover, shown while the editor's validation flag is set.
  QFrame* validationPopover() const { return popover_; }
  ValidationPopover* validationContent() const { return validation_; }

  // Takes active and enabled states from the editor.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void trigger(Control control);

  EditorView& editor_;
  std::map<Control, ToolbarIconLabel*> controls_;
  QMenu* addMenu_;
  QFrame* popover_;
  ValidationPopover* validation_;
};

}  // namespace pictova
