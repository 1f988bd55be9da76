// Documents as the File menu handles them: Open Recent, a file opened from an
// untouched untitled window taking its place, new windows cascading.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/ApplicationMenuBar.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "app/RecentDocuments.h"
#include "app/WindowCascade.h"
#include "editor/EditorWindow.h"
#include "model/PictovaDocument.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::FakePrompts;
using testing::shownTitle;
using testing::TemporaryFolder;

class FileMenuDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.documents().recentDocuments().clear();
    app.launch({});
    ASSERT_TRUE(QTest::qWaitForWindowActive(front()));
  }

  DocumentWindow* front() { return app.documents().windows().front(); }
  DocumentWindow* active() const {
    return qobject_cast<DocumentWindow*>(QApplication::activeWindow());
  }
  // The active document window, else the newest, made active.
  DocumentWindow* current() {
    DocumentWindow* window = active() ? active() : app.documents().windows().back();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
  }

  fs::path package(const std::string& name) {
    const fs::path location = folder / (name + ".pictova");
    IconProject project;
    project.layers = {IconLayer{}};
    PictovaDocument::writePackage(project, location);
    return location;
  }

  // File ▸ Open… in the active window, answered with `file`.
  void openWithKeyboard(const fs::path& file) {
    prompts.documentsToOpen = {file};
    QTest::keyClick(current(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.documents().windowFor(file); }));
  }

  // Opens File ▸ Open Recent of the active window with the mouse.
  QMenu* showOpenRecent() {
    DocumentWindow* window = current();
    QMenuBar* bar = window->menuBar();
    QAction* fileTitle = bar->actions().front();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileTitle).center());
    QMenu* file = fileTitle->menu();
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
    QMenu* recent = window->menus().openRecentMenu();
    QTest::mouseClick(file, Qt::LeftButton, {},
                      file->actionGeometry(recent->menuAction()).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return recent->isVisible(); }));
    return recent;
  }
  // The items of Open Recent as shown, without their Alt-key marks.
  QStringList recentItems() {
    QMenu* recent = showOpenRecent();
    QStringList items;
    for (QAction* action : recent->actions())
      items.append(action->isSeparator() ? QStringLiteral("--")
                                         : QString(action->text()).remove(QLatin1Char('&')));
    closeMenus(recent);
    return items;
  }
  static void closeMenus(QMenu* recent) {
    for (QWidget* menu = recent; menu; menu = qobject_cast<QMenu*>(menu->parentWidget()))
      menu->close();
  }
  void clickRecentItem(const QString& title) {
    QMenu* recent = showOpenRecent();
    for (QAction* action : recent->actions()) {
      if (QString(action->text()).remove(QLatin1Char('&')) != title) continue;
      QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(action).center());
      return;
    }
    ADD_FAILURE() << "no item " << title.toStdString();
    closeMenus(recent);
  }

  TemporaryFolder folder;
  FakePrompts prompts;
  PictovaApp app{prompts};
};

TEST_F(FileMenuDocumentsTest, OpenRecentListsReordersAndDropsMissingFiles) {
  EXPECT_EQ(recentItems(), QStringList({"--", "Clear Menu"}));
  EXPECT_FALSE(front()->menus().action(ShellMenuCommand::clearRecent)->isEnabled());

  for (const char* name : {"A", "B", "C"}) openWithKeyboard(package(name));
  ASSERT_EQ(app.documents().windows().size(), 3u);
  EXPECT_EQ(recentItems(),
            QStringList({"C.pictova", "B.pictova", "A.pictova", "--", "Clear Menu"}));

  // Opening one again, here from the menu, puts it first; Save does too.
  clickRecentItem("A.pictova");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return active() && active()->document().isAt(folder / "A.pictova"); }));
  EXPECT_EQ(recentItems(),
            QStringList({"A.pictova", "C.pictova", "B.pictova", "--", "Clear Menu"}));
  DocumentWindow* b = app.documents().windows()[1];
  b->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(b));
  QTest::keyClick(b, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(recentItems().front(), "B.pictova");

  // A file that has gone is no longer listed; the others keep their order.
  fs::remove_all(folder / "C.pictova");
  EXPECT_EQ(recentItems(), QStringList({"B.pictova", "A.pictova", "--", "Clear Menu"}));

  // The list lives in the settings, for every window and the next start.
  EXPECT_EQ(RecentDocuments().documents(),
            (std::vector<fs::path>{folder / "B.pictova", folder / "A.pictova"}));

  clickRecentItem("Clear Menu");
  EXPECT_EQ(recentItems(), QStringList({"--", "Clear Menu"}));
  EXPECT_FALSE(current()->menus().action(ShellMenuCommand::clearRecent)->isEnabled());
}

TEST_F(FileMenuDocumentsTest, AFileOpenedFromAnUntouchedUntitledWindowTakesItsPlace) {
  openWithKeyboard(package("A"));
  ASSERT_EQ(app.documents().windows().size(), 1u);
  EXPECT_TRUE(front()->document().isAt(folder / "A.pictova"));

  // An untitled window with changes stays, as does one with a file.
  QTest::keyClick(current(), Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(app.documents().windows().size(), 2u);
  DocumentWindow* edited = app.documents().windows().back();
  ASSERT_TRUE(QTest::qWaitForWindowActive(edited));
  edited->editor().commandActions().addLayer(LayerKind::shape);
  openWithKeyboard(package("B"));
  EXPECT_EQ(app.documents().windows().size(), 3u);
  EXPECT_EQ(app.documents().windows()[1], edited);
}

TEST_F(FileMenuDocumentsTest, ANewWindowOpensOffsetFromTheLastOne) {
  DocumentWindow* first = current();
  QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(app.documents().windows().size(), 2u);
  DocumentWindow* second = app.documents().windows().back();
  EXPECT_EQ(second->frameGeometry().topLeft(),
            first->frameGeometry().topLeft() + QPoint(cascadeStep, cascadeStep));
}

TEST(WindowCascade, StepsDownRightAndStartsOverWhereItWouldLeaveTheScreen) {
  const QRect screen(0, 30, 1600, 970);
  const QSize size(1000, 700);
  struct Case {
    QPoint previous;
    QPoint expected;
  } cases[] = {
      {{100, 130}, {124, 154}},  // room below and right
      {{590, 290}, {0, 30}},     // it would leave the screen: back to the corner
      {{0, 30}, {24, 54}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cascadedPosition(QRect(c.previous, size), size, screen), c.expected);
  // A window as large as the screen still moves off its predecessor.
  EXPECT_EQ(cascadedPosition(screen, screen.size(), screen), QPoint(24, 54));
}

TEST(RecentDocuments, KeepsTheTenLatestOnceEach) {
  TemporaryFolder folder;
  auto settings = std::make_shared<QSettings>(
      QString::fromStdString((folder / "settings.ini").string()), QSettings::IniFormat);
  RecentDocuments recent(settings);
  std::vector<fs::path> files;
  for (int i = 0; i < 12; ++i) {
    files.push_back(folder / ("Icon " + std::to_string(i) + ".pictova"));
    fs::create_directory(files.back());
    recent.add(files.back());
  }
  recent.add(folder / "." / "Icon 5.pictova");  // the same file, spelt otherwise
  const auto listed = recent.documents();
  ASSERT_EQ(listed.size(), 10u);
  EXPECT_EQ(listed[0], files[5]);
  EXPECT_EQ(listed[1], files[11]);
  EXPECT_EQ(listed[9], files[2]);  // 0 and 1 fell off the end
  EXPECT_EQ(std::count(listed.begin(), listed.end(), files[5]), 1);
}

}  // namespace
}  // namespace pictova
