/*
 * Tests ExportSheet as a user meets it, by clicking its buttons and reading its texts.
 * SheetFixture shows a sheet over a project the test can edit, and stands in for the folder
 * dialog, the reveal and the question asked before stopping. Counts and outcomes come back through
 * the event loop, so checks right after a click see the immediate state and checks after
 * processEventsUntil see the delivered one. Engines and counters blocked on a future keep that
 * first state in place for as long as a test needs it.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "export-ui/ExportProgressSection.h"
#include "export-ui/ExportSheet.h"
#include "export-ui/ExportUITestSupport.h"
#include "export-ui/OutputTree.h"
#include "export/ExportError.h"
#include "export/ExportProgressReporter.h"
#include "export/IconExporter.h"
#include "ui/AppLabel.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using enum ExportTarget;
using test::processEventsUntil;
using test::projectWith;
using test::QueuedFolderChooser;
using test::RecordingRevealer;
using test::shapeLayer;
using test::workUntilStopped;

// A sheet over a project the test may change, with fake folders and reveal.
struct SheetFixture {
  // A null engine leaves the default of Inputs in place, which performs a real export; a null
  // counter is passed on as it is. The callbacks capture this, so the fixture has to stay where it
  // was built.
  explicit SheetFixture(IconProject initial, ExportRun::Engine engine = nullptr,
                        ExportFileCount::Counter countFiles = nullptr)
      : project(std::move(initial)) {
    ExportSheet::Inputs inputs;
    // Hands out a copy of the project as it is at the moment of the call, so a test's edit shows
    // the next time the sheet asks.
    inputs.project = [this] { return project; };
    inputs.completion = [this](const std::string& text) { completions.push_back(text); };
    if (engine) inputs.engine = std::move(engine);
    inputs.countFiles = std::move(countFiles);
    inputs.revealer = revealer;
    inputs.folders = folders;
    inputs.confirmStop = [this](QWidget*) {
      ++stopQuestions;
      return agreeToStop;
    };
    sheet = std::make_unique<ExportSheet>(std::move(inputs));
    sheet->show();
  }

  void choose(const fs::path& folder) {
    // The click takes the queued answer at once, so the folder is set on return. A click with an
    // empty queue acts as a cancelled dialog.
    folders->answers.push_back(folder);
    sheet->chooseButton()->click();
  }

  IconProject project;
  std::vector<std::string> completions;
  // Member initialisers run before the constructor body, so both fakes exist by the time it puts
  // them into the inputs. Shared ownership lets the tests read them afterwards.
  std::shared_ptr<RecordingRevealer> revealer = std::make_shared<RecordingRevealer>();
  std::shared_ptr<QueuedFolderChooser> folders = std::make_shared<QueuedFolderChooser>();
  int stopQuestions = 0;
  bool agreeToStop = true;
  // Declared last and so destroyed first, while the project, the completions and the counter its
  // callbacks use are still alive.
  std::unique_ptr<ExportSheet> sheet;
};

IconProject brokenProject() {
  IconLayer broken = shapeLayer("Broken");
  broken.transform.width = 0;
  return projectWith({shapeLayer("Star"), broken}, {png});
}

IconProject warnedProject() {
  IconProject project = projectWith({shapeLayer("Big", 1400)}, {png});
  project.backgroundStyle = BackgroundStyle::none;
  return project;
}

TEST(ExportSheet, ListsAllSevenTargetsInOrderWhenTheProjectNamesNone) {
  SheetFixture f(projectWith({shapeLayer("Star")}, {website, png, android}));
  EXPECT_EQ(f.sheet->targetRows(), (QStringList{"PNG Master", "Android", "Website"}));
  EXPECT_EQ(f.sheet->outputTree()->header(), "3 output packages");

  f.project.targetOutputs.clear();
  // Editing the project sends no signal, so the sheet has to be told to read it again.
  f.sheet->refresh();
  EXPECT_EQ(f.sheet->targetRows(), (QStringList{"PNG Master", "iOS & iPadOS", "macOS",
                                                "Apple Watch", "Android", "Windows", "Website"}));
  EXPECT_EQ(f.sheet->outputTree()->header(), "7 output packages");
  EXPECT_EQ(f.sheet->outputTree()->findChildren<QWidget*>("packageRow").size(), 9);
}

TEST(ExportSheet, TheExportButtonNeedsAFolderAndAPassingPreflight) {
  struct Case {
    const char* label;
    IconProject project;
    bool chooseFolder;
    bool enabled;
    const char* summarySymbol;
    bool showsFirstError;
  };
  const Case cases[] = {
      {"no destination", projectWith({shapeLayer("Star")}, {png}), false, false, "checkmark.seal",
       false},
      {"ready", projectWith({shapeLayer("Star")}, {png}), true, true, "checkmark.seal", false},
      {"blocked", brokenProject(), true, false, "xmark.octagon", true},
      {"warnings only", warnedProject(), true, true, "checkmark.seal", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SheetFixture f(c.project);
    if (c.chooseFolder) f.choose("/tmp/icons");
    // This case has not pumped events yet, so the button does not wait for the file count.
    // Warnings leave it enabled; a missing folder or an error does not.
    EXPECT_EQ(f.sheet->exportButton()->isEnabled(), c.enabled);
    EXPECT_EQ(f.sheet->destinationText(), c.chooseFolder ? "/tmp/icons" : "Choose a folder");
    EXPECT_EQ(f.sheet->summaryLabel()->systemName(), c.summarySymbol);
    EXPECT_EQ(!f.sheet->firstErrorDetail().isEmpty(), c.showsFirstError);
    EXPECT_TRUE(f.sheet->cancelButton()->isEnabled());
    EXPECT_FALSE(f.sheet->progressSection()->isVisible());
  }
  SheetFixture warned(warnedProject());
  const auto files = IconExporter::expectedFileCount(warnedProject(), {png});
  ASSERT_TRUE(processEventsUntil([&] {
    return warned.sheet->exportButton()->text() == QString("Export %1 files").arg(files);
  }));
  EXPECT_EQ(warned.sheet->summaryLabel()->title(),
            QString("%1 files · 2 warnings · sRGB").arg(files));

  // A cancelled folder dialog keeps the folder chosen before.
  SheetFixture kept(projectWith({shapeLayer("Star")}, {png}));
  kept.choose("/tmp/first");
  kept.sheet->chooseButton()->click();
  EXPECT_EQ(kept.sheet->destination(), fs::path("/tmp/first"));
}

// The count plans the whole export, which takes a while for a large project:
// the sheet opens, answers and exports meanwhile, and shows the newest
// project's count once it is back.
TEST(ExportSheet, CountsTheFilesAwayFromTheUIThreadAndShowsTheNewestCount) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  const std::thread::id uiThread = std::this_thread::get_id();
  std::atomic<int> counts = 0, countsOnUIThread = 0;
  auto slowCount = [&, released](const IconProject& project, const ExportTargetSet& targets) {
    ++counts;
    if (std::this_thread::get_id() == uiThread) ++countsOnUIThread;
    // Holds the count until release. Were it made on the UI thread, building the sheet would block
    // here for good.
    released.wait();
    return IconExporter::expectedFileCount(project, targets);
  };
  std::atomic<bool> exported = false;
  auto engine = [&](const IconProject&, const ExportTargetSet&, const fs::path& folder) {
    exported = true;
    return ExportResult{3, folder / "Star Assets"};
  };
  // The Watch sources are one file per layer, so an added layer adds a file.
  SheetFixture f(projectWith({shapeLayer("Star")}, {png, watchOS}), engine, slowCount);
  EXPECT_EQ(f.sheet->exportButton()->text(), "Export");
  EXPECT_TRUE(f.sheet->summaryLabel()->title().startsWith("… files · "));

  bool timerFired = false;
  // Fires only if the event loop keeps turning while the count is held.
  QTimer::singleShot(0, f.sheet.get(), [&] { timerFired = true; });
  ASSERT_TRUE(processEventsUntil([&] { return timerFired; }));
  // No refresh() here: the later clicks are enough for the sheet to notice the new layer.
  f.project.layers.push_back(shapeLayer("Moon"));
  f.choose("/tmp/icons");
  EXPECT_EQ(f.sheet->exportButton()->text(), "Export");
  ASSERT_TRUE(f.sheet->exportButton()->isEnabled());
  f.sheet->exportButton()->click();
  ASSERT_TRUE(processEventsUntil([&] { return !f.sheet->isVisible(); }));
  EXPECT_TRUE(exported);

  release.set_value();
  // Made from the edited project, so the label that arrives has to count Star and Moon. The check
  // after it makes sure that the two projects do differ in their counts.
  const auto files = IconExporter::expectedFileCount(f.project, {png, watchOS});
  ASSERT_TRUE(processEventsUntil(
      [&] { return f.sheet->exportButton()->text() == QString("Export %1 files").arg(files); }));
  EXPECT_NE(files, IconExporter::expectedFileCount(
                       projectWith({shapeLayer("Star")}, {png, watchOS}), {png, watchOS}));
  EXPECT_EQ(counts, 2);  // the first project, then the newest once the first was back
  EXPECT_EQ(countsOnUIThread, 0);
}

TEST(ExportSheet, ASuccessfulExportRevealsOnePackageReportsAndCloses) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::string exportedName;
  fs::path exportedFolder;
  SheetFixture f(projectWith({shapeLayer("Star")}, {png}),
                 [&](const IconProject& project, const ExportTargetSet&, const fs::path& folder) {
                   // Keeps the export running until the state during it has been checked and the
                   // folder and name have been changed again.
                   released.wait();
                   exportedName = project.name;
                   exportedFolder = folder;
                   return ExportResult{12, folder / "Star Assets"};
                 });
  f.project.name = "Before";
  f.choose("/first");
  // The project as it is when Export is pressed, not when the sheet opened.
  f.project.name = "Pressed";
  // The click fixes both project and folder: of Before, Pressed and Edited the engine sees
  // Pressed, and /first rather than /second.
  f.sheet->exportButton()->click();

  ASSERT_TRUE(f.sheet->isExporting());
  EXPECT_FALSE(f.sheet->exportButton()->isEnabled());
  EXPECT_EQ(f.sheet->exportButton()->text(), "Exporting…");
  EXPECT_FALSE(f.sheet->cancelButton()->isEnabled());
  EXPECT_TRUE(f.sheet->progressSection()->isVisible());
  EXPECT_EQ(f.sheet->progressSection()->stageText(), "Preparing");
  EXPECT_TRUE(f.sheet->progressSection()->countsText().startsWith("0 / "));
  // Esc and the window's close are refused; another folder is only remembered.
  f.sheet->reject();
  f.sheet->close();
  EXPECT_TRUE(f.sheet->isVisible());
  EXPECT_TRUE(f.sheet->chooseButton()->isEnabled());
  f.choose("/second");
  f.project.name = "Edited";
  release.set_value();

  ASSERT_TRUE(processEventsUntil([&] { return !f.sheet->isExporting(); }));
  EXPECT_EQ(exportedName, "Pressed");
  EXPECT_EQ(exportedFolder, "/first");
  EXPECT_EQ(f.revealer->revealed, std::vector<fs::path>{"/first/Star Assets"});
  EXPECT_EQ(f.completions, std::vector<std::string>{"Exported 12 assets"});
  EXPECT_FALSE(f.sheet->isVisible());
  EXPECT_EQ(f.sheet->result(), QDialog::Accepted);
}

TEST(ExportSheet, AFailedExportShowsTheErrorAndIsReadyAgain) {
  SheetFixture f(
      projectWith({shapeLayer("Star")}, {png}),
      [](const IconProject&, const ExportTargetSet&, const fs::path& folder) -> ExportResult {
        // The body just throws, so the lambda's return type has to be spelled out; it would
        // otherwise be void and not fit the engine's signature.
        throw ExportError::destinationMissing(folder);
      });
  f.choose("/gone");
  f.sheet->exportButton()->click();
  ASSERT_TRUE(processEventsUntil([&] { return !f.sheet->isExporting(); }));

  EXPECT_EQ(f.sheet->errorText().toStdString(),
            ExportError::destinationMissing("/gone").description());
  EXPECT_TRUE(f.sheet->exportButton()->isEnabled());
  EXPECT_TRUE(f.sheet->cancelButton()->isEnabled());
  EXPECT_FALSE(f.sheet->progressSection()->isVisible());
  EXPECT_TRUE(f.sheet->isVisible());
  EXPECT_TRUE(f.revealer->revealed.empty());
  EXPECT_TRUE(f.completions.empty());

  // The next export clears the error.
  f.sheet->exportButton()->click();
  // Read before any events are pumped, so the click itself cleared the text; this export's own
  // failure has not been delivered yet.
  EXPECT_TRUE(f.sheet->errorText().isEmpty());
}

TEST(ExportSheet, ClosingTheWindowDuringAnExportAsksAndStopsIt) {
  SheetFixture f(projectWith({shapeLayer("Star")}, {png}), workUntilStopped);
  EXPECT_TRUE(f.sheet->stopExportBeforeClosing());  // nothing runs: no question
  EXPECT_EQ(f.stopQuestions, 0);

  f.choose("/tmp");
  f.sheet->exportButton()->click();
  f.agreeToStop = false;
  // Saying no returns false, which tells the caller not to close, and leaves the export running.
  EXPECT_FALSE(f.sheet->stopExportBeforeClosing());
  EXPECT_TRUE(f.sheet->isExporting());

  f.agreeToStop = true;
  EXPECT_TRUE(f.sheet->stopExportBeforeClosing());
  // One question refused and one agreed to; the call made while idle did not ask.
  EXPECT_EQ(f.stopQuestions, 2);
  // Stopped by the time the answer returns: closing again asks nothing.
  EXPECT_FALSE(f.sheet->isExporting());
  EXPECT_TRUE(f.sheet->stopExportBeforeClosing());
  EXPECT_EQ(f.stopQuestions, 2);
  EXPECT_TRUE(f.revealer->revealed.empty());
  EXPECT_TRUE(f.completions.empty());
}

TEST(ExportSheet, AStoppedRealExportLeavesNoHiddenWorkFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path destination = folder.path().toStdString();
  IconProject project = projectWith({shapeLayer("Star")}, allExportTargets());
  project.name = "Star";
  SheetFixture f(project);
  f.choose(destination);
  f.sheet->exportButton()->click();
  // Waits for the export to get going, so that the stop can land in its middle. Deliveries carry
  // the newest state, so 3 may be skipped; the wait then ends with the export itself.
  ASSERT_TRUE(processEventsUntil([&] {
    return !f.sheet->isExporting() || f.sheet->progressSection()->countsText().startsWith("3 /");
  }));
  // True either way: agreeToStop starts out true, and an export that has already ended needs no
  // question.
  ASSERT_TRUE(f.sheet->stopExportBeforeClosing());

  // The export either stopped, leaving nothing, or had already moved its
  // whole package into place; never a hidden or half-written folder.
  for (const auto& entry : fs::directory_iterator(destination)) {
    // An empty folder skips the loop, which is the stopped case. Otherwise the package must have
    // its final name and hold its report.
    EXPECT_EQ(entry.path().filename(), "Star Assets");
    EXPECT_TRUE(fs::exists(entry.path() / "Export Report.json"));
  }
}

}  // namespace
}  // namespace pictova
