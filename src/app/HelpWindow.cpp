#include "app/HelpWindow.h"

#include <QLabel>

#include "app/ApplicationMenuBar.h"
#include "app/DarkAppearance.h"
#include "app/QtText.h"

namespace pictova {

HelpWindow::HelpWindow(const ShellCommands& shell)
    : menus_(new ApplicationMenuBar(this, shell, WindowCommands{})) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(uiText("Pictova Help"));
  auto* content = new QLabel(uiText("Pictova Help"));
  content->setAlignment(Qt::AlignCenter);
  useDarkAppearance(content);
  setCentralWidget(content);
  resize(defaultSize);
}

}  // namespace pictova
