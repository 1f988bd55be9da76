/*
 * Runs the application object through launch, its About and Help windows, and quitting, with fake
 * prompts standing in for the questions and error reports. Files named at launch are read
 * asynchronously, so those tests wait for windows to appear, whereas a launch without files has
 * its untitled window at once. Closing About deletes it later through the event loop, so tests
 * must deliver that deletion before they look for its effect. The final tests cover choosing a
 * window to activate and the process locale.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <clocale>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/ApplicationIcon.h"
#include "app/ApplicationMenuBar.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "app/PictovaAppDelegate.h"
#include "app/about/AboutView.h"
#include "editor/EditorWindow.h"

namespace pictova {
namespace {

using testing::FakePrompts;
using testing::shownTitle;

// The app is constructed with the prompts, so prompts is declared first: it then exists before the
// app and is destroyed after it.
class PictovaAppTest : public ::testing::Test {
 protected:
  FakePrompts prompts;
  PictovaApp app{prompts};
};

TEST_F(PictovaAppTest, LaunchWithoutFilesOpensOneUntitledDocumentAndNoOtherWindow) {
  app.launch({});
  ASSERT_EQ(app.documents().windows().size(), 1u);
  EXPECT_EQ(shownTitle(app.documents().windows().front()->windowTitle()), "Untitled Icon");
  EXPECT_FALSE(app.helpWindow());
  EXPECT_FALSE(app.aboutWindow());
}

TEST_F(PictovaAppTest, AFileThatCannotBeReadAtLaunchIsReportedAndAnUntitledDocumentOpens) {
  testing::TemporaryFolder folder;
  app.launch({folder / "missing.pictova"});
  // The untitled window opens only after the read has failed, so checking straight after launch
  // would find no window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.documents().windows().empty(); }));
  EXPECT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(app.documents().windows().size(), 1u);
  EXPECT_FALSE(app.documents().windows().front()->document().location());
}

TEST_F(PictovaAppTest, LaunchOpensTheNamedFiles) {
  testing::TemporaryFolder folder;
  OpenDocument saved;
  saved.saveAs(folder / "A.pictova");
  // One document saved twice leaves two packages on disk, A and B, with equal projects.
  saved.saveAs(folder / "B.pictova");
  // B is named by its inner document.json, yet its window must be titled after the package.
  app.launch({folder / "A.pictova", folder / "B.pictova" / "document.json"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.documents().windows().size() == 2u; }));
  QTest::qWait(100);  // and no untitled window after them
  ASSERT_EQ(app.documents().windows().size(), 2u);
  EXPECT_EQ(shownTitle(app.documents().windows()[1]->windowTitle()), "B");
}

TEST_F(PictovaAppTest, AboutAndHelpOpenOnce) {
  app.showAbout();
  AboutWindow* about = app.aboutWindow();
  app.showAbout();
  EXPECT_EQ(app.aboutWindow(), about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->centralWidget()->size(), AboutView::fixedContentSize);
  EXPECT_EQ(QApplication::topLevelWidgets().count(about), 1);
  int aboutWindows = 0;
  // aboutWindow() reports a single pointer and would hide a duplicate, so the visible About
  // windows are counted among all top-level widgets, each match adding one.
  for (QWidget* widget : QApplication::topLevelWidgets())
    aboutWindows += qobject_cast<AboutWindow*>(widget) && widget->isVisible();
  EXPECT_EQ(aboutWindows, 1);

  app.showHelp();
  HelpWindow* help = app.helpWindow();
  app.showHelp();
  EXPECT_EQ(app.helpWindow(), help);
  EXPECT_LE(help->height(), help->screen()->availableSize().height());

  // Closed, it is made anew the next time.
  about->close();
  // Closing only schedules the deletion. Delivering the deferred delete here makes the window
  // really go, so that aboutWindow() turns null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(app.aboutWindow());
  app.showAbout();
  EXPECT_TRUE(app.aboutWindow());
}

TEST_F(PictovaAppTest, TheAboutWindowHasTheMenuBarAndEscapeClosesIt) {
  app.showAbout();
  // A QPointer becomes null when the window is deleted, so it can be tested after Escape, where a
  // plain pointer would dangle.
  QPointer<AboutWindow> about = app.aboutWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
  // Help from the about window's own menu.
  about->menus().action(ShellMenuCommand::help)->trigger();
  EXPECT_TRUE(app.helpWindow());
  EXPECT_TRUE(about->menus().action(ShellMenuCommand::close)->isEnabled());
  QTest::keyClick(about, Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(about);
}

TEST_F(PictovaAppTest, EveryWindowShowsTheIconAndFitsTheScreen) {
  app.launch({});
  app.showHelp();
  app.showAbout();
  DocumentWindow* document = app.documents().windows().front();
  const QImage expected = applicationIcon().pixmap(32).toImage();
  // Two null images compare equal, so without this the loop would pass with no icon at all.
  ASSERT_FALSE(expected.isNull());
  for (QWidget* window :
       std::initializer_list<QWidget*>{document, app.helpWindow(), app.aboutWindow()}) {
    SCOPED_TRACE(window->metaObject()->className());
    EXPECT_EQ(window->windowIcon().pixmap(32).toImage(), expected);
  }

  // The offscreen screen is smaller than the default window.
  const QSize available = document->screen()->availableSize();
  // The premise of the size checks: on a wider screen nothing would have to shrink and they would
  // prove little.
  ASSERT_LT(available.width(), DocumentWindow::minimumEditorSize.width());
  // boundedTo takes the smaller width and the smaller height separately, so either side may be cut
  // to the screen.
  EXPECT_EQ(document->size(), DocumentWindow::defaultSize.boundedTo(available));
  EXPECT_LE(document->minimumSizeHint().height(), available.height());
  EXPECT_LE(document->centralWidget()->minimumSize().width(), available.width());
}

TEST_F(PictovaAppTest, QuitStopsWhenADocumentCancelsClosing) {
  app.launch({});
  DocumentWindow* window = app.documents().windows().front();
  // The added layer makes the document dirty; a clean one would give quit nothing to ask about.
  window->editor().commandActions().addLayer(LayerKind::shape);
  app.showHelp();
  prompts.closeAnswers = {DocumentPrompts::CloseAnswer::cancel};
  app.quit();
  EXPECT_EQ(app.documents().windows().size(), 1u);
  EXPECT_TRUE(app.helpWindow()->isVisible());
}

TEST_F(PictovaAppTest, CancellingAnyQuitQuestionKeepsEveryWindowOpen) {
  std::vector<DocumentWindow*> windows;
  // A clean window comes before the first dirty one, so a quit that closed windows as it went
  // would already have lost it when the cancel arrives.
  for (bool dirty : {false, true, false, true}) {
    DocumentWindow& window = app.documents().newDocument();
    if (dirty) window.editor().commandActions().addLayer(LayerKind::shape);
    windows.push_back(&window);
  }
  prompts.closeAnswers = {DocumentPrompts::CloseAnswer::cancel};
  app.quit();
  EXPECT_EQ(app.documents().windows(), windows);
  for (DocumentWindow* window : windows) EXPECT_TRUE(window->isVisible());
  // Two documents are dirty, but the first cancel ends the quit, so the second is not asked about.
  EXPECT_EQ(prompts.closeQuestions.size(), 1u);
}

// Order matters: the hidden widget and the tool window are passed over although they come first,
// and of the two ordinary windows the earlier wins. With no candidate left the result is null.
TEST(PictovaAppDelegate, ActivatesTheFirstVisibleOrdinaryWindow) {
  QWidget hidden;
  QWidget tool(nullptr, Qt::Tool);
  QWidget ordinary;
  QWidget second;
  tool.show();
  ordinary.show();
  second.show();
  EXPECT_EQ(PictovaAppDelegate::windowToActivate({&hidden, &tool, &ordinary, &second}), &ordinary);
  EXPECT_EQ(PictovaAppDelegate::windowToActivate({&hidden, &tool}), nullptr);
}

TEST(PictovaApplication, TheCLocaleFollowsTheEnvironment) {
  // QApplication has called setlocale(LC_ALL, ""); the test environment sets LC_ALL.
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
}

}  // namespace
}  // namespace pictova
