#include "app/about/AboutWindow.h"

#include <QLayout>
#include <QShortcut>

#include "app/ApplicationIcon.h"
#include "app/ApplicationMenuBar.h"
#include "app/about/AboutView.h"

namespace pictova {

AboutWindow::AboutWindow(const ShellCommands& shell)
    : menus_(new ApplicationMenuBar(this, shell, WindowCommands{})) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(applicationIcon());
  auto* content = new AboutView(this);
  setWindowTitle(content->windowTitle());
  setCentralWidget(content);
  // The window takes exactly the size of the menu bar and the content.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

}  // namespace pictova
