/*
 * Keeps a project's unsaved edits on disk as a recovery snapshot and looks for snapshots that
 * other sessions left. An edit replaces the pending snapshot and starts two timers; when either
 * fires, or on a flush, the pending snapshot moves into a worker job that writes it and then takes
 * the session's lock. Once there is nothing to keep, another job deletes the file. Jobs hold the
 * store and the session by shared pointer, so they can finish after the controller is gone.
 */
#include "editor/ProjectRecoveryController.h"

#include <QCoreApplication>
#include <QPointer>
#include <atomic>

#include "editor/RecoverySessionLock.h"
#include "editor/RecoveryWorker.h"

namespace pictova {

// What the worker's jobs share with the controller. `generation` moves on
// with every delete, so a write handed in earlier and not yet started is
// dropped; the lock is touched only on the worker.
struct ProjectRecoveryController::Session {
  std::atomic<std::uint64_t> generation{0};
  RecoverySessionLock lock;
};

ProjectRecoveryController::Environment ProjectRecoveryController::Environment::system() {
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments())
    arguments.push_back(argument.toStdString());
  Environment environment;
  environment.store = std::make_shared<ProjectRecoveryStore>(
      ProjectRecoveryStore::systemEnvironment(std::move(arguments)));
  return environment;
}

namespace {

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  const bool equivalent = std::filesystem::equivalent(a, b, error);
  if (!error) return equivalent;
  // Compares the paths as text, without the disk: /a/./b and /a/c/../b both become /a/b.
  return a.lexically_normal() == b.lexically_normal();  // one of them is missing
}

// Removes a snapshot no window holds, with its lock file; on the worker.
void removeUnheldSnapshot(const ProjectRecoveryStore& store, const Uuid& id) {
  store.deleteRecoverySnapshot(id);
  if (auto folder = store.recoveryFolder()) RecoverySessionLock::removeFile(*folder, id);
}

}  // namespace

