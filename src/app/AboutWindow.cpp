/*
 * Builds a top-level window that deletes itself when closed, so it must be created with new;
 * AboutView supplies content and title.
 */
#include "app/AboutWindow.h"

#include <QVBoxLayout>

#include "app/AboutView.h"

namespace pictova {

AboutWindow::AboutWindow() : QWidget(nullptr, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* content = new AboutView(this);
  setWindowTitle(content->windowTitle());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  setFixedSize(windowSize);
}

}  // namespace pictova
