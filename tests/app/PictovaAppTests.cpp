#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "app/PictovaAppDelegate.h"
#include "editor/EditorWindow.h"

namespace pictova {
namespace {

using testing::FakePrompts;
using testing::shownTitle;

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
  EXPECT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(app.documents().windows().size(), 1u);
}

TEST_F(PictovaAppTest, LaunchOpensTheNamedFiles) {
  testing::TemporaryFolder folder;
  OpenDocument saved;
  saved.saveAs(folder / "A.pictova");
  saved.saveAs(folder / "B.pictova");
  app.launch({folder / "A.pictova", folder / "B.pictova" / "document.json"});
  ASSERT_EQ(app.documents().windows().size(), 2u);
  EXPECT_EQ(shownTitle(app.documents().windows()[1]->windowTitle()), "B");
}

TEST_F(PictovaAppTest, AboutAndHelpOpenOnce) {
  app.showAbout();
  AboutWindow* about = app.aboutWindow();
  app.showAbout();
  EXPECT_EQ(app.aboutWindow(), about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->size(), AboutWindow::windowSize);
  EXPECT_EQ(QApplication::topLevelWidgets().count(about), 1);
  int aboutWindows = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    aboutWindows += qobject_cast<AboutWindow*>(widget) && widget->isVisible();
  EXPECT_EQ(aboutWindows, 1);

  app.showHelp();
  HelpWindow* help = app.helpWindow();
  app.showHelp();
  EXPECT_EQ(app.helpWindow(), help);
  EXPECT_EQ(help->size(), HelpWindow::defaultSize);

  // Closed, it is made anew the next time.
  about->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(app.aboutWindow());
  app.showAbout();
  EXPECT_TRUE(app.aboutWindow());
}

TEST_F(PictovaAppTest, QuitStopsWhenADocumentCancelsClosing) {
  app.launch({});
  DocumentWindow* window = app.documents().windows().front();
  window->editor().commandActions().addLayer(LayerKind::shape);
  app.showHelp();
  prompts.closeAnswers = {DocumentPrompts::CloseAnswer::cancel};
  app.quit();
  EXPECT_EQ(app.documents().windows().size(), 1u);
  EXPECT_TRUE(app.helpWindow()->isVisible());
}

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