ProjectRecoveryController::ProjectRecoveryController(Environment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      timer_(environment_.timers()),
      deadline_(environment_.timers()),
      session_(std::make_shared<Session>()) {
  if (!environment_.writeSnapshot) {
    environment_.writeSnapshot = [store =
                                      environment_.store](const ProjectRecoverySnapshot& snapshot) {
      store->saveRecoverySnapshot(snapshot);
    };
  }
}

ProjectRecoveryController::~ProjectRecoveryController() {
  // A window destroyed without closing (quit, logout) keeps its latest edits.
  flush();
}

RecoveryWorker& ProjectRecoveryController::worker() const {
  return environment_.worker ? *environment_.worker : RecoveryWorker::shared();
}

bool ProjectRecoveryController::isWorthKeeping(const IconProject& project) {
  return project != IconProject();
}

void ProjectRecoveryController::schedule(const IconProject& project, const Document& document) {
  // With a file the unsaved flag alone decides, so a project emptied since its last save is still
  // kept; without one, a project equal to a new one is not.
  const bool keep = document.file ? document.hasUnsavedChanges : isWorthKeeping(project);
  if (!keep) {
    timer_->stop();
    deadline_->stop();
    pendingSnapshot_.reset();
    removeOwnSnapshot();
    deleteReplaced();  // what it held is saved, or was thrown away
    return;
  }
  pendingSnapshot_ = environment_.store->snapshot(sessionID_, project, document.file);
  timer_->start(debounce, [this] { writePending(); });
  // Edits closer together than debounce keep putting the first timer off. This one is not
  // restarted while active, so it counts from the first unwritten edit and bounds the wait.
  if (!deadline_->isActive()) deadline_->start(longestWait, [this] { writePending(); });
}

void ProjectRecoveryController::flush() { writePending(); }

void ProjectRecoveryController::writeNow() {
  writePending();
  worker().waitUntilIdle();
}

void ProjectRecoveryController::discard() {
  timer_->stop();
  deadline_->stop();
  pendingSnapshot_.reset();
  removeOwnSnapshot();
  deleteReplaced();
}

void ProjectRecoveryController::replaceSnapshot(const Uuid& id) {
  replaced_ = id;
  // A pending snapshot is written first, and its job removes the replaced one only after the write
  // succeeds.
  if (pendingSnapshot_)
    writePending();
  else
    deleteReplaced();
}

void ProjectRecoveryController::writePending() {
  timer_->stop();
  deadline_->stop();
  if (!pendingSnapshot_) return;
  fileMayExist_ = true;
  // Read here and not in the job, which has to compare the number at submission with the one at
  // its start: submitted at 3 and started at 4, it writes nothing.
  const std::uint64_t generation = session_->generation.load();
  worker().submit([session = session_, store = environment_.store,
                   write = environment_.writeSnapshot, snapshot = std::move(*pendingSnapshot_),
                   replaced = replaced_, generation] {
    auto removeReplaced = [&] {
      if (replaced) removeUnheldSnapshot(*store, *replaced);
    };
    if (session->generation.load() != generation) {
      removeReplaced();  // saved or closed since: the replaced edits went with it
      return;
    }
    try {
      write(snapshot);
    } catch (...) {
      // Returning here also spares the replaced snapshot, whose edits may have no other copy;
      // replaced_ stays set, so the next write tries its removal again.
      return;  // a snapshot that cannot be written is no reason to bother the user
    }
    if (auto folder = store->recoveryFolder()) session->lock.acquire(*folder, snapshot.id);
    removeReplaced();
  });
  // Moving the snapshot out leaves the optional engaged, so without this the next flush would
  // write a moved-from snapshot.
  pendingSnapshot_.reset();
}

void ProjectRecoveryController::removeOwnSnapshot() {
  if (!fileMayExist_) return;
  fileMayExist_ = false;
  // Raised before the delete is submitted, so writes still queued drop themselves; a write already
  // under way is undone by the delete job behind it.
  ++session_->generation;
  worker().submit([session = session_, store = environment_.store, id = sessionID_] {
    // The file goes before the lock, so another session's search does not find it unheld.
    store->deleteRecoverySnapshot(id);
    session->lock.release();
  });
}

void ProjectRecoveryController::deleteReplaced() {
  if (const auto id = std::exchange(replaced_, std::nullopt)) deleteSnapshot(*id);
}

void ProjectRecoveryController::loadCandidate(
    std::function<void(std::optional<ProjectRecoverySnapshot>)> completion,
    const std::optional<std::filesystem::path>& file) {
  QPointer<ProjectRecoveryController> self(this);
  worker().submit([self, store = environment_.store, own = sessionID_, file,
                   completion = std::move(completion)]() mutable {
    auto folder = store->recoveryFolder();
    // Skips this session's own snapshot and those another holds; without a recovery folder the
    // lock check is passed over.
    auto candidate = store->latestRecoverySnapshot([&](const ProjectRecoverySnapshot& snapshot) {
      const auto snapshotFile = snapshot.documentFile();
      if (file && !(snapshotFile && sameFile(*snapshotFile, *file))) return false;
      // A file's unsaved changes count even when they emptied its project.
      return snapshot.id != own && (snapshotFile || isWorthKeeping(snapshot.project)) &&
             !(folder && RecoverySessionLock::isHeld(*folder, snapshot.id));
    });
    // Posted to the application object, since the controller may be destroyed while the worker
    // searches; self is tested only once the call runs there, and completion is then skipped if it
    // is gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, completion = std::move(completion), candidate = std::move(candidate)] {
          if (self) completion(candidate);
        },
        Qt::QueuedConnection);
  });
}

void ProjectRecoveryController::deleteSnapshot(const Uuid& id) {
  worker().submit([store = environment_.store, id] { removeUnheldSnapshot(*store, id); });
}

}  // namespace pictova
