#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <fstream>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "app/SingleInstance.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::shownTitle;
using testing::TemporaryFolder;

// A user session of its own: home, configuration, data and runtime folders
// inside a temporary folder.
class Session {
 public:
  Session() {
    for (const char* name : {"home", "config", "data", "runtime"})
      fs::create_directory(folder_ / name);
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
  }
  fs::path runtime() const { return folder_ / "runtime"; }
  QString socketPath() const { return toQString(runtime() / "pictova.socket"); }

  // Starts the real program in this session, in `workingFolder`.
  std::unique_ptr<QProcess> start(const QStringList& arguments,
                                  const fs::path& workingFolder) const {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", toQString(folder_ / "home"));
    environment.insert("XDG_CONFIG_HOME", toQString(folder_ / "config"));
    environment.insert("XDG_DATA_HOME", toQString(folder_ / "data"));
    environment.insert("XDG_RUNTIME_DIR", toQString(runtime()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(toQString(workingFolder));
    process->start(QStringLiteral(PICTOVA_EXECUTABLE), arguments);
    return process;
  }

 private:
  TemporaryFolder folder_;
};

// Waits for `process` to end while this program keeps serving its events.
bool finishes(QProcess& process) {
  return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000);
}

// A saved package in `folder`.
void savePackage(const fs::path& location) {
  OpenDocument document;
  document.saveAs(location);
}

TEST(SingleInstance, ALaterStartHandsItsFilesToTheRunningProgramAndExits) {
  Session session;
  TemporaryFolder documents;
  savePackage(documents / "Aurora.pictova");

  testing::FakePrompts prompts;
  PictovaApp app(prompts);
  SingleInstance instance(
      [&app](const SingleInstance::Files& files) { app.openHandedOver(files); });
  ASSERT_TRUE(instance.listen(session.socketPath()));

  // A relative name is resolved in the starting program's folder.
  auto second = session.start({"Aurora.pictova"}, documents.path());
  ASSERT_TRUE(finishes(*second));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.documents().windows().size() == 1; }));
  DocumentWindow* window = app.documents().windows().front();
  EXPECT_EQ(shownTitle(window->windowTitle()), "Aurora");

  // Handed over again, by another spelling: the same window, not a second one.
  auto third = session.start({"./Aurora.pictova/document.json"}, documents.path());
  ASSERT_TRUE(finishes(*third));
  EXPECT_EQ(third->exitCode(), 0);
  QTest::qWait(50);
  EXPECT_EQ(app.documents().windows(), std::vector<DocumentWindow*>{window});
  EXPECT_TRUE(prompts.errors.empty());

  // Started bare, it asks for a new document.
  auto bare = session.start({}, documents.path());
  ASSERT_TRUE(finishes(*bare));
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.documents().windows().size() == 2; }));
  EXPECT_EQ(shownTitle(app.documents().windows()[1]->windowTitle()), "Untitled Icon");
}

TEST(SingleInstance, TheFirstProgramListensAndTheSecondOneLeavesIt) {
  Session session;
  TemporaryFolder documents;
  savePackage(documents / "Aurora.pictova");
  savePackage(documents / "Borealis.pictova");

  auto first = session.start({"Aurora.pictova"}, documents.path());
  ASSERT_TRUE(first->waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return QFileInfo::exists(session.socketPath()) || first->state() != QProcess::Running;
      },
      30000));
  ASSERT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();

  auto second = session.start({"Borealis.pictova"}, documents.path());
  ASSERT_TRUE(finishes(*second));
  EXPECT_EQ(second->exitCode(), 0);
  // The first program took the files: it answered, and it is still running.
  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_TRUE(SingleInstance::handOver(session.socketPath(), {documents / "Aurora.pictova"}));

  first->terminate();
  EXPECT_TRUE(finishes(*first));
}

TEST(SingleInstance, ASocketLeftBehindIsReplacedAndNobodyListeningMeansNoHandOver) {
  Session session;
  EXPECT_FALSE(SingleInstance::handOver(session.socketPath(), {}));
  {
    SingleInstance ended([](const SingleInstance::Files&) {});
    ASSERT_TRUE(ended.listen(session.socketPath()));
  }
  // A crashed program leaves its socket file; write one the same way.
  { std::ofstream stale(toPath(session.socketPath())); }
  std::vector<SingleInstance::Files> received;
  SingleInstance instance([&](const SingleInstance::Files& files) { received.push_back(files); });
  ASSERT_TRUE(instance.listen(session.socketPath()));
  auto client = session.start({"/tmp/A.pictova"}, session.runtime());
  ASSERT_TRUE(finishes(*client));
  EXPECT_EQ(client->exitCode(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }));
  EXPECT_EQ(received.front(), SingleInstance::Files{"/tmp/A.pictova"});
}

}  // namespace
}  // namespace pictova
