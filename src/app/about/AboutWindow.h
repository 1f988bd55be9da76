#pragma once

#include <QMainWindow>

namespace pictova {

class ApplicationMenuBar;
struct ShellCommands;

// The about window: the program's icon, name, version and links under the
// menu bar, at the fixed size of its content. Escape closes it.
class AboutWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit AboutWindow(const ShellCommands& shell);
  ApplicationMenuBar& menus() const { return *menus_; }

 private:
  ApplicationMenuBar* menus_;
};

}  // namespace pictova
