/*
 * Checks the texts of the About view and the behaviour of its rows. The view tests compare the
 * widget with AboutVersion::current() instead of fixed texts, so they hold when the project
 * version changes.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "app/about/AboutRow.h"
#include "app/about/AboutVersion.h"
#include "app/about/AboutView.h"

namespace pictova {
namespace {

TEST(AboutVersion, ShowsTheBuiltVersionOrTheFixedFallbacks) {
  struct Case {
    const char* version;
    const char* build;
    AboutVersion shown;
  };
  // Each part falls back on its own: an empty version gives 1.5.0 but keeps build 42, and an empty
  // build gives 1760 but keeps version 2.0.
  const Case cases[] = {
      {"2.0", "42", {"Version 2.0", "Build 42"}},
      {"", "42", {"Version 1.5.0", "Build 42"}},
      {"2.0", "", {"Version 2.0", "Build 1760"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AboutVersion::make(c.version, c.build), c.shown);
}

TEST(AboutVersion, ComesFromTheProjectVersion) {
  EXPECT_EQ(AboutVersion::current().versionText, std::string("Version ") + PICTOVA_VERSION);
}

TEST(AboutView, HasAFixedSizeAndOneAccessibleVersionLine) {
  AboutView view;
  EXPECT_EQ(view.size(), QSize(520, 680));
  EXPECT_EQ(view.minimumSize(), view.maximumSize());
  const AboutVersion version = AboutVersion::current();
  EXPECT_EQ(view.versionLine().toStdString(), version.versionText + " · " + version.buildText);
}

TEST(AboutView, LinkRowsOpenTheirDestinationFromAnywhereInTheRow) {
  const QUrl website("https://example.org/site");
  const QUrl mail("mailto:someone@example.org");
  AboutView view(website, mail);
  view.show();
  const auto rows = view.findChildren<AboutRow*>();
  // The indexes below rely on the order in which the view creates its rows, and the count stops
  // the test before they could run past the list.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_FALSE(rows[0]->destination());  // the developer row is no link
  EXPECT_EQ(rows[1]->destination(), website);
  EXPECT_EQ(rows[2]->destination(), mail);

  // The spy records only signals sent after it is connected, so it comes before the click.
  QSignalSpy opened(rows[1], &AboutRow::activated);
  // An empty spot between the texts and the arrow.
  QTest::mouseClick(rows[1], Qt::LeftButton, {}, QPoint(rows[1]->width() / 2 + 40, 8));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.front().front().toUrl(), website);
}

}  // namespace
}  // namespace pictova
