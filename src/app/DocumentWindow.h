#pragma once

#include <QMainWindow>
#include <memory>

namespace pictova {

class ApplicationMenuBar;
class DocumentController;
class OpenDocument;
class EditorWindow;
struct ShellCommands;

// The window of one open document: its editor and its own menu bar.
class DocumentWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr QSize defaultSize{1480, 920};
  static constexpr QSize minimumEditorSize{1180, 760};

  DocumentWindow(std::unique_ptr<OpenDocument> document, DocumentController& controller,
                 const ShellCommands& shell);
  ~DocumentWindow() override;

  OpenDocument& document() const { return *document_; }
  EditorWindow& editor() const { return *editor_; }
  ApplicationMenuBar& menus() const { return *menus_; }

  // Closes every gradient designer open over this window the way its close
  // button does, restoring a gradient whose edits were never applied. Runs
  // before the window is asked to close, so a Save writes no unapplied edit
  // and the restore writes while the editor is still whole.
  void closeGradientDesigners();

 protected:
  bool event(QEvent* event) override;
  // Asks the controller, which may save first or keep the window open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void updateTitle();

  std::unique_ptr<OpenDocument> document_;
  DocumentController& controller_;
  EditorWindow* editor_;
  ApplicationMenuBar* menus_;
};

}  // namespace pictova
