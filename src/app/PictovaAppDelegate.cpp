/*
 * Launch and activation both start a zero-delay timer, and its handler raises and activates the
 * first suitable top-level window if no window is active and no modal dialog is open.
 */
#include "app/PictovaAppDelegate.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace pictova {

PictovaAppDelegate::PictovaAppDelegate(QObject* parent) : QObject(parent) {
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) scheduleKeyWindowRestore();
          });
}

void PictovaAppDelegate::applicationDidFinishLaunching() { scheduleKeyWindowRestore(); }

void PictovaAppDelegate::scheduleKeyWindowRestore() {
  // The delay lets a window that is just being activated by the current event become active first,
  // so that the restore does not take the focus from it.
  QTimer::singleShot(0, this, &PictovaAppDelegate::restoreKeyWindow);
}

void PictovaAppDelegate::restoreKeyWindow() {
  // A modal dialog blocks input to other windows, so activating one of those would not help.
  if (QApplication::activeWindow() || QApplication::activeModalWidget()) return;
  if (QWidget* window = windowToActivate(QApplication::topLevelWidgets())) {
    window->raise();
    window->activateWindow();
  }
}

QWidget* PictovaAppDelegate::windowToActivate(const QWidgetList& windows) {
  for (QWidget* window : windows) {
    // topLevelWidgets() also lists hidden windows.
    if (!window->isWindow() || !window->isVisible()) continue;
    Qt::WindowType type = window->windowType();
    // Dialogs are not in this list and can be chosen like ordinary windows.
    if (type == Qt::Tool || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
      continue;
    if (window->testAttribute(Qt::WA_ShowWithoutActivating) ||
        window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
      continue;
    return window;
  }
  return nullptr;
}

}  // namespace pictova
