// An allocation that fails in an event handler ends the program only once
// every window's unsaved work is in its recovery snapshot, and says so. It
// runs in a child process with a memory cap, where the program's own
// application class takes the place of the tests' one.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <sstream>
#include <vector>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "app/PictovaApplication.h"
#include "editor/EditorWindow.h"
#include "hardening/ChildProcess.h"

namespace pictova {
namespace {


// A control whose click asks for more memory than the process may have.
class GreedyButton : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void mousePressEvent(QMouseEvent*) override { held_.resize(2 * test::fourGigabytes); }

 private:
  std::vector<char> held_;
};

// The names of the recovery snapshots on disk, in name order.
std::string snapshotNames() {
  ProjectRecoveryStore store{ProjectRecoveryStore::systemEnvironment({})};
  std::vector<std::string> names;
  for (const char* name : {"First", "Second"})
    if (store.latestRecoverySnapshot(
            [&](const ProjectRecoverySnapshot& s) { return s.project.name == name; }))
      names.push_back(name);
  std::string shown = "snapshots:";
  for (const auto& name : names) shown += " " + name;
  return shown;
}

// Writes what the user is told, and which snapshots are on disk by then,
// to a file that outlives the child process.
class RecordingPrompts : public testing::FakePrompts {
 public:
  explicit RecordingPrompts(std::filesystem::path file) : file_(std::move(file)) {}
  void showError(QWidget*, const std::string& message, const std::string& detail) override {
    std::ofstream(file_, std::ios::app) << message << " " << detail << "\n"
                                        << snapshotNames() << "\n";
  }

 private:
  std::filesystem::path file_;
};

void edit(DocumentWindow& window, const char* name) {
  IconProject project = window.document().project();
  project.name = name;
  project.addLayer(LayerKind::shape);
  window.document().setProject(project);
}

TEST(MemoryExhaustion, AFailedAllocationInAClickWritesEveryWindowsPendingSnapshotThenEnds) {
  testing::TemporaryFolder folder;
  const auto told = folder / "told.txt";
  const auto outcome = test::runInChild(
      [&] {
        delete QCoreApplication::instance();
        static int argc = 1;
        static char name[] = "pictova_app_tests";
        static char* argv[] = {name, nullptr};
        new PictovaApplication(argc, argv);  // lives until the process ends
        RecordingPrompts prompts(told);
        PictovaApp app(prompts);
        DocumentWindow& first = app.documents().newDocument();
        DocumentWindow& second = app.documents().newDocument();
        auto* greedy = new GreedyButton(&second);
        greedy->setGeometry(10, 10, 40, 40);
        first.show();
        second.show();
        if (!QTest::qWaitForWindowExposed(&second)) return std::string("no window");
        // Both edits wait for their snapshot delay: nothing is on disk yet.
        edit(first, "First");
        edit(second, "Second");
        std::ofstream(told) << "before: " << snapshotNames() << "\n";
        QTest::mouseClick(greedy, Qt::LeftButton);
        return std::string("went on after the failure");
      },
      test::fourGigabytes, std::chrono::seconds(30));
  EXPECT_FALSE(outcome.finished) << outcome.report;
  EXPECT_EQ(outcome.signal, 0) << "not ended by std::terminate";
  EXPECT_EQ(snapshotNames(), "snapshots: First Second");
  std::ifstream file(told);
  std::stringstream shown;
  shown << file.rdbuf();
  EXPECT_EQ(shown.str(),
            "before: snapshots:\n"
            "Pictova ran out of memory and must quit. The unsaved changes of every open window "
            "were kept. They are offered for recovery when Pictova next starts.\n"
            "snapshots: First Second\n");
}

}  // namespace
}  // namespace pictova
