/*
 * Builds a main window's menus and keeps their items in step with the editor. Shell items run a
 * stored callback; editor items carry a command and fetch the editor's current actions when
 * triggered, then set a toggle or perform the command. Both kinds are recorded in maps by command,
 * from which refresh() updates enabled states, check marks and the Undo and Redo titles. It runs
 * at the end of construction, when one of four menus is about to open, and after an editor
 * command. The recent documents menu is rebuilt whenever it opens.
 */
#include "app/ApplicationMenuBar.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/FocusedTextField.h"
#include "app/Mnemonics.h"
#include "app/QtText.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

// Portable text is parsed the same way in every locale. The order of the list carries over to
// setShortcuts, where Qt takes the first sequence as the primary one.
QList<QKeySequence> keySequences(EditorMenuCommand command) {
  QList<QKeySequence> keys;
  for (const std::string& text : menuShortcuts(command))
    keys.append(QKeySequence(QString::fromStdString(text), QKeySequence::PortableText));
  return keys;
}

// Gives the items of a menu bar or menu, and of their submenus, letters
// for the Alt key.
void markMnemonics(const QList<QAction*>& actions) {
  QList<QAction*> items;
  QStringList texts;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    items.append(action);
    texts.append(action->text());
  }
  // The whole level is passed at once so that letters can be chosen against each other. The result
  // is read by index, so it must hold one text per item, in the same order.
  texts = withMnemonics(texts);
  for (qsizetype i = 0; i < items.size(); ++i) {
    items[i]->setText(texts[i]);
    if (QMenu* submenu = items[i]->menu()) markMnemonics(submenu->actions());
  }
}

// A menu item's text without its Alt-key mark ("&&" stays a literal "&").
QString withoutMnemonic(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skipping the mark and copying what follows handles both cases: "&Undo" becomes "Undo", and
    // "A && B" becomes "A & B". A lone "&" at the very end has nothing after it and is kept.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    plain.append(text[i]);
  }
  return plain;
}

}  // namespace

