/*
 * Opens the help and About windows through the application object and checks that a second request
 * for either one adds no second view.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "app/FakePrompts.h"
#include "app/PictovaApp.h"
#include "app/about/AboutView.h"
#include "app/help/HelpCenterView.h"

namespace pictova {
namespace {

TEST(HelpAndAboutWindows, OpenOnceEachWithTheirContent) {
  testing::FakePrompts prompts;
  PictovaApp app(prompts);
  app.showHelp();
  app.showHelp();
  app.showAbout();
  app.showAbout();
  int helpViews = 0;
  int aboutViews = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Top-level widgets include hidden ones, which must not count as open windows.
    if (!widget->isVisible()) continue;
    helpViews += static_cast<int>(widget->findChildren<HelpCenterView*>().size());
    aboutViews += static_cast<int>(widget->findChildren<AboutView*>().size());
  }
  EXPECT_EQ(helpViews, 1);
  EXPECT_EQ(aboutViews, 1);
  // The help window is titled by the manual of the interface language.
  EXPECT_EQ(app.helpWindow()->windowTitle(), "Pictova Help");
  EXPECT_EQ(app.aboutWindow()->windowTitle(), "About Pictova");
  // Both windows are closed so that they do not stay open for later tests in the same program.
  app.helpWindow()->close();
  app.aboutWindow()->close();
}

}  // namespace
}  // namespace pictova
