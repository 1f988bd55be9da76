/*
 * Assembles the help window: menu bar first, then the manual as central widget, then size and
 * position.
 */
#include "app/help/HelpWindow.h"

#include <QApplication>

#include "app/ApplicationIcon.h"
#include "app/ApplicationMenuBar.h"
#include "app/ScreenBounds.h"
#include "app/help/HelpCenterView.h"
#include "ui/PopupPlacement.h"

namespace pictova {

HelpWindow::HelpWindow(const ShellCommands& shell)
    : menus_(new ApplicationMenuBar(this, shell, WindowCommands{})) {
  // Closing deletes the window, so it must be created with new, and pointers to it end there.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(applicationIcon());
  auto* content = new HelpCenterView;
  // The manual's own title, not a looked-up text.
  setWindowTitle(content->windowTitle());
  setCentralWidget(content);
  resize(boundedToScreen(this, defaultSize));
  placeToolWindow(this, QApplication::activeWindow());
}

}  // namespace pictova
