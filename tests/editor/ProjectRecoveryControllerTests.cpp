#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "EditorTestSupport.h"
#include "editor/ProjectRecoveryController.h"

namespace pictova {
namespace {

using namespace std::chrono_literals;
using testing::projectWithLayers;
using testing::RecoverySetup;

class ProjectRecoveryControllerTest : public ::testing::Test {
 protected:
  // An environment that counts the snapshot writes.
  ProjectRecoveryController::Environment countingEnvironment() {
    auto environment = recovery.environment();
    environment.writeSnapshot = [this, store = recovery.store()](const auto& snapshot) {
      ++writes;
      store->saveRecoverySnapshot(snapshot);
    };
    return environment;
  }

  std::optional<ProjectRecoverySnapshot> candidateFor(ProjectRecoveryController& controller) {
    std::optional<ProjectRecoverySnapshot> found;
    bool answered = false;
    controller.loadCandidate([&](std::optional<ProjectRecoverySnapshot> candidate) {
      found = std::move(candidate);
      answered = true;
    });
    recovery.worker.waitUntilIdle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    return found;
  }

  RecoverySetup recovery;
  std::atomic<int> writes = 0;
  const IconProject first = projectWithLayers({"First"});
  const IconProject second = projectWithLayers({"First", "Second"});
};

TEST_F(ProjectRecoveryControllerTest, WritesTheLatestProjectOnceTheEditingPauses) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.schedule(first, true);
  recovery.timers.advance(300ms);
  controller.schedule(second, true);
  recovery.timers.advance(600ms);
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
  recovery.timers.advance(50ms);
  auto snapshot = recovery.readSnapshot(controller.sessionID());
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->project, second);
  EXPECT_EQ(writes, 1);
}

TEST_F(ProjectRecoveryControllerTest, FlushWritesAtOnceAndOnlyWhatIsPending) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.flush();
  recovery.worker.waitUntilIdle();
  EXPECT_EQ(writes, 0);

  controller.schedule(first, true);
  recovery.timers.advance(200ms);
  controller.flush();
  EXPECT_TRUE(recovery.hasSnapshot(controller.sessionID()));
  recovery.timers.advance(2s);
  recovery.worker.waitUntilIdle();
  EXPECT_EQ(writes, 1);  // the debounced write did not follow
}

TEST_F(ProjectRecoveryControllerTest, ASavedDocumentKeepsNoSnapshotAndDeletesItOnce) {
  ProjectRecoveryController controller(recovery.environment());
  controller.schedule(first, true);
  controller.flush();
  ASSERT_TRUE(recovery.hasSnapshot(controller.sessionID()));

  controller.schedule(second, false);
  recovery.timers.advance(1s);
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));

  // Further changes remember the file is gone and unlink nothing.
  std::ofstream(recovery.snapshotFile(controller.sessionID())) << "kept";
  for (int tick = 0; tick < 5; ++tick) controller.schedule(second, false);
  EXPECT_TRUE(recovery.hasSnapshot(controller.sessionID()));
}

TEST_F(ProjectRecoveryControllerTest, TheEmptyDefaultProjectIsNeverWritten) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.schedule(IconProject(), true);
  controller.flush();
  recovery.worker.waitUntilIdle();
  EXPECT_EQ(writes, 0);

  // Editing back to the default project removes the earlier snapshot.
  controller.schedule(first, true);
  controller.flush();
  ASSERT_TRUE(recovery.hasSnapshot(controller.sessionID()));
  controller.schedule(IconProject(), true);
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
}

TEST_F(ProjectRecoveryControllerTest, DiscardRemovesTheSnapshotAndCancelsThePendingWrite) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.schedule(first, true);
  controller.flush();
  recovery.worker.waitUntilIdle();
  controller.schedule(second, true);
  controller.discard();
  recovery.timers.advance(2s);
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
  EXPECT_EQ(writes, 1);
}

TEST_F(ProjectRecoveryControllerTest, DiscardWhileAWriteIsBlockedLeavesNoFile) {
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<bool> started = false;
  auto environment = recovery.environment();
  environment.writeSnapshot = [&, store = recovery.store()](const auto& snapshot) {
    started = true;
    gate.wait();
    store->saveRecoverySnapshot(snapshot);
  };
  ProjectRecoveryController controller(environment);
  controller.schedule(first, true);
  recovery.timers.advance(650ms);
  while (!started) std::this_thread::yield();

  controller.discard();
  release.set_value();
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
}

TEST_F(ProjectRecoveryControllerTest, OffersOnlySnapshotsNoLiveWindowHolds) {
  ProjectRecoveryController looking(recovery.environment());
  auto crashed = std::make_unique<ProjectRecoveryController>(recovery.environment());
  ProjectRecoveryController live(recovery.environment());
  crashed->schedule(first, true);
  crashed->flush();
  live.schedule(second, true);
  live.flush();
  recovery.worker.waitUntilIdle();

  // Both windows are alive: neither snapshot is offered, nor one's own.
  EXPECT_FALSE(candidateFor(looking));
  EXPECT_FALSE(candidateFor(live));

  // A window that went away without closing leaves its snapshot to be offered.
  const Uuid crashedID = crashed->sessionID();
  crashed.reset();
  auto candidate = candidateFor(looking);
  ASSERT_TRUE(candidate);
  EXPECT_EQ(candidate->id, crashedID);
  EXPECT_EQ(candidate->project, first);

  looking.deleteSnapshot(crashedID);
  EXPECT_FALSE(recovery.hasSnapshot(crashedID));
  EXPECT_FALSE(candidateFor(looking));
}

TEST_F(ProjectRecoveryControllerTest, AnEmptyDefaultSnapshotIsNeverOffered) {
  ProjectRecoveryController looking(recovery.environment());
  recovery.store()->saveRecoverySnapshot(recovery.store()->snapshot(Uuid::generate(), {}));
  EXPECT_FALSE(candidateFor(looking));
}

TEST_F(ProjectRecoveryControllerTest, TwoWindowsKeepSeparateSnapshots) {
  auto one = std::make_unique<ProjectRecoveryController>(recovery.environment());
  auto two = std::make_unique<ProjectRecoveryController>(recovery.environment());
  const Uuid oneID = one->sessionID(), twoID = two->sessionID();
  one->schedule(first, true);
  two->schedule(second, true);
  recovery.timers.advance(1s);
  EXPECT_EQ(recovery.readSnapshot(oneID)->project, first);
  EXPECT_EQ(recovery.readSnapshot(twoID)->project, second);

  // Closing one leaves the other's alone.
  one->discard();
  EXPECT_FALSE(recovery.hasSnapshot(oneID));
  EXPECT_TRUE(recovery.hasSnapshot(twoID));

  // Quitting destroys the windows without closing them: edits still pending
  // are written and nothing is deleted.
  one->schedule(second, true);
  two->schedule(first, true);
  one.reset();
  two.reset();
  EXPECT_EQ(recovery.readSnapshot(oneID)->project, second);
  EXPECT_EQ(recovery.readSnapshot(twoID)->project, first);
}

}  // namespace
}  // namespace pictova
