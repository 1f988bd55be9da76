#pragma once

#include <QMainWindow>

namespace pictova {

class ApplicationMenuBar;
struct ShellCommands;

// The help center window: the offline manual under the menu bar; with no
// document in it, the editor commands are disabled.
class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr QSize defaultSize{1120, 760};

  explicit HelpWindow(const ShellCommands& shell);
  ApplicationMenuBar& menus() const { return *menus_; }

 private:
  ApplicationMenuBar* menus_;
};

}  // namespace pictova
