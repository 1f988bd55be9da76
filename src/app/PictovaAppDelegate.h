#pragma once

#include <QObject>
#include <QWidgetList>

namespace pictova {

// Keeps a window active: after launch and whenever the application becomes
// active, a visible window is made active when none is.
class PictovaAppDelegate : public QObject {
  Q_OBJECT

 public:
  explicit PictovaAppDelegate(QObject* parent = nullptr);

  void applicationDidFinishLaunching();

  // The first visible window among `windows` that can take keyboard focus
  // and is not a tool window or popup; null when there is none.
  static QWidget* windowToActivate(const QWidgetList& windows);

 private:
  // Runs restoreKeyWindow once the current event has been handled.
  void scheduleKeyWindowRestore();
  void restoreKeyWindow();
};

}  // namespace pictova
