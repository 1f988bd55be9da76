/*
 * Drives ExportRun through whole exports, mostly with small lambda engines in place of the real
 * one. The engine works away from the test's thread, while progress and the outcome reach the run
 * through the Qt event loop. A test therefore starts the run, lets waitForOutcome pump events,
 * then reads the run's state, the texts caught by Signals and the folders noted by the revealer.
 * Promises hold an engine at a chosen point where a test must look or change something in mid-run.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "export-ui/ExportRun.h"
#include "export-ui/ExportTargetList.h"
#include "export-ui/ExportUITestSupport.h"
#include "export/ExportError.h"
#include "export/ExportProgressReporter.h"
#include "export/IconExporter.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using test::projectWith;
using test::RecordingRevealer;
using test::shapeLayer;
using test::workUntilStopped;

// Runs the event loop until the run has applied its outcome.
void waitForOutcome(ExportRun& run) {
  // wait() covers the engine's work alone; the outcome is applied by an event, so isExporting()
  // stays true until the loop below has handled it.
  run.wait();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Running out of time ends the loop without a failure of its own; the expectations after the
  // call catch a run that is still exporting.
  while (run.isExporting() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Connect it before start(), because the first progress change is emitted there. An empty text
// means that its signal has not arrived.
struct Signals {
  explicit Signals(ExportRun& run) {
    QObject::connect(&run, &ExportRun::progressChanged, [this] { ++progressChanges; });
    QObject::connect(&run, &ExportRun::succeeded, [this](const QString& m) { success = m; });
    QObject::connect(&run, &ExportRun::failed, [this](const QString& e) { failure = e; });
  }
  int progressChanges = 0;
  QString success, failure;
};

const IconProject kProject = projectWith({shapeLayer("Star")}, {ExportTarget::png});

TEST(ExportRun, TenThousandReportsReachTheUIAsTheNewestOnlyAndTheLastIsFinal) {
  // The engine reports and returns this number. The success text shows it as it is, while progress
  // is counted against the plan for kProject.
  constexpr std::int64_t kFiles = 10'000;
  RecordingRevealer revealer;
  ExportRun run(
      [](const IconProject&, const ExportTargetSet&, const fs::path& folder) {
        auto* reporter = ExportProgressReporter::current();
        for (std::int64_t i = 0; i < kFiles; ++i) reporter->advance("icon.png", 1);
        reporter->beginStage(ExportStage::finishing);
        reporter->complete(kFiles);
        return ExportResult{kFiles, folder / "Star"};
      },
      revealer);
  Signals seen(run);
  run.start(kProject, fs::path("/tmp/out"));
  EXPECT_TRUE(run.isExporting());
  waitForOutcome(run);

  // The preparing state at the start, then at most one delivery for the
  // whole burst (the UI thread was not running while the engine reported).
  EXPECT_LE(seen.progressChanges, 2);
  // Progress outlives a successful run, whereas a failed one clears it; the assert also guards the
  // dereferences below.
  ASSERT_TRUE(run.progress());
  EXPECT_EQ(run.progress()->stage, ExportStage::finishing);
  // Counted in the files the sheet promised for the project, whatever the engine reported.
  const std::int64_t planned =
      IconExporter::expectedFileCount(kProject, ExportTargetList::targetSet(kProject));
  EXPECT_EQ(run.progress()->completedUnits, planned);
  EXPECT_EQ(run.progress()->totalUnits, planned);
  EXPECT_EQ(revealer.revealed, std::vector<fs::path>{"/tmp/out/Star"});
  EXPECT_EQ(seen.success, "Exported 10000 assets");
  EXPECT_TRUE(seen.failure.isEmpty());
  EXPECT_FALSE(run.isExporting());
}

TEST(ExportRun, ProgressCountsTheFilesTheSheetPromisedFromStartToEnd) {
  const IconProject project = projectWith({shapeLayer("Star")}, allExportTargets());
  const ExportTargetSet targets = ExportTargetList::targetSet(project);
  const std::int64_t files = IconExporter::expectedFileCount(project, targets);
  const std::int64_t units = IconExporter::expectedProgressUnits(project, targets);
  // Equal numbers would let a run that passes engine units straight through meet the checks below.
  ASSERT_NE(files, units);  // the engine counts renders and packages, not files

  // The engine sets halfway after half its units and then blocks on released, so the test can look
  // at a steady value in between.
  std::promise<void> halfway, release;
  std::shared_future<void> released = release.get_future().share();
  RecordingRevealer revealer;
  ExportRun run(
      [&](const IconProject&, const ExportTargetSet&, const fs::path& folder) {
        auto* reporter = ExportProgressReporter::current();
        for (std::int64_t i = 0; i < units / 2; ++i) reporter->advance("icon.png", 1);
        halfway.set_value();
        released.wait();
        for (std::int64_t i = units / 2; i < units; ++i) reporter->advance("icon.png", 1);
        reporter->complete(files);
        return ExportResult{files, folder / "Star"};
      },
      revealer);
  run.start(project, fs::path("/tmp/out"));
  // start() has filled in the progress by the time it returns, and the total is already in files
  // rather than engine units.
  EXPECT_EQ(run.progress()->completedUnits, 0);
  EXPECT_EQ(run.progress()->totalUnits, files);

  halfway.get_future().wait();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (run.progress()->completedUnits == 0 && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Multiply before dividing, in whole numbers: with 9 units and 20 files the engine stops after 4
  // units, and 4 * 20 / 9 gives 8 files. Dividing 4 by 9 first would give 0.
  EXPECT_EQ(run.progress()->completedUnits, units / 2 * files / units);
  EXPECT_EQ(run.progress()->totalUnits, files);

  release.set_value();
  waitForOutcome(run);
  EXPECT_EQ(run.progress()->completedUnits, files);
  EXPECT_EQ(run.progress()->totalUnits, files);
}

TEST(ExportRun, FailureShowsTheErrorRevealsNothingAndTheNextRunStartsAfresh) {
  RecordingRevealer revealer;
  // The engine reads this on its own thread; the test changes it between runs, after the first
  // outcome is in and before the next start().
  bool shouldFail = true;
  ExportRun run(
      [&shouldFail](const IconProject&, const ExportTargetSet&, const fs::path& folder) {
        ExportProgressReporter::current()->advance("a.png", 1);
        if (shouldFail) throw ExportError::destinationMissing(folder);
        return ExportResult{1, folder / "Star"};
      },
      revealer);
  Signals seen(run);
  run.start(kProject, fs::path("/nowhere"));
  waitForOutcome(run);

  const std::string expected = ExportError::destinationMissing("/nowhere").description();
  EXPECT_EQ(run.error(), expected);
  EXPECT_EQ(seen.failure.toStdString(), expected);
  EXPECT_FALSE(run.isExporting());
  // The engine had reported one file before it threw, yet no progress is left after the failure.
  EXPECT_FALSE(run.progress());
  EXPECT_TRUE(revealer.revealed.empty());

  shouldFail = false;
  run.start(kProject, fs::path("/nowhere"));
  EXPECT_FALSE(run.error());
  // The whole value is compared: stage, empty file name, zero done and the planned total, so
  // neither a.png nor its one unit may leak in from the failed run.
  const ExportProgress preparing{ExportStage::preparing,
                                 {},
                                 0,
                                 IconExporter::expectedFileCount(kProject, {ExportTarget::png})};
  EXPECT_EQ(run.progress(), preparing);
  waitForOutcome(run);
  EXPECT_EQ(revealer.revealed.size(), 1u);
}

TEST(ExportRun, ExportsTheProjectAndFolderAsTheyWereWhenStarted) {
  RecordingRevealer revealer;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::string exportedName;
  fs::path exportedFolder;
  ExportRun run(
      [&](const IconProject& project, const ExportTargetSet&, const fs::path& folder) {
        // The engine reads its arguments after the edits below, so a run that kept references to
        // the caller's project or folder would see Edited and /second.
        released.wait();
        exportedName = project.name;
        exportedFolder = folder;
        return ExportResult{1, folder};
      },
      revealer);
  IconProject project = kProject;
  project.name = "First";
  fs::path destination = "/first";
  run.start(project, destination);

  // Edits and a new folder while the run is under way, and a second press.
  project.name = "Edited";
  destination = "/second";
  // A start() during a run is ignored, not queued: the single folder revealed at the end is
  // /first.
  run.start(project, destination);
  release.set_value();
  waitForOutcome(run);

  EXPECT_EQ(exportedName, "First");
  EXPECT_EQ(exportedFolder, "/first");
  EXPECT_EQ(revealer.revealed, std::vector<fs::path>{"/first"});
}

TEST(ExportRun, WithoutADestinationNothingStarts) {
  RecordingRevealer revealer;
  bool called = false;
  ExportRun run(
      [&](const IconProject&, const ExportTargetSet&, const fs::path&) {
        called = true;
        return ExportResult{};
      },
      revealer);
  run.start(kProject, std::nullopt);
  run.wait();
  EXPECT_FALSE(run.isExporting());
  EXPECT_FALSE(run.progress());
  EXPECT_FALSE(called);
}

TEST(ExportRun, AStoppedRunFailsAndDestroyingARunStopsItAndWaits) {
  RecordingRevealer revealer;
  {
    ExportRun run(workUntilStopped, revealer);
    Signals seen(run);
    run.start(kProject, fs::path("/tmp"));
    run.cancel();
    waitForOutcome(run);
    EXPECT_EQ(seen.failure.toStdString(), ExportError::cancelled().description());
    EXPECT_FALSE(run.isExporting());

    // Destroyed while the next run works: the destructor stops it, or the
    // test would never end.
    run.start(kProject, fs::path("/tmp"));
  }
  // Handles events the destroyed run may have left behind, so that a late reveal would be noticed
  // here.
  QCoreApplication::processEvents();
  EXPECT_TRUE(revealer.revealed.empty());
}

TEST(ExportRun, TheCoreEngineWritesThePackageAndLeavesNoWorkFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path destination = folder.path().toStdString();
  RecordingRevealer revealer;
  ExportRun run(ExportRun::coreEngine(), revealer);
  Signals seen(run);
  IconProject project = kProject;
  project.name = "Star";
  run.start(project, destination);
  waitForOutcome(run);

  ASSERT_TRUE(seen.failure.isEmpty()) << seen.failure.toStdString();
  ASSERT_EQ(revealer.revealed.size(), 1u);
  EXPECT_TRUE(fs::is_directory(revealer.revealed[0]));
  // Directory iteration includes hidden entries and skips just the dot and dot-dot ones, so a
  // leftover work folder would show up as a second entry.
  std::vector<fs::path> entries(fs::directory_iterator(destination), fs::directory_iterator{});
  EXPECT_EQ(entries, std::vector<fs::path>{revealer.revealed[0]});
  ASSERT_TRUE(run.progress());
  EXPECT_EQ(run.progress()->completedUnits, run.progress()->totalUnits);
}

}  // namespace
}  // namespace pictova
