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

ProjectRecoveryController::ProjectRecoveryController(Environment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      timer_(environment_.timers()),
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

void ProjectRecoveryController::schedule(const IconProject& project, bool untitled) {
  timer_->stop();
  if (!untitled || !isWorthKeeping(project)) {
    pendingSnapshot_.reset();
    removeOwnSnapshot();
    return;
  }
  pendingSnapshot_ = environment_.store->snapshot(sessionID_, project);
  timer_->start(debounce, [this] { writePending(); });
}

void ProjectRecoveryController::flush() {
  timer_->stop();
  writePending();
}

void ProjectRecoveryController::discard() {
  timer_->stop();
  pendingSnapshot_.reset();
  removeOwnSnapshot();
}

void ProjectRecoveryController::writePending() {
  if (!pendingSnapshot_) return;
  fileMayExist_ = true;
  const std::uint64_t generation = session_->generation.load();
  worker().submit([session = session_, store = environment_.store,
                   write = environment_.writeSnapshot, snapshot = std::move(*pendingSnapshot_),
                   generation] {
    if (session->generation.load() != generation) return;  // deleted since
    try {
      write(snapshot);
    } catch (...) {
      return;  // a snapshot that cannot be written is no reason to bother the user
    }
    if (auto folder = store->recoveryFolder()) session->lock.acquire(*folder, snapshot.id);
  });
  pendingSnapshot_.reset();
}

void ProjectRecoveryController::removeOwnSnapshot() {
  if (!fileMayExist_) return;
  fileMayExist_ = false;
  ++session_->generation;
  worker().submit([session = session_, store = environment_.store, id = sessionID_] {
    store->deleteRecoverySnapshot(id);
    session->lock.release();
  });
}

void ProjectRecoveryController::loadCandidate(
    std::function<void(std::optional<ProjectRecoverySnapshot>)> completion) {
  QPointer<ProjectRecoveryController> self(this);
  worker().submit([self, store = environment_.store, own = sessionID_,
                   completion = std::move(completion)]() mutable {
    auto folder = store->recoveryFolder();
    auto candidate = store->latestRecoverySnapshot([&](const ProjectRecoverySnapshot& snapshot) {
      return snapshot.id != own && isWorthKeeping(snapshot.project) &&
             !(folder && RecoverySessionLock::isHeld(*folder, snapshot.id));
    });
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, completion = std::move(completion), candidate = std::move(candidate)] {
          if (self) completion(candidate);
        },
        Qt::QueuedConnection);
  });
}

void ProjectRecoveryController::deleteSnapshot(const Uuid& id) {
  worker().submit([store = environment_.store, id] {
    store->deleteRecoverySnapshot(id);
    if (auto folder = store->recoveryFolder()) RecoverySessionLock::removeFile(*folder, id);
  });
}

}  // namespace pictova
