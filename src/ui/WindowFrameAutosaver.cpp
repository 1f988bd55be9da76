/*
 * Watches a window as its event filter and child object, storing its geometry in QSettings. The
 * filter is installed after the restore, so events sent during restoreGeometry save nothing.
 */
#include "ui/WindowFrameAutosaver.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace pictova {

QString WindowFrameAutosaver::settingsKey(const QString& name) {
  return QStringLiteral("NSWindow Frame ") + name;
}

WindowFrameAutosaver::WindowFrameAutosaver(QWidget* window, const QString& name)
    : QObject(window), window_(window), key_(settingsKey(name)) {
  const QByteArray saved = QSettings().value(key_).toByteArray();
  if (!saved.isEmpty()) window->restoreGeometry(saved);
  window->installEventFilter(this);
}

bool WindowFrameAutosaver::eventFilter(QObject* watched, QEvent* event) {
  // Moves and resizes of a hidden window are not saved.
  if (watched == window_ && window_->isVisible() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    QSettings().setValue(key_, window_->saveGeometry());
  // False lets the window handle the event as usual.
  return false;
}

}  // namespace pictova
