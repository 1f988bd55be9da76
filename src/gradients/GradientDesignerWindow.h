#pragma once

#include <QUndoStack>
#include <QWidget>

class QAction;

namespace pictova {

class ProjectColorEnvironment;

// The floating "Gradient Designer" tool window: a top-level window over its
// editor window, with its own undo history (Undo and Redo act on it while the
// window is active) and its own project colour environment for the colour
// pickers inside it. Its frame is kept in the settings.
class GradientDesignerWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize defaultSize{980, 700};
  static constexpr QSize minimumContentSize{820, 600};
  static constexpr const char* frameName = "GradientDesignerWindow";

  explicit GradientDesignerWindow(QWidget* editorWindow);

  // Replaces the content (the designer sheet).
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }

  QUndoStack* undoStack() { return &undoStack_; }
  ProjectColorEnvironment* colorEnvironment() const { return environment_; }
  QAction* undoAction() const { return undoAction_; }
  QAction* redoAction() const { return redoAction_; }

  // Raises the window and gives it the keyboard.
  void present();

 signals:
  // The user closed the window (close button, or close()).
  void closed();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QUndoStack undoStack_;
  ProjectColorEnvironment* environment_;
  QAction* undoAction_;
  QAction* redoAction_;
  QWidget* content_ = nullptr;
};

}  // namespace pictova
