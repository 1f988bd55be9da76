/*
 * Checks a start for UI testing from the inside out: argument parsing and window placement as
 * plain functions, then a launch object working on a document controller, and last the real
 * program as a process. configure() does its work on files and settings before it returns, while
 * windows open later from the event loop, so tests that look at windows have to wait for them. The
 * fixture gives every test its own home folder and puts back the settings path, which is shared by
 * the whole process.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <fstream>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/UITestLaunch.h"
#include "model/PictovaDocument.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;

TEST(UITestLaunchArguments, OnlyTheTestArgumentTurnsTheModesOn) {
  using Options = UITestLaunch::Options;
  // The initialisers below fill Options by position: the test mode, the document to open, and
  // whether to seed a recovery snapshot.
  struct Case {
    QStringList arguments;
    Options options;
  };
  // The third case shows that parsing records the seed and document arguments even without the
  // test argument; it is configure() that refuses to act on them. Given twice, the document
  // argument keeps its last value, and a relative path stays as typed. Flags match whole, so "=1"
  // or "-now" at the end makes them unknown.
  const Case cases[] = {
      {{"pictova"}, {}},
      {{"pictova", "--pictova-ui-testing"}, {true, std::nullopt, false}},
      {{"pictova", "--pictova-ui-test-seed-recovery", "--pictova-ui-test-open-document=/a"},
       {false, "/a", true}},
      {{"pictova", "--pictova-ui-testing", "--pictova-ui-test-open-document=x/A.pictova",
        "--pictova-ui-test-open-document=/B.pictova"},
       {true, "x/A.pictova", false}},
      {{"pictova", "--pictova-ui-testing=1", "--pictova-ui-test-seed-recovery-now"}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UITestLaunch::parse(c.arguments), c.options) << c.arguments.join(' ').toStdString();
  EXPECT_TRUE(UITestLaunch::isLaunchArgument("--pictova-ui-test-open-document=/a"));
  EXPECT_FALSE(UITestLaunch::isLaunchArgument("Icon.pictova"));
}

TEST(UITestLaunchPlacement, TakesMostOfTheScreenButAtLeastTheEditorMinimum) {
  struct Case {
    QRect visible;
    QRect placed;
  };
  // Frames are centred: (2036 - 1840) / 2 = 98 and (1236 - 1104) / 2 = 66. The last case repeats
  // the second on a screen whose origin is at 100, 50, and the frame moves with it: 18 + 100 = 118
  // and 20 + 50 = 70.
  const Case cases[] = {
      {{0, 0, 2036, 1236}, {98, 66, 1840, 1104}},
      {{0, 0, 1200, 800}, {18, 20, 1164, 760}},  // width capped, height raised
      {{100, 50, 1200, 800}, {118, 70, 1164, 760}},
  };
  for (const auto& c : cases) EXPECT_EQ(UITestLaunch::placedWindowFrame(c.visible), c.placed);
}

// The store receives the program's arguments, so the test flag alone separates a test run's store
// from the user's over the same data folder.
ProjectRecoveryStore storeIn(const fs::path& dataFolder, bool testing) {
  std::vector<std::string> arguments{"pictova"};
  if (testing) arguments.push_back("--pictova-ui-testing");
  return ProjectRecoveryStore({dataFolder, arguments});
}

TEST(UITestLaunchSnapshot, HoldsOneRoundedRectangleLayerAndNothingElse) {
  testing::TemporaryFolder folder;
  const auto snapshot = UITestLaunch::seededSnapshot(storeIn(folder.path(), true));
  EXPECT_EQ(snapshot.project.name, "Recovered UI Test");
  ASSERT_EQ(snapshot.project.layers.size(), 1u);
  // The id is taken from the snapshot because a new layer's id can't be known beforehand.
  // Comparing the whole layer makes any extra property set by the seeding fail the test.
  IconLayer expected;
  expected.id = snapshot.project.layers[0].id;
  expected.name = "Recovered Layer";
  expected.kind = LayerKind::shape;
  expected.fill = {0.16, 0.55, 0.92, 1};
  EXPECT_EQ(snapshot.project.layers[0], expected);  // every optional member absent
  // With the layers and the name set back, the remainder must equal a default project, which also
  // covers fields added to IconProject later.
  IconProject rest = snapshot.project;
  rest.layers.clear();
  rest.name = IconProject().name;
  EXPECT_EQ(rest, IconProject());
}

// A home folder of its own: the user's data and settings folders, each with
// something in it that the test mode must leave alone.
class UITestLaunchHome : public ::testing::Test {
 protected:
  // The two files have opposite fates in a seeded test run: user.json has to survive, stale.json
  // has to be gone.
  void SetUp() override {
    fs::create_directories(data() / "Recovery");
    std::ofstream(data() / "Recovery" / "user.json") << "{}";
    fs::create_directories(data() / "Recovery-UI-Tests");
    std::ofstream(data() / "Recovery-UI-Tests" / "stale.json") << "{}";
    fs::create_directories(home_.path() / "config");
    std::ofstream(home_.path() / "config" / "user-settings.conf") << "[General]\nkeep=1\n";
  }
  // configure() moves the settings path for the whole process. Without this, later tests would go
  // on using a folder that is deleted with the fixture.
  void TearDown() override {
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope,
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }

  fs::path data() const { return home_.path() / "data" / "tamarek.pictova"; }
  // The list is taken by value, so the program name can be put in front as in a real command line.
  // The recovery store gets the same arguments as the launch, which keeps both in the same mode.
  UITestLaunch::Environment environment(QStringList arguments) const {
    arguments.prepend("pictova");
    std::vector<std::string> standard;
    for (const auto& a : arguments) standard.push_back(a.toStdString());
    return {arguments, home_.path() / "work", toQString(home_.path() / "test-settings"),
            ProjectRecoveryStore({home_.path() / "data", standard})};
  }
  // Gives up silently after 50 rounds of 20 ms, about a second, so callers must assert the count
  // themselves. qWait runs the event loop, without which no delayed window could open.
  void waitForWindows(std::size_t count) {
    for (int i = 0; i < 50 && documents_.windows().size() < count; ++i) QTest::qWait(20);
  }

  // The order matters: documents_ is built from prompts_, and destruction in reverse removes the
  // windows before the prompts and the folder.
  testing::TemporaryFolder home_;
  testing::FakePrompts prompts_;
  DocumentController documents_{prompts_, ShellCommands{}};
};

TEST_F(UITestLaunchHome, WithoutTheTestArgumentNothingHappens) {
  UITestLaunch launch(documents_, environment({"--pictova-ui-test-seed-recovery",
                                               "--pictova-ui-test-open-document=New.pictova"}));
  EXPECT_FALSE(launch.configure());
  // Long enough for a delayed window to show itself, since an immediate check would pass even if
  // one were still to come.
  QTest::qWait(700);
  EXPECT_TRUE(documents_.windows().empty());
  EXPECT_TRUE(fs::exists(data() / "Recovery-UI-Tests" / "stale.json"));
  EXPECT_FALSE(fs::exists(home_.path() / "work"));
}

TEST_F(UITestLaunchHome, CreatesTheMissingPackageAndSeedsOnlyTheTestFolder) {
  UITestLaunch launch(documents_,
                      environment({"--pictova-ui-testing", "--pictova-ui-test-seed-recovery",
                                   "--pictova-ui-test-open-document=sub/New.pictova"}));
  ASSERT_TRUE(launch.configure());
  // The relative path is resolved against the working directory.
  const fs::path package = home_.path() / "work" / "sub" / "New.pictova";
  EXPECT_EQ(PictovaDocument::readProject(package).name, "Autosave UI Test");
  // A second store, built apart from the launch, reads the snapshot back from disk.
  const auto snapshot = storeIn(home_.path() / "data", true).latestRecoverySnapshot(std::nullopt);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->project.name, "Recovered UI Test");
  EXPECT_FALSE(fs::exists(data() / "Recovery-UI-Tests" / "stale.json"));
  EXPECT_TRUE(fs::exists(data() / "Recovery" / "user.json"));
  // Only the start of the path is compared, so the file's name and subfolder may change freely.
  EXPECT_EQ(QSettings().fileName().left(toQString(home_.path() / "test-settings").size()),
            toQString(home_.path() / "test-settings"));

  waitForWindows(1);
  ASSERT_EQ(documents_.windows().size(), 1u);
  EXPECT_EQ(testing::shownTitle(documents_.windows()[0]->windowTitle()), "New");
}

TEST_F(UITestLaunchHome, NeverReplacesWhatIsAlreadyThere) {
  IconProject existing;
  existing.name = "Mine";
  const fs::path package = home_.path() / "Existing.pictova";
  PictovaDocument::writePackage(existing, package);
  const fs::path file = home_.path() / "plain.txt";
  std::ofstream(file) << "keep";
  // A package is a folder and the other target a plain file; both count as present. The event loop
  // doesn't run here, so only the files are checked, not the windows.
  for (const fs::path& target : {package, file}) {
    UITestLaunch launch(documents_,
                        environment({"--pictova-ui-testing",
                                     "--pictova-ui-test-open-document=" + toQString(target)}));
    ASSERT_TRUE(launch.configure());
  }
  EXPECT_EQ(PictovaDocument::readProject(package).name, "Mine");
  std::ifstream kept(file);
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "keep");
}

TEST_F(UITestLaunchHome, WithoutADocumentOneNewUntitledWindowOpens) {
  UITestLaunch launch(documents_, environment({"--pictova-ui-testing"}));
  ASSERT_TRUE(launch.configure());
  EXPECT_TRUE(documents_.windows().empty());  // not before the launch has settled
  waitForWindows(1);
  // The wait above stops at the first window; this extra time would let a wrong second one appear.
  QTest::qWait(100);
  ASSERT_EQ(documents_.windows().size(), 1u);
  EXPECT_EQ(testing::shownTitle(documents_.windows()[0]->windowTitle()), "Untitled Icon");
}

// The real program, started as a test run in a home folder of its own.
TEST(UITestLaunchProgram, LeavesTheUsersSettingsAndRecoveryFolderUntouched) {
  // The path is relative to the test binary's folder, so it depends on the layout of the build
  // tree.
  const QString program = QCoreApplication::applicationDirPath() + "/../../src/app/pictova";
  ASSERT_TRUE(QFile::exists(program)) << "build the pictova program first";
  testing::TemporaryFolder home;
  const fs::path userRecovery = home.path() / "data" / "tamarek.pictova" / "Recovery";
  fs::create_directories(userRecovery);
  std::ofstream(userRecovery / "user.json") << "{}";
  fs::create_directories(home.path() / "config");
  const auto configBefore = [&] {
    std::size_t count = 0;
    for (auto& entry : fs::recursive_directory_iterator(home.path() / "config"))
      count += entry.exists();
    return count;
  }();

  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", toQString(home.path()));
  environment.insert("XDG_DATA_HOME", toQString(home.path() / "data"));
  environment.insert("XDG_CONFIG_HOME", toQString(home.path() / "config"));
  environment.insert("XDG_CACHE_HOME", toQString(home.path() / "cache"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(toQString(home.path()));
  process.start(program, {"--pictova-ui-testing", "--pictova-ui-test-seed-recovery",
                          "--pictova-ui-test-open-document=Packages/Test.pictova"});
  ASSERT_TRUE(process.waitForStarted());

  const fs::path testRecovery = home.path() / "data" / "tamarek.pictova" / "Recovery-UI-Tests";
  const fs::path package = home.path() / "Packages" / "Test.pictova";
  // Waits up to 200 times 50 ms, ten seconds, for both results, because the package and the
  // recovery folder needn't appear together.
  for (int i = 0; i < 200 && !(fs::exists(package / "document.json") && fs::exists(testRecovery));
       ++i)
    QTest::qWait(50);
  QTest::qWait(800);  // let the window open
  process.terminate();
  // A program that ignores the polite request for five seconds is killed, and the next wait
  // collects it so that the files are read after it has ended.
  if (!process.waitForFinished(5000)) process.kill();
  process.waitForFinished();

  EXPECT_EQ(PictovaDocument::readProject(package).name, "Autosave UI Test");
  const auto snapshot = storeIn(home.path() / "data", true).latestRecoverySnapshot(std::nullopt);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->project.layers.at(0).name, "Recovered Layer");
  // The user's recovery folder is as it was, and no user setting was written.
  std::size_t userFiles = 0;
  for (auto& entry : fs::directory_iterator(userRecovery)) userFiles += entry.exists();
  EXPECT_EQ(userFiles, 1u);
  EXPECT_TRUE(fs::exists(userRecovery / "user.json"));
  std::size_t configAfter = 0;
  // The first path component decides, so everything below that one folder is left out of the count
  // at any depth. A new entry elsewhere makes the totals differ.
  for (auto& entry : fs::recursive_directory_iterator(home.path() / "config")) {
    const auto relative = fs::relative(entry.path(), home.path() / "config");
    if (relative.begin()->string() != "tamarek.pictova") configAfter += entry.exists();
  }
  EXPECT_EQ(configAfter, configBefore);
}

}  // namespace
}  // namespace pictova
