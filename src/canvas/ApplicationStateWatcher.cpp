/*
 * Forwards Qt's application state signal to a callback, which must not be empty; the connection
 * ends with this object.
 */
#include "canvas/ApplicationStateWatcher.h"

#include <QGuiApplication>

namespace pictova {

ApplicationStateWatcher::ApplicationStateWatcher(std::function<void()> onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { onChange_(); });
}

}  // namespace pictova
