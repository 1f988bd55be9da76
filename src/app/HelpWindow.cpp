#include "app/HelpWindow.h"

#include "app/ApplicationMenuBar.h"
#include "app/HelpCenterView.h"

namespace pictova {

HelpWindow::HelpWindow(const ShellCommands& shell)
    : menus_(new ApplicationMenuBar(this, shell, WindowCommands{})) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* content = new HelpCenterView;
  // The manual's own title, not a looked-up text.
  setWindowTitle(content->windowTitle());
  setCentralWidget(content);
  resize(defaultSize);
}

}  // namespace pictova