// The window is the QObject parent, so it deletes this object. The constructor already calls
// recentDocuments, editorActions and canRevert, so these must work before it returns.
ApplicationMenuBar::ApplicationMenuBar(QMainWindow* window, ShellCommands shell,
                                       WindowCommands commands)
    : QObject(window), window_(window), shell_(std::move(shell)), commands_(std::move(commands)) {
  using E = EditorMenuCommand;
  using S = ShellMenuCommand;
  QMenuBar* bar = window->menuBar();

  QMenu* file = bar->addMenu(uiText("File"));
  addShellAction(file, S::newDocument, "New", {QKeySequence::New},
                 [this] { shell_.newDocument(); });
  addShellAction(file, S::open, "Open…", {QKeySequence::Open}, [this] { shell_.openDocuments(); });
  openRecentMenu_ = file->addMenu(uiText("Open Recent"));
  connect(openRecentMenu_, &QMenu::aboutToShow, this, &ApplicationMenuBar::fillOpenRecentMenu);
  fillOpenRecentMenu();
  file->addSeparator();
  addShellAction(file, S::close, "Close", {QKeySequence(QStringLiteral("Ctrl+W"))},
                 [this] { window_->close(); });
  addShellAction(file, S::save, "Save", {QKeySequence(QStringLiteral("Ctrl+S"))},
                 [this] { commands_.save(); });
  addShellAction(file, S::saveAs, "Save As…", {QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
                 [this] { commands_.saveAs(); });
  addShellAction(file, S::revert, "Revert", {}, [this] { commands_.revert(); });
  file->addSeparator();
  addEditorActions(file, {E::importArtwork, E::exportProject});
  file->addSeparator();
  addShellAction(file, S::quit, "Quit", {QKeySequence(QStringLiteral("Ctrl+Q"))},
                 [this] { shell_.quit(); });

  QMenu* edit = bar->addMenu(uiText("Edit"));
  addEditorActions(edit, {E::undo, E::redo});
  edit->addSeparator();
  addEditorActions(edit, {E::cut, E::copy, E::paste});
  edit->addSeparator();
  addEditorActions(edit, {E::duplicateLayer});
  edit->addSeparator();
  addEditorActions(edit, {E::selectAll, E::deselectAll});

  QMenu* project = bar->addMenu(uiText("Project"));
  addLayerMenu_ = project->addMenu(uiText("Add Layer"));
  addEditorActions(addLayerMenu_, {E::addSymbolLayer, E::addShapeLayer, E::addTextLayer});
  addEditorActions(project, {E::projectColors, E::validateProject});

  QMenu* view = bar->addMenu(uiText("View"));
  addEditorActions(view, {E::toggleLayers, E::togglePreviews, E::toggleInspector});
  view->addSeparator();
  addEditorActions(view, {E::toggleGrid, E::toggleSafeArea, E::toggleEditGradient});
  view->addSeparator();
  addEditorActions(view, {E::zoomIn, E::zoomOut, E::fitCanvas});

  QMenu* help = bar->addMenu(uiText("Help"));
  // One sequence only: Qt already matches Ctrl+Shift+/ when the layout
  // reports the key as "?", and a second sequence for it makes the shortcut
  // ambiguous, so it would never fire.
  addShellAction(help, S::help, "Pictova Help", {QKeySequence(QStringLiteral("Ctrl+Shift+/"))},
                 [this] { shell_.showHelp(); });
  help->addSeparator();
  addShellAction(help, S::about, "About Pictova", {}, [this] { shell_.showAbout(); });

  // Runs after the menus are filled, since it walks the tree once from the bar down to the
  // submenus.
  markMnemonics(bar->actions());
  // Help is left out because refresh() changes none of its items.
  for (QMenu* menu : {file, edit, project, view})
    connect(menu, &QMenu::aboutToShow, this, &ApplicationMenuBar::refresh);
  // Has to follow the calls that add Undo and Revert: refresh() looks them up with at(), which
  // throws when an entry is missing.
  refresh();
}

QAction* ApplicationMenuBar::addShellAction(QMenu* menu, ShellMenuCommand command,
                                            const char* title, const QList<QKeySequence>& keys,
                                            std::function<void()> run) {
  QAction* action = menu->addAction(uiText(title));
  action->setShortcuts(keys);
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  // Adding a command again replaces its entry, which is how a rebuilt Clear Menu item takes over
  // from the deleted one.
  shellActions_[command] = action;
  return action;
}

void ApplicationMenuBar::addEditorAction(QMenu* menu, EditorMenuCommand command) {
  QAction* action = menu->addAction(toQString(menuTitle(command)));
  action->setShortcuts(keySequences(command));
  action->setCheckable(isToggle(command));
  // Qt has already flipped a checkable action when this runs, so `checked` is the state asked for:
  // clicking a ticked item passes false.
  connect(action, &QAction::triggered, this, [this, command](bool checked) {
    // Read the editor's value now: it may have changed since the menu opened.
    OptionalEditorActions actions = commands_.editorActions();
    if (isToggle(command)) {
      setToggle(command, actions, checked);
    } else {
      FocusedTextField text(window_);
      perform(command, actions, text);
    }
    // Sets the check mark from the editor's own value, whatever the click did to it. setChecked
    // emits no triggered signal, so this cannot run the command again.
    refresh();
  });
  editorActions_[command] = action;
}

void ApplicationMenuBar::addEditorActions(QMenu* menu,
                                          std::initializer_list<EditorMenuCommand> commands) {
  for (EditorMenuCommand command : commands) addEditorAction(menu, command);
}

void ApplicationMenuBar::fillOpenRecentMenu() {
  // Deletes the items this menu owns, the former Clear Menu among them.
  openRecentMenu_->clear();
  const std::vector<std::filesystem::path> documents = shell_.recentDocuments();
  for (const std::filesystem::path& document : documents) {
    QAction* action = openRecentMenu_->addAction(toQString(document.filename()));
    action->setToolTip(toQString(document));
    action->setStatusTip(toQString(document));
    // The path is copied into the lambda, since `documents` ends with this call.
    connect(action, &QAction::triggered, this,
            [this, document] { shell_.openRecentDocument(document); });
  }
  openRecentMenu_->addSeparator();
  QAction* clear = addShellAction(openRecentMenu_, ShellMenuCommand::clearRecent, "Clear Menu", {},
                                  [this] { shell_.clearRecentDocuments(); });
  clear->setEnabled(!documents.empty());
  markMnemonics(openRecentMenu_->actions());
}

void ApplicationMenuBar::refresh() {
  OptionalEditorActions actions = commands_.editorActions();
  // Undo and Redo also serve a focused text field, with or without an editor step.
  const bool textFocused = FocusedTextField::isTextField(window_->focusWidget());
  bool undoTitlesChanged = false;
  for (auto& [command, action] : editorActions_) {
    const bool undoRedo = command == EditorMenuCommand::undo || command == EditorMenuCommand::redo;
    action->setEnabled(isEnabled(command, actions) || (undoRedo && textFocused));
    // The mark is stripped before comparing: "&Undo" would otherwise never equal "Undo", and the
    // titles would be set again on every refresh.
    if (undoRedo && withoutMnemonic(action->text()) != toQString(menuTitle(command, actions))) {
      action->setText(toQString(menuTitle(command, actions)));
      undoTitlesChanged = true;
    }
    if (action->isCheckable()) action->setChecked(isChecked(command, actions));
  }
  // The step names change the Undo and Redo titles: their menu's letters are
  // chosen again so that they stay distinct.
  if (undoTitlesChanged) {
    // addAction made the menu the parent of its action, so this finds the Edit menu without a
    // separate member.
    if (auto* edit = qobject_cast<QMenu*>(editorActions_.at(EditorMenuCommand::undo)->parent())) {
      for (QAction* action : edit->actions()) action->setText(withoutMnemonic(action->text()));
      markMnemonics(edit->actions());
    }
  }
  addLayerMenu_->menuAction()->setEnabled(actions.has_value());
  shellActions_.at(ShellMenuCommand::revert)->setEnabled(commands_.canRevert());
}

}  // namespace pictova
