// A large document takes seconds to read and decode. Opening one reads it
// away from the UI thread: every window goes on working meanwhile, the
// pointer shows the program busy, and the window appears once the file is read.
// Reverting to the file, and recovering into it, read it the same way.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "editor/EditorWindow.h"
#include "editor/RecoveryPrompt.h"
#include "editor/RecoveryWorker.h"
#include "model/PictovaDocument.h"
#include "model/ProjectRecoveryStore.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::FakePrompts;
using testing::TemporaryFolder;

// The project reader, holding every read until the test lets it go, the way
// reading a large file keeps the reading thread busy.
class HeldReads {
 public:
  DocumentReads::ProjectReader reader() {
    return [this](const fs::path& location) {
      ++started_;
      std::unique_lock lock(mutex_);
      // A read on the UI thread would wait here for a release that cannot
      // come; after a while it fails instead.
      if (!released_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; }))
        throw std::runtime_error("read on the UI thread");
      lock.unlock();
      return PictovaDocument::readProject(location);
    };
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }
  int started() const { return started_; }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
  std::atomic<int> started_ = 0;
};

// Whether the UI thread handles a timer while the reads are held.
bool uiThreadGoesOn() {
  bool fired = false;
  QTimer::singleShot(10, [&fired] { fired = true; });
  return QTest::qWaitFor([&] { return fired; }, 2000);
}

bool showsBusyPointer() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::BusyCursor;
}

class OpeningLargeDocumentsTest : public ::testing::Test {
 protected:
  ~OpeningLargeDocumentsTest() override { reads.release(); }

  fs::path savedPackage(const std::string& name) {
    IconProject project;
    project.name = name;
    project.addLayer(LayerKind::shape);
    project.addLayer(LayerKind::text);
    const fs::path location = folder / (name + ".pictova");
    PictovaDocument::writePackage(project, location);
    return location;
  }
  DocumentWindow& activeUntitledWindow() {
    DocumentWindow& window = controller.newDocument();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return window;
  }

  TemporaryFolder folder;
  FakePrompts prompts;
  HeldReads reads;
  DocumentController controller{prompts, ShellCommands{}, reads.reader()};
};

TEST_F(OpeningLargeDocumentsTest, TheWindowsGoOnWhileTheFileIsReadAndItsWindowOpensOnceRead) {
  const fs::path package = savedPackage("Large");
  DocumentWindow& untitled = activeUntitledWindow();

  bool done = false;
  controller.openDocuments({package}, [&done] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return reads.started() == 1; }));
  EXPECT_TRUE(uiThreadGoesOn());
  EXPECT_TRUE(showsBusyPointer());
  EXPECT_FALSE(done);
  EXPECT_EQ(controller.windows(), std::vector<DocumentWindow*>{&untitled});

  // Asked for again while it is read, under another name of the same file:
  // one read, one window.
  bool doneAgain = false;
  controller.openDocuments({package / "document.json"}, [&doneAgain] { doneAgain = true; });
  EXPECT_TRUE(uiThreadGoesOn());

  reads.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done && doneAgain; }));
  EXPECT_EQ(reads.started(), 1);
  // The untouched untitled window gave way to the file's.
  ASSERT_EQ(controller.windows().size(), 1u);
  const OpenDocument& opened = controller.windows().front()->document();
  EXPECT_EQ(opened.project(), PictovaDocument::readProject(package));
  EXPECT_EQ(opened.location(), package);
  EXPECT_FALSE(opened.isDirty());
  EXPECT_EQ(controller.recentDocuments().documents().front(), package);
  EXPECT_FALSE(QGuiApplication::overrideCursor());
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(OpeningLargeDocumentsTest, FilesOpenInOrderAndTheFailuresAreReportedTogether) {
  std::ofstream(folder / "corrupt.json") << "{ not json";
  const fs::path first = savedPackage("First"), second = savedPackage("Second");
  DocumentWindow& untitled = activeUntitledWindow();

  bool done = false;
  controller.openDocuments({folder / "corrupt.json", first, folder / "missing.pictova", second},
                           [&done] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return reads.started() == 1; }));
  EXPECT_TRUE(uiThreadGoesOn());
  // Changed while the files are read: the untitled window stays.
  untitled.editor().commandActions().addLayer(LayerKind::shape);

  reads.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
  ASSERT_EQ(controller.windows().size(), 3u);
  EXPECT_EQ(controller.windows()[0], &untitled);
  EXPECT_TRUE(controller.windows()[1]->document().isAt(first));
  EXPECT_TRUE(controller.windows()[2]->document().isAt(second));
  EXPECT_EQ(prompts.openFailureReports, 1);
  ASSERT_EQ(prompts.errors.size(), 2u);
  EXPECT_EQ(prompts.errors[0].message, "The document “corrupt.json” could not be opened.");
  EXPECT_EQ(prompts.errors[1].message, "The document “missing.pictova” could not be opened.");
  EXPECT_EQ(prompts.errors[1].detail,
            "The file couldn’t be opened because there is no such file.");
}

