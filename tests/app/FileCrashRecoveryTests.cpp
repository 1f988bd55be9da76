// A document with a file, edited in a program that is then killed: the next
// start offers the unsaved edits, and recovering them leaves the file as it
// was on disk and the window dirty with the edits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "editor/EditorWindow.h"
#include "editor/RecoveryPrompt.h"
#include "editor/RecoveryWorker.h"
#include "model/PictovaDocument.h"
#include "model/ProjectRecoveryStore.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::clickRecover;
using testing::FakePrompts;
using testing::openDocumentsAndWait;
using testing::TemporaryFolder;

// What the test hands its child process.
constexpr char kChildFile[] = "PICTOVA_CRASH_TEST_FILE";
constexpr char kChildData[] = "PICTOVA_CRASH_TEST_DATA";
constexpr char kSnapshotWritten[] = "snapshot written";
constexpr int kNudges = 10;

// The recovery snapshot of `file` in the user's data folder, if any.
std::optional<ProjectRecoverySnapshot> snapshotOf(const fs::path& file) {
  const ProjectRecoveryStore store(ProjectRecoveryStore::systemEnvironment({}));
  return store.latestRecoverySnapshot(
      [&](const ProjectRecoverySnapshot& snapshot) { return snapshot.documentFile() == file; });
}

// Every file of a package and its bytes.
std::map<fs::path, std::string> packageBytes(const fs::path& package) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(package)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// The child's half, in a process of its own: opens the file, selects its
// layer and nudges it with the keyboard, says so once the snapshot is on
// disk and waits to be killed.
TEST(FileCrashRecoveryChild, EditsTheFileUntilKilled) {
  const char* file = std::getenv(kChildFile);
  if (!file) GTEST_SKIP() << "runs only as the child of the FileCrashRecovery tests";
  ::setenv("XDG_DATA_HOME", std::getenv(kChildData), 1);
  FakePrompts prompts;
  DocumentController controller(prompts, ShellCommands{});
  ASSERT_TRUE(openDocumentsAndWait(controller, {file}));
  ASSERT_EQ(controller.windows().size(), 1u);
  DocumentWindow& window = *controller.windows().front();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);  // Select All
  for (int nudge = 0; nudge < kNudges; ++nudge) QTest::keyClick(&window, Qt::Key_Right);
  ASSERT_TRUE(window.isWindowModified());
  ASSERT_TRUE(QTest::qWaitFor([&] { return snapshotOf(file).has_value(); }, 10000));
  std::cout << kSnapshotWritten << std::endl;
  QTest::qWait(60000);
  FAIL() << "the child was not killed";
}

class FileCrashRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    IconLayer star;
    star.name = "Star";
    star.kind = LayerKind::shape;
    star.transform = {512, 512, 400, 400, 0};
    IconProject project;
    project.layers = {star};
    PictovaDocument::writePackage(project, file);
    onDisk = packageBytes(file);
  }
  void TearDown() override {
    // Nothing written into the folder after it goes.
    RecoveryWorker::shared().waitUntilIdle();
  }

  // Runs the child on the file and kills it once its edits are on disk.
  void editAndKill() {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildFile, QString::fromStdString(file.string()));
    environment.insert(kChildData, QString::fromStdString(data.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FileCrashRecoveryChild.EditsTheFileUntilKilled"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          child.waitForReadyRead(50);
          output += child.readAllStandardOutput();
          return output.contains(kSnapshotWritten) || child.state() == QProcess::NotRunning;
        },
        60000));
    ASSERT_TRUE(output.contains(kSnapshotWritten)) << output.toStdString();
    child.kill();  // SIGKILL: nothing of the program runs any more
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  }

  // The recovered window: the file's, dirty with the child's nudges, and the
  // file as it was.
  void expectRecovered(PictovaApp& app) {
    const auto& windows = app.documents().windows();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return windows.size() == 1u && windows.front()->document().isAt(file) &&
             windows.front()->document().isDirty();
    }));
    DocumentWindow& window = *windows.front();
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(window.document().project().layers.at(0).transform.x, 512 + kNudges);
    EXPECT_EQ(packageBytes(file), onDisk);
    // The window's own snapshot has taken over the edits.
    RecoveryWorker::shared().waitUntilIdle();
    const auto snapshot = snapshotOf(file);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->id, window.editor().editor().recoveryController().sessionID());
  }

  TemporaryFolder folder;
  const fs::path data = folder / "data";
  const fs::path file = folder / "Icon.pictova";
  std::map<fs::path, std::string> onDisk;
  FakePrompts prompts;
};

TEST_F(FileCrashRecoveryTest, TheNextStartOffersTheEditsAndRecoverOpensTheFilesWindowDirty) {
  editAndKill();
  PictovaApp app(prompts);
  app.launch({});
  ASSERT_EQ(app.documents().windows().size(), 1u);
  clickRecover(*app.documents().windows().front());
  // The file's window takes the place of the untouched untitled one.
  expectRecovered(app);
}

TEST_F(FileCrashRecoveryTest, OpeningTheFileOffersItsEdits) {
  editAndKill();
  PictovaApp app(prompts);
  app.launch({file});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.documents().windows().empty(); }));
  ASSERT_EQ(app.documents().windows().size(), 1u);
  DocumentWindow& window = *app.documents().windows().front();
  EXPECT_FALSE(window.document().isDirty());  // until the user answers
  clickRecover(window);
  expectRecovered(app);
}

TEST_F(FileCrashRecoveryTest, SavingOrClosingWithoutSavingRemovesTheSnapshot) {
  for (auto answer : {DocumentPrompts::CloseAnswer::save, DocumentPrompts::CloseAnswer::discard}) {
    SCOPED_TRACE(answer == DocumentPrompts::CloseAnswer::save ? "Save" : "Don't Save");
    DocumentController controller(prompts, ShellCommands{});
    ASSERT_TRUE(openDocumentsAndWait(controller, {file}));
    DocumentWindow& window = *controller.windows().front();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snapshotOf(file).has_value(); }));
    prompts.closeAnswers.push_back(answer);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);  // Close
    RecoveryWorker::shared().waitUntilIdle();
    EXPECT_FALSE(snapshotOf(file));
  }
}

}  // namespace
}  // namespace pictova
