/*
 * Runs work on Qt's global thread pool and, after it returns, queues then on the thread of the
 * application object, so then can touch the UI.
 */
#include "editor/BackgroundRunner.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace pictova {

void runOnThreadPool(std::function<void()> work, std::function<void()> then) {
  QThreadPool::globalInstance()->start([work = std::move(work), then = std::move(then)] {
    work();
    QMetaObject::invokeMethod(QCoreApplication::instance(), then, Qt::QueuedConnection);
  });
}

}  // namespace pictova
