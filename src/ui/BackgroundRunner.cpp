#include "ui/BackgroundRunner.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace pictova {

void runOnThreadPool(std::function<void()> work, std::function<void()> then) {
  QThreadPool::globalInstance()->start([work = std::move(work), then = std::move(then)] {
    work();
    // A read still running while the application quits has no one to tell.
    if (auto* application = QCoreApplication::instance())
      QMetaObject::invokeMethod(application, then, Qt::QueuedConnection);
  });
}

}  // namespace pictova
