#pragma once

#include <QObject>
#include <functional>

namespace pictova {

// Calls back on every change of the application's state (activated,
// deactivated, hidden): canvas gestures end there, closing their undo step.
class ApplicationStateWatcher : public QObject {
  Q_OBJECT

 public:
  explicit ApplicationStateWatcher(std::function<void()> onChange, QObject* parent = nullptr);

 private:
  std::function<void()> onChange_;
};

}  // namespace pictova