// Recover, clicked in the prompt of a new window, opens the snapshot's file
// the same way; a file that cannot be read leaves the changes in that window.
TEST_F(OpeningLargeDocumentsTest, RecoverReadsTheFileAwayFromTheUIThreadToo) {
  const fs::path package = savedPackage("Recovered");
  IconProject edited = PictovaDocument::readProject(package);
  edited.addLayer(LayerKind::symbol);
  const ProjectRecoveryStore store(ProjectRecoveryStore::systemEnvironment({}));
  store.saveRecoverySnapshot(store.snapshot(Uuid::generate(), edited, package));

  DocumentWindow& untitled = activeUntitledWindow();
  testing::clickRecover(untitled);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reads.started() == 1; }));
  EXPECT_TRUE(uiThreadGoesOn());
  EXPECT_EQ(controller.windows(), std::vector<DocumentWindow*>{&untitled});

  reads.release();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return controller.windows().size() == 1u && controller.windows().front() != &untitled;
  }));
  const OpenDocument& recovered = controller.windows().front()->document();
  EXPECT_TRUE(recovered.isAt(package));
  EXPECT_TRUE(recovered.isDirty());
  EXPECT_EQ(recovered.project(), edited);
  EXPECT_EQ(PictovaDocument::readProject(package).layers.size(), 2u);  // the file as it was
}

TEST_F(OpeningLargeDocumentsTest,
       ARecoveredFileThatCannotBeReadLeavesItsChangesInThePromptsWindow) {
  IconProject edited;
  edited.name = "Gone";
  edited.addLayer(LayerKind::shape);
  const ProjectRecoveryStore store(ProjectRecoveryStore::systemEnvironment({}));
  store.saveRecoverySnapshot(store.snapshot(Uuid::generate(), edited, folder / "Gone.pictova"));
  reads.release();

  DocumentWindow& untitled = activeUntitledWindow();
  testing::clickRecover(untitled);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.errors.empty(); }));
  EXPECT_EQ(prompts.errors[0].message, "The document “Gone.pictova” could not be opened.");
  EXPECT_EQ(controller.windows(), std::vector<DocumentWindow*>{&untitled});
  EXPECT_EQ(untitled.document().project(), edited);
  EXPECT_FALSE(untitled.document().location());
}

// File ▸ Revert, clicked: the window keeps its edits while the file is read,
// then shows the file's project; a file that cannot be read any more is
// reported and the edits stay.
TEST_F(OpeningLargeDocumentsTest, RevertReadsTheFileAwayFromTheUIThread) {
  DocumentWindow& window = activeUntitledWindow();
  IconProject saved;
  saved.addLayer(LayerKind::text);
  window.document().setProject(saved);
  const fs::path package = folder / "Large.pictova";
  prompts.saveLocations.push_back(package);
  ASSERT_TRUE(controller.save(window));
  IconProject edited = saved;
  edited.addLayer(LayerKind::shape);
  const auto editAndRevert = [&] {
    window.document().setProject(edited);
    QMenuBar* bar = window.menuBar();
    QAction* fileTitle = bar->actions().front();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileTitle).center());
    QMenu* file = fileTitle->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
    QAction* revert = window.menus().action(ShellMenuCommand::revert);
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(revert).center());
  };

  editAndRevert();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reads.started() == 1; }));
  EXPECT_TRUE(uiThreadGoesOn());
  EXPECT_TRUE(showsBusyPointer());
  EXPECT_EQ(window.document().project(), edited);
  reads.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.document().isDirty(); }));
  EXPECT_EQ(window.document().project(), saved);
  EXPECT_FALSE(QGuiApplication::overrideCursor());
  EXPECT_TRUE(prompts.errors.empty());

  fs::remove_all(package);
  editAndRevert();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.errors.empty(); }));
  EXPECT_EQ(prompts.errors[0].message, "The document “Large” could not be reverted.");
  EXPECT_EQ(window.document().project(), edited);
  EXPECT_FALSE(QGuiApplication::overrideCursor());
}

// Quitting while a file is read: its window never opens, nothing is left behind.
TEST_F(OpeningLargeDocumentsTest, AControllerGoneWhileAFileIsReadOpensNothing) {
  const fs::path package = savedPackage("Late");
  HeldReads held;
  auto gone = std::make_unique<DocumentController>(prompts, ShellCommands{}, held.reader());
  bool done = false;
  gone->openDocuments({package}, [&done] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.started() == 1; }));
  EXPECT_TRUE(showsBusyPointer());
  held.release();
  gone.reset();  // waits for the read it started
  EXPECT_FALSE(QGuiApplication::overrideCursor());
  EXPECT_TRUE(uiThreadGoesOn());
  EXPECT_FALSE(done);
  EXPECT_TRUE(prompts.errors.empty());
}

}  // namespace
}  // namespace pictova
