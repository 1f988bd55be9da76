#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <fstream>

#include <sys/resource.h>

#include "TestPaths.h"
#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DialogPrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "app/SingleInstance.h"
#include "hardening/ChildProcess.h"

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

  // Starts the real program in this session, in `workingFolder`; with
  // `limited`, in the 4 GB address space and 1 MB stack of a hostile test.
  std::unique_ptr<QProcess> start(const QStringList& arguments, const fs::path& workingFolder,
                                  bool limited = false) const {
    auto process = std::make_unique<QProcess>();
    if (limited)
      process->setChildProcessModifier([] {
        limitThisProcess({.addressSpaceBytes = std::size_t(4) << 30});
        const rlimit stack{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_STACK, &stack);
      });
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

// The running program, started with the limits of a hostile test and
// listening, and a package it can open.
class SocketFlood : public ::testing::Test {
 protected:
  void SetUp() override {
    savePackage(documents / "Aurora.pictova");
    program = session.start({}, documents.path(), true);
    ASSERT_TRUE(program->waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return QFileInfo::exists(session.socketPath()) || program->state() != QProcess::Running;
        },
        30000));
    ASSERT_EQ(program->state(), QProcess::Running);
  }

  // Still running, and still taking the files of a later program.
  void expectResponsive() {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return SingleInstance::handOver(session.socketPath(), {documents / "Aurora.pictova"});
        },
        20000));
    EXPECT_EQ(program->state(), QProcess::Running) << program->readAllStandardError().toStdString();
    program->terminate();
    program->waitForFinished(10000);
  }

  Session session;
  TemporaryFolder documents;
  std::unique_ptr<QProcess> program;
};

// Other programs may connect and send anything. Hundreds of connections
// each holding most of a megabyte used to take the program past its memory;
// now a few connections are served at a time, each for a few seconds.
TEST_F(SocketFlood, AFloodOfUnfinishedRequestsLeavesTheProgramResponsive) {
  const QByteArray unfinished((1 << 20) - 16, 'x');  // no zero byte: more to come
  std::vector<std::unique_ptr<QLocalSocket>> flood;
  for (int i = 0; i < 1000; ++i) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(session.socketPath());
    if (!socket->waitForConnected(1000)) break;
    socket->write(unfinished);
    flood.push_back(std::move(socket));
    QCoreApplication::processEvents();
  }
  // Until every byte went or its connection was closed.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return std::all_of(flood.begin(), flood.end(), [](const auto& socket) {
          return socket->bytesToWrite() == 0 || socket->state() != QLocalSocket::ConnectedState;
        });
      },
      30000));
  expectResponsive();
}

// Each name of a missing file used to open a message of its own in a loop of
// its own, inside the one before: thousands of requests ran out of stack.
// Now one report collects them, and the program goes on serving.
TEST_F(SocketFlood, AFloodOfMissingFilesLeavesTheProgramResponsive) {
  for (int i = 0; i < 2000; ++i) {
    QLocalSocket socket;
    socket.connectToServer(session.socketPath());
    ASSERT_TRUE(socket.waitForConnected(5000)) << "request " << i;
    socket.write(QByteArray("/missing/") + QByteArray::number(i) + QByteArray(".pictova\0\0", 10));
    ASSERT_TRUE(socket.waitForReadyRead(5000)) << "request " << i;
  }
  // One request naming thousands of missing files, as garbage would.
  QByteArray garbage;
  for (int i = 0; i < 5000; ++i) garbage += "g" + QByteArray::number(i) + '\0';
  QLocalSocket socket;
  socket.connectToServer(session.socketPath());
  ASSERT_TRUE(socket.waitForConnected(5000));
  socket.write(garbage + '\0');
  EXPECT_TRUE(socket.waitForReadyRead(5000));
  expectResponsive();
}

// The report of files that could not be opened waits for no one: it opens
// window-modal, and what arrives while it is open joins it.
TEST(SingleInstance, MissingFilesOfOneRequestAndTheNextAreReportedInOneMessage) {
  DialogPrompts prompts;
  PictovaApp app(prompts);
  DocumentWindow& window = app.documents().newDocument();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  app.openHandedOver({"/missing/One.pictova", "/missing/Two.pictova"});
  app.openHandedOver({"/missing/Three.pictova"});
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto reports = window.findChildren<QMessageBox*>();
    return !reports.isEmpty() && reports.back()->text() == "3 documents could not be opened.";
  }));
  const auto reports = window.findChildren<QMessageBox*>();
  ASSERT_EQ(reports.size(), 1u);
  QMessageBox* report = reports.front();
  EXPECT_TRUE(report->isVisible());
  EXPECT_EQ(report->windowModality(), Qt::WindowModal);
  EXPECT_EQ(report->text(), "3 documents could not be opened.");
  for (const char* name : {"One.pictova", "Two.pictova", "Three.pictova"})
    EXPECT_TRUE(report->detailedText().contains(name)) << name;

  QTest::keyClick(report, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChildren<QMessageBox*>().isEmpty(); }));
  // A later one opens a new report, of that one file.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  app.openHandedOver({"/missing/Four.pictova"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<QMessageBox*>(); }));
  ASSERT_EQ(window.findChildren<QMessageBox*>().size(), 1);
  EXPECT_EQ(window.findChild<QMessageBox*>()->text(),
            "The document “Four.pictova” could not be opened.");
  window.findChild<QMessageBox*>()->close();
}

}  // namespace
}  // namespace pictova
