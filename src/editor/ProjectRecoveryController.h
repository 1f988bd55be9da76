#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "model/IconProject.h"
#include "model/ProjectRecoverySnapshot.h"
#include "model/ProjectRecoveryStore.h"
#include "ui/OneShotTimer.h"

namespace pictova {

class RecoveryWorker;

// Keeps a crash-recovery snapshot of one window's untitled project on disk:
// rewritten a short quiet time after the last change, at once when the
// window stops being active, and removed when the document gets a file or
// the user closes the window. All disk work runs on the process's recovery
// worker, so no keystroke or drag waits for the disk.
class ProjectRecoveryController : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds debounce{650};

  // Everything the controller takes from its surroundings.
  struct Environment {
    std::shared_ptr<const ProjectRecoveryStore> store;
    OneShotTimerFactory timers = makeQtOneShotTimer;
    RecoveryWorker* worker = nullptr;  // none: the shared worker
    // Writes one snapshot on the worker; the store's save unless replaced.
    std::function<void(const ProjectRecoverySnapshot&)> writeSnapshot;

    // The user's recovery folder, chosen by the program's launch arguments.
    static Environment system();
  };

  explicit ProjectRecoveryController(Environment environment, QObject* parent = nullptr);
  // Writes a pending snapshot and leaves it on disk: only discard() removes it.
  ~ProjectRecoveryController() override;

  const Uuid& sessionID() const { return sessionID_; }

  // After every change: an untitled project is written after the debounce;
  // a document with a file keeps no snapshot.
  void schedule(const IconProject& project, bool untitled);
  // Writes a pending snapshot now (the window stopped being active).
  void flush();
  // The window closed for good: nothing pending, no snapshot left.
  void discard();

  // Looks up, off the UI thread, the newest snapshot another window left
  // behind and no live window holds; calls back on this object's thread.
  void loadCandidate(std::function<void(std::optional<ProjectRecoverySnapshot>)> completion);
  // Removes another window's snapshot after it was recovered or discarded.
  void deleteSnapshot(const Uuid& id);

  // A snapshot of the empty default project is never kept or offered.
  static bool isWorthKeeping(const IconProject& project);

 private:
  struct Session;

  void writePending();
  void removeOwnSnapshot();
  RecoveryWorker& worker() const;

  Environment environment_;
  const Uuid sessionID_ = Uuid::generate();
  std::unique_ptr<OneShotTimer> timer_;
  std::optional<ProjectRecoverySnapshot> pendingSnapshot_;
  // True from a write handed to the worker until the next delete, so a
  // saved document does not delete its absent file on every change.
  bool fileMayExist_ = false;
  std::shared_ptr<Session> session_;
};

}  // namespace pictova
