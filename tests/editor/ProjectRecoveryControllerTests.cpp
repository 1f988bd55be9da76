/*
 * Feeds projects and their file state to recovery controllers and checks which snapshots end up on
 * disk. schedule() starts or restarts a wait, flush() ends it early, and discard() or a saved
 * state removes the snapshot. Time is moved by hand through recovery.timers, while writing and
 * searching happen on a worker that tests must let finish before they read counters or answers.
 * Destroying a controller without discarding stands for a window that went away without closing:
 * its snapshot stays and may be offered to another controller.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "EditorTestSupport.h"
#include "editor/ProjectRecoveryController.h"
#include "model/FileError.h"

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
    // Counts and then still saves through the real store, so a test can check the number of writes
    // and the files together.
    environment.writeSnapshot = [this, store = recovery.store()](const auto& snapshot) {
      ++writes;
      store->saveRecoverySnapshot(snapshot);
    };
    return environment;
  }

  // Turns the asynchronous search into a plain call. The worker is allowed to finish, then the
  // event loop delivers its answer to the callback. The callback writes into local variables, so
  // the answer has to come before this returns, which the check on answered confirms.
  std::optional<ProjectRecoverySnapshot> candidateFor(
      ProjectRecoveryController& controller,
      const std::optional<std::filesystem::path>& file = std::nullopt) {
    std::optional<ProjectRecoverySnapshot> found;
    bool answered = false;
    controller.loadCandidate(
        [&](std::optional<ProjectRecoverySnapshot> candidate) {
          found = std::move(candidate);
          answered = true;
        },
        file);
    recovery.worker.waitUntilIdle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    return found;
  }

  RecoverySetup recovery;
  // Atomic because the count goes up on the worker's thread and is read on the test's.
  std::atomic<int> writes = 0;
  const IconProject first = projectWithLayers({"First"});
  const IconProject second = projectWithLayers({"First", "Second"});
  // The three file states used below: no file at all, a file whose contents match the project, and
  // a file with unsaved changes.
  const ProjectRecoveryController::Document untitled{};
  const std::filesystem::path file = recovery.dataFolder() / "Icon.pictova";
  const ProjectRecoveryController::Document saved{file, false};
  const ProjectRecoveryController::Document unsaved{file, true};
};

TEST_F(ProjectRecoveryControllerTest, WritesTheLatestProjectOnceTheEditingPauses) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.schedule(first, untitled);
  recovery.timers.advance(300ms);
  controller.schedule(second, untitled);
  recovery.timers.advance(600ms);
  // 900 ms after the first change but only 600 ms after the second, which restarted the wait of
  // 650 ms. The next 50 ms complete it.
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
  recovery.timers.advance(50ms);
  auto snapshot = recovery.readSnapshot(controller.sessionID());
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->project, second);
  // The first project was replaced while it waited, so the two changes cost one write.
  EXPECT_EQ(writes, 1);
}

TEST_F(ProjectRecoveryControllerTest, ContinuousEditingIsWrittenWithinTheLongestWait) {
  // A change every 300 ms never leaves the debounce quiet for 650 ms; the
  // snapshot still follows at most two seconds behind.
  ProjectRecoveryController controller(countingEnvironment());
  IconProject project = first;
  std::chrono::milliseconds elapsed{0};
  auto editFor = [&](std::chrono::milliseconds span) {
    // The end is fixed on entry because elapsed moves on with each step. The first call makes six
    // edits, named "At 0" to "At 1500", and leaves the clock at 1800 ms.
    for (const auto end = elapsed + span; elapsed < end; elapsed += 300ms) {
      project.name = "At " + std::to_string(elapsed.count());
      controller.schedule(project, untitled);
      recovery.timers.advance(300ms);
    }
  };
  editFor(1800ms);
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
  editFor(300ms);  // two seconds after the first change
  ASSERT_TRUE(recovery.hasSnapshot(controller.sessionID()));
  // The edit at 1800 ms is the newest one when the limit is reached at 2000 ms.
  EXPECT_EQ(recovery.readSnapshot(controller.sessionID())->project.name, "At 1800");

  // The wait starts again at the first change after each write.
  editFor(8s);
  // The third write covers changes from 4200 ms on and comes at 6200 ms; the next wait starts at
  // 6300 ms and ends at 8300 ms, when "At 8100" is the newest. The change at 8400 ms would be due
  // at 10400 ms, after the clock stops at 10200 ms.
  EXPECT_EQ(recovery.readSnapshot(controller.sessionID())->project.name, "At 8100");
  EXPECT_EQ(writes, 4);  // at 2.0, 4.1, 6.2 and 8.3 s
}

TEST_F(ProjectRecoveryControllerTest, AFilesUnsavedChangesAreKeptUntilSaved) {
  ProjectRecoveryController controller(recovery.environment());
  controller.schedule(first, saved);  // just opened
  // A project that matches its file leaves nothing pending, so even a flush writes no snapshot.
  controller.flush();
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));

  // Unsaved changes, even ones that empty the project, are kept with the file.
  for (const IconProject& project : {second, IconProject()}) {
    // An empty project counts as a change here because it belongs to a file. Without a file it
    // would not be written at all.
    controller.schedule(project, unsaved);
    recovery.timers.advance(650ms);
    const auto snapshot = recovery.readSnapshot(controller.sessionID());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->project, project);
    EXPECT_EQ(snapshot->documentFile(), file);
  }

  controller.schedule(IconProject(), saved);
  // The timers were not advanced: reporting the saved state removes the snapshot without a
  // debounce.
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
}

TEST_F(ProjectRecoveryControllerTest, AFileIsOfferedOnlyItsOwnChanges) {
  auto forFile = std::make_unique<ProjectRecoveryController>(recovery.environment());
  forFile->schedule(first, unsaved);
  forFile->flush();
  auto forOther = std::make_unique<ProjectRecoveryController>(recovery.environment());
  forOther->schedule(second, {recovery.dataFolder() / "Other.pictova", true});
  forOther->flush();
  auto forUntitled = std::make_unique<ProjectRecoveryController>(recovery.environment());
  // Flushed last, which makes it the newest of the three snapshots.
  forUntitled->schedule(second, untitled);
  forUntitled->flush();
  // The IDs are noted now because the controllers are gone when the snapshots are compared.
  const Uuid fileID = forFile->sessionID(), untitledID = forUntitled->sessionID();
  forFile.reset();
  forOther.reset();
  forUntitled.reset();  // all three went away without closing

  ProjectRecoveryController looking(recovery.environment());
  // The same file under another spelling of its path.
  const auto own = candidateFor(looking, recovery.dataFolder() / "." / "Icon.pictova");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->id, fileID);
  // Other files' snapshots and the untitled one exist at this point, but a named file without its
  // own gets none of them.
  EXPECT_FALSE(candidateFor(looking, recovery.dataFolder() / "Missing.pictova"));
  // An empty untitled window is offered the newest of all.
  EXPECT_EQ(candidateFor(looking)->id, untitledID);
}

TEST_F(ProjectRecoveryControllerTest, ARecoveredSnapshotStaysUntilItsReplacementIsOnDisk) {
  // The snapshot left by a window that did not close normally.
  auto crashed = std::make_unique<ProjectRecoveryController>(recovery.environment());
  crashed->schedule(first, unsaved);
  crashed->flush();
  const Uuid recovered = crashed->sessionID();
  crashed.reset();

  std::promise<void> release;
  // Shared, so that the gate can be waited on by more than one write. Once released it stays open,
  // and later writes pass straight through.
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<bool> started = false, failing = false;
  auto environment = recovery.environment();
  environment.writeSnapshot = [&, store = recovery.store()](const auto& snapshot) {
    // Tells the test that the write has begun; the gate then holds it there until the test has
    // looked at the disk.
    started = true;
    gate.wait();
    if (failing) throw FileError(FileError::Code::writeUnknown);
    store->saveRecoverySnapshot(snapshot);
  };
  ProjectRecoveryController taking(environment);
  taking.schedule(first, unsaved);
  taking.replaceSnapshot(recovered);  // written at once, no debounce
  while (!started) std::this_thread::yield();
  // The replacement is still held at the gate, so the recovered snapshot is the one copy on disk
  // and must not be gone yet.
  EXPECT_TRUE(std::filesystem::exists(recovery.snapshotFile(recovered)));
  release.set_value();
  EXPECT_TRUE(recovery.hasSnapshot(taking.sessionID()));
  // The recovered snapshot goes once the new one is written, so at no point are both missing.
  EXPECT_FALSE(recovery.hasSnapshot(recovered));

  // A replacement that cannot be written leaves the recovered one in place.
  auto again = std::make_unique<ProjectRecoveryController>(recovery.environment());
  again->schedule(second, unsaved);
  again->flush();
  const Uuid unwritten = again->sessionID();
  again.reset();
  // The gate is already open, so the next write runs at once and throws instead of saving.
  failing = true;
  taking.schedule(first, unsaved);
  taking.replaceSnapshot(unwritten);
  EXPECT_TRUE(recovery.hasSnapshot(unwritten));

  // Saving makes the recovered changes the file's: they go.
  taking.schedule(first, saved);
  // This snapshot came from another session, yet it is removed as well: the failed replacement
  // left the controller still responsible for it.
  EXPECT_FALSE(recovery.hasSnapshot(unwritten));
}

TEST_F(ProjectRecoveryControllerTest, FlushWritesAtOnceAndOnlyWhatIsPending) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.flush();
  // Lets any write that was wrongly queued finish, so that a count of 0 means something.
  recovery.worker.waitUntilIdle();
  EXPECT_EQ(writes, 0);

  controller.schedule(first, untitled);
  recovery.timers.advance(200ms);
  controller.flush();
  EXPECT_TRUE(recovery.hasSnapshot(controller.sessionID()));
  // Goes past both the 650 ms debounce and the two second limit, so a timer left running would
  // show up as a second write.
  recovery.timers.advance(2s);
  recovery.worker.waitUntilIdle();
  EXPECT_EQ(writes, 1);  // the debounced write did not follow
}

TEST_F(ProjectRecoveryControllerTest, ASavedDocumentKeepsNoSnapshotAndDeletesItOnce) {
  ProjectRecoveryController controller(recovery.environment());
  controller.schedule(first, untitled);
  controller.flush();
  ASSERT_TRUE(recovery.hasSnapshot(controller.sessionID()));

  controller.schedule(second, saved);
  recovery.timers.advance(1s);
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));

  // Further changes remember the file is gone and unlink nothing.
  std::ofstream(recovery.snapshotFile(controller.sessionID())) << "kept";
  // The file written by hand stands where the deleted snapshot was. If any of these calls unlinked
  // that path again, it would disappear.
  for (int tick = 0; tick < 5; ++tick) controller.schedule(second, saved);
  EXPECT_TRUE(recovery.hasSnapshot(controller.sessionID()));
}

TEST_F(ProjectRecoveryControllerTest, TheEmptyDefaultProjectIsNeverWritten) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.schedule(IconProject(), untitled);
  // The flush rules out that the empty project is merely waiting for its debounce.
  controller.flush();
  recovery.worker.waitUntilIdle();
  EXPECT_EQ(writes, 0);

  // Editing back to the default project removes the earlier snapshot.
  controller.schedule(first, untitled);
  controller.flush();
  ASSERT_TRUE(recovery.hasSnapshot(controller.sessionID()));
  controller.schedule(IconProject(), untitled);
  // Going back to the default project deletes at once, with no timer advanced and no flush.
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
}

TEST_F(ProjectRecoveryControllerTest, DiscardRemovesTheSnapshotAndCancelsThePendingWrite) {
  ProjectRecoveryController controller(countingEnvironment());
  controller.schedule(first, untitled);
  controller.flush();
  // The first write has to be counted before the second project is scheduled, so that the final
  // count of 1 can be told apart from a late write.
  recovery.worker.waitUntilIdle();
  controller.schedule(second, untitled);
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
    // Reports from inside the write, so the test discards while the worker is really in the middle
    // of it.
    started = true;
    gate.wait();
    store->saveRecoverySnapshot(snapshot);
  };
  ProjectRecoveryController controller(environment);
  controller.schedule(first, untitled);
  recovery.timers.advance(650ms);
  while (!started) std::this_thread::yield();

  // The blocked write will still create its file when released, so the removal has to take effect
  // after it and not just delete what exists now.
  controller.discard();
  release.set_value();
  EXPECT_FALSE(recovery.hasSnapshot(controller.sessionID()));
}

TEST_F(ProjectRecoveryControllerTest, OffersOnlySnapshotsNoLiveWindowHolds) {
  ProjectRecoveryController looking(recovery.environment());
  auto crashed = std::make_unique<ProjectRecoveryController>(recovery.environment());
  ProjectRecoveryController live(recovery.environment());
  crashed->schedule(first, untitled);
  crashed->flush();
  live.schedule(second, untitled);
  live.flush();
  // Both snapshots are on disk before the search, so an empty answer cannot come from a write that
  // was still under way.
  recovery.worker.waitUntilIdle();

  // Both windows are alive: neither snapshot is offered, nor one's own.
  EXPECT_FALSE(candidateFor(looking));
  EXPECT_FALSE(candidateFor(live));

  // A window that went away without closing leaves its snapshot to be offered.
  const Uuid crashedID = crashed->sessionID();
  // Ending the controller gives up its hold on the session but keeps the file, which makes the
  // snapshot available to others.
  crashed.reset();
  auto candidate = candidateFor(looking);
  ASSERT_TRUE(candidate);
  EXPECT_EQ(candidate->id, crashedID);
  EXPECT_EQ(candidate->project, first);

  looking.deleteSnapshot(crashedID);
  EXPECT_FALSE(recovery.hasSnapshot(crashedID));
  // The live window's snapshot is still on disk, and it is still not offered.
  EXPECT_FALSE(candidateFor(looking));
}

TEST_F(ProjectRecoveryControllerTest, AnEmptyDefaultSnapshotIsNeverOffered) {
  ProjectRecoveryController looking(recovery.environment());
  // Saved directly through the store, because a controller would not write an empty untitled
  // project in the first place.
  recovery.store()->saveRecoverySnapshot(recovery.store()->snapshot(Uuid::generate(), {}));
  EXPECT_FALSE(candidateFor(looking));
}

TEST_F(ProjectRecoveryControllerTest, TwoWindowsKeepSeparateSnapshots) {
  auto one = std::make_unique<ProjectRecoveryController>(recovery.environment());
  auto two = std::make_unique<ProjectRecoveryController>(recovery.environment());
  const Uuid oneID = one->sessionID(), twoID = two->sessionID();
  one->schedule(first, untitled);
  two->schedule(second, untitled);
  // One second is enough for both debounces; each controller writes under its own session ID.
  recovery.timers.advance(1s);
  EXPECT_EQ(recovery.readSnapshot(oneID)->project, first);
  EXPECT_EQ(recovery.readSnapshot(twoID)->project, second);

  // Closing one leaves the other's alone.
  one->discard();
  EXPECT_FALSE(recovery.hasSnapshot(oneID));
  EXPECT_TRUE(recovery.hasSnapshot(twoID));

  // Quitting destroys the windows without closing them: edits still pending
  // are written and nothing is deleted.
  one->schedule(second, untitled);
  // The projects are swapped compared with the first round, so old contents cannot pass for the
  // new ones.
  two->schedule(first, untitled);
  one.reset();
  two.reset();
  // No timer was advanced, so destroying the controller must have written the pending project
  // itself. The first one also works again after its discard, under the same ID.
  EXPECT_EQ(recovery.readSnapshot(oneID)->project, second);
  EXPECT_EQ(recovery.readSnapshot(twoID)->project, first);
}

}  // namespace
}  // namespace pictova
