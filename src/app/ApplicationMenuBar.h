#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "app/EditorMenuCommand.h"

class QAction;
class QMainWindow;
class QMenu;

namespace pictova {

// Commands that belong to the application rather than to one window.
struct ShellCommands {
  std::function<void()> newDocument = [] {};
  std::function<void()> openDocuments = [] {};
  // The File menu's Open Recent: its documents, opening one, Clear Menu.
  std::function<std::vector<std::filesystem::path>()> recentDocuments = [] {
    return std::vector<std::filesystem::path>();
  };
  std::function<void(const std::filesystem::path&)> openRecentDocument =
      [](const std::filesystem::path&) {};
  std::function<void()> clearRecentDocuments = [] {};
  std::function<void()> quit = [] {};
  std::function<void()> showHelp = [] {};
  std::function<void()> showAbout = [] {};
};

// What a window's menu bar acts on inside that window. A window without a
// document keeps the defaults: Save and Save As do nothing, Revert is
// disabled and the editor commands see no editor.
struct WindowCommands {
  std::function<void()> save = [] {};
  std::function<void()> saveAs = [] {};
  std::function<void()> revert = [] {};
  std::function<bool()> canRevert = [] { return false; };
  std::function<OptionalEditorActions()> editorActions = [] { return std::nullopt; };
};

// The menu items that do not act on the editor.
enum class ShellMenuCommand {
  newDocument,
  open,
  clearRecent,
  close,
  save,
  saveAs,
  revert,
  quit,
  help,
  about
};

// The menu bar of one window: File, Edit, Project, View and Help. Each
// window has its own, acting on that window's document and editor.
class ApplicationMenuBar : public QObject {
  Q_OBJECT

 public:
  ApplicationMenuBar(QMainWindow* window, ShellCommands shell, WindowCommands commands);

  QAction* action(EditorMenuCommand command) const { return editorActions_.at(command); }
  QAction* action(ShellMenuCommand command) const { return shellActions_.at(command); }
  QMenu* addLayerMenu() const { return addLayerMenu_; }
  // File ▸ Open Recent: one item per recent document, then Clear Menu.
  QMenu* openRecentMenu() const { return openRecentMenu_; }

 public slots:
  // Takes enabled states and check marks from the window's current state.
  void refresh();

 private:
  QAction* addShellAction(QMenu* menu, ShellMenuCommand command, const char* title,
                          const QList<QKeySequence>& keys, std::function<void()> run);
  void addEditorAction(QMenu* menu, EditorMenuCommand command);
  void addEditorActions(QMenu* menu, std::initializer_list<EditorMenuCommand> commands);
  // Lists the recent documents as they are when the submenu opens.
  void fillOpenRecentMenu();

  QMainWindow* window_;
  ShellCommands shell_;
  WindowCommands commands_;
  QMenu* addLayerMenu_ = nullptr;
  QMenu* openRecentMenu_ = nullptr;
  std::map<EditorMenuCommand, QAction*> editorActions_;
  std::map<ShellMenuCommand, QAction*> shellActions_;
};

}  // namespace pictova
