#pragma once

#include <QObject>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "model/IconProject.h"
#include "model/ProjectRecoverySnapshot.h"
#include "model/ProjectRecoveryStore.h"
#include "ui/OneShotTimer.h"

namespace pictova {

class RecoveryWorker;

// Keeps a crash-recovery snapshot of one window's unsaved project on disk:
// an untitled project, or the unsaved changes of a document with a file
// (the snapshot records the file; the file itself is never written here).
// The snapshot is rewritten a short quiet time after the last change, and at
// the latest a fixed time after the first unwritten one however busy the
// editing, at once when the window stops being active; it is removed when the
// document is saved or the user closes the window. All disk work runs on the
// process's recovery worker, so no keystroke or drag waits for the disk.
class ProjectRecoveryController : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds debounce{650};
  // The longest an unwritten change waits while changes keep coming.
  static constexpr std::chrono::milliseconds longestWait{2000};

  // The document a snapshot is kept for.
  struct Document {
    std::optional<std::filesystem::path> file;  // none: untitled
    // A document with a file keeps a snapshot only while it has unsaved changes.
    bool hasUnsavedChanges = false;

    bool operator==(const Document&) const = default;
  };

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

  // After every change: an untitled project, or a file's unsaved changes, is
  // written after the debounce; a saved document keeps no snapshot.
  void schedule(const IconProject& project, const Document& document);
  // Writes a pending snapshot now (the window stopped being active).
  void flush();
  // Writes a pending snapshot and returns once it is on disk: the process is
  // about to end at once, without its windows closing.
  void writeNow();
  // The window closed for good: nothing pending, no snapshot left.
  void discard();

  // Looks up, off the UI thread, the newest snapshot another window left
  // behind and no live window holds (only those of `file` when given); calls
  // back on this object's thread.
  void loadCandidate(std::function<void(std::optional<ProjectRecoverySnapshot>)> completion,
                     const std::optional<std::filesystem::path>& file = std::nullopt);
  // Removes another window's snapshot after it was discarded.
  void deleteSnapshot(const Uuid& id);
  // This window took over the project of another window's snapshot: the
  // pending snapshot is written now, and the other one removed only once
  // that write is on disk (at once when there is nothing to write).
  void replaceSnapshot(const Uuid& id);

  // A snapshot of the empty default project is never kept or offered.
  static bool isWorthKeeping(const IconProject& project);

 private:
  struct Session;

  void writePending();
  void removeOwnSnapshot();
  void deleteReplaced();
  RecoveryWorker& worker() const;

  Environment environment_;
  const Uuid sessionID_ = Uuid::generate();
  std::unique_ptr<OneShotTimer> timer_;
  // Runs from the first unwritten change; later changes do not restart it.
  std::unique_ptr<OneShotTimer> deadline_;
  std::optional<ProjectRecoverySnapshot> pendingSnapshot_;
  // Another window's snapshot that goes once one of this window's is written
  // (or when this window keeps none any more).
  std::optional<Uuid> replaced_;
  // True from a write handed to the worker until the next delete, so a
  // saved document does not delete its absent file on every change.
  bool fileMayExist_ = false;
  std::shared_ptr<Session> session_;
};

}  // namespace pictova
