/*
 * Drives the view by hand, with fakes for the clock and the renderer. Setting a project with
 * changed background settings files a timer, firing it turns it into a render request, and the
 * test answers that request by calling its completion with an image or with none. The event loop
 * runs after each completion before the shown image is checked. Requests stay in the queue once
 * answered, so a second render is found at index 1. The signature decides which edits count as
 * changes, and the checkerboard stands in when the style is none.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "canvas/ArtworkBackgroundView.h"
#include "canvas/FakeImageRenderer.h"
#include "canvas/TransparencyCheckerboard.h"

namespace pictova {
namespace {

TEST(ArtworkBackgroundSignature, ComparesTheSevenBackgroundSettingsOnly) {
  IconProject a, b;
  EXPECT_EQ(ArtworkBackgroundSignature::of(a), ArtworkBackgroundSignature::of(b));
  b.backgroundBottom.alpha = 0.5;
  EXPECT_NE(ArtworkBackgroundSignature::of(a), ArtworkBackgroundSignature::of(b));
  // Copying a back undoes the previous edit, so each inequality rests on one setting alone.
  b = a;
  b.backgroundStyle = BackgroundStyle::none;  // absent and none differ
  EXPECT_NE(ArtworkBackgroundSignature::of(a), ArtworkBackgroundSignature::of(b));
  b = a;
  b.backgroundGridScale = 1;  // absent and the default value differ too
  EXPECT_NE(ArtworkBackgroundSignature::of(a), ArtworkBackgroundSignature::of(b));
  // Name, layers and outputs change together here: equality shows that none of them enters the
  // signature.
  b = a;
  b.name = "Other";
  b.addLayer(LayerKind::shape);
  b.targetOutputs = {ExportTarget::png};
  EXPECT_EQ(ArtworkBackgroundSignature::of(a), ArtworkBackgroundSignature::of(b));
}

// The queue must stay declared before the view: members are built in order and the view's
// initializer takes its renderer and scheduler from the queue.
struct ArtworkBackgroundViewTest : ::testing::Test {
  FakeImageRenderer queue;
  ArtworkBackgroundView view{queue.renderer(), queue.scheduler()};
  IconProject project;
};

TEST_F(ArtworkBackgroundViewTest, RendersOnceAfterTheDelayAndIgnoresLayerEdits) {
  view.setProject(project);
  ASSERT_EQ(queue.timers.size(), 1u);
  EXPECT_EQ(queue.timers[0].first, std::chrono::milliseconds(90));
  EXPECT_TRUE(queue.requests.empty());  // nothing before the delay
  queue.fireTimers();
  ASSERT_EQ(queue.requests.size(), 1u);
  EXPECT_EQ(queue.requests[0].pixelSize, 768);
  queue.requests[0].completion(solidImage(200));
  QApplication::processEvents();
  ASSERT_FALSE(view.image().isNull());
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(200, 0, 0));

  project.addLayer(LayerKind::symbol);  // layer edits never re-render
  project.layers[0].transform.x = 10;
  project.name = "Renamed";
  // The background settings are the same as before, so neither a timer nor a second request may
  // appear.
  view.setProject(project);
  EXPECT_TRUE(queue.timers.empty());
  EXPECT_EQ(queue.requests.size(), 1u);
}

TEST_F(ArtworkBackgroundViewTest, QuickSuccessiveEditsRenderOnlyTheLast) {
  view.setProject(project);
  project.backgroundTop = {0, 1, 0, 1};
  view.setProject(project);
  queue.fireTimers();  // both timers run out; only the later one renders
  ASSERT_EQ(queue.requests.size(), 1u);
  EXPECT_EQ(queue.requests[0].project.backgroundTop, (RGBAColor{0, 1, 0, 1}));
}

TEST_F(ArtworkBackgroundViewTest, ASupersededRenderNeverReplacesANewerOne) {
  view.setProject(project);
  queue.fireTimers();
  project.backgroundAngle = 10;
  view.setProject(project);
  // Setting the new project cancels the running render at once, before the new delay has run out.
  EXPECT_TRUE(queue.requests[0].cancellation.isCancelled());
  // Cancelling does not keep a completion from being called, so the view has to drop the late
  // answer itself.
  queue.requests[0].completion(solidImage(10));  // the old answer arrives late
  QApplication::processEvents();
  EXPECT_TRUE(view.image().isNull());
  queue.fireTimers();
  queue.requests[1].completion(solidImage(20));
  QApplication::processEvents();
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(20, 0, 0));
  queue.requests[1].completion(std::nullopt);  // a failed render keeps the image
  QApplication::processEvents();
  EXPECT_FALSE(view.image().isNull());
}

TEST_F(ArtworkBackgroundViewTest, StyleNoneShowsTheCheckerboardAtOnce) {
  view.setProject(project);
  queue.fireTimers();
  queue.requests[0].completion(solidImage(200));
  QApplication::processEvents();
  project.backgroundStyle = BackgroundStyle::none;
  view.setProject(project);
  // No timer fires and no events run between the change and this check, so the old image must go
  // within setProject.
  EXPECT_TRUE(view.image().isNull());
  EXPECT_TRUE(queue.timers.empty());
  view.resize(64, 64);
  QImage shown = view.grab().toImage();
  EXPECT_EQ(shown.pixelColor(2, 2), QColor(235, 235, 235));   // light top-left square
  EXPECT_EQ(shown.pixelColor(18, 2), QColor(199, 199, 199));  // dark neighbour
}

TEST_F(ArtworkBackgroundViewTest, TheShownBackgroundFollowsEveryNewRenderAndSize) {
  view.resize(100, 100);
  view.show();
  view.setProject(project);
  queue.fireTimers();
  queue.requests[0].completion(solidImage(200));
  QApplication::processEvents();
  EXPECT_EQ(view.grab().toImage().pixelColor(99, 99), QColor(200, 0, 0));
  project.backgroundAngle = 10;
  view.setProject(project);
  queue.fireTimers();
  queue.requests[1].completion(solidImage(90));
  QApplication::processEvents();
  EXPECT_EQ(view.grab().toImage().pixelColor(99, 99), QColor(90, 0, 0));
  // Stretched across the new size, not as it was drawn for the old one.
  view.resize(200, 150);
  QApplication::processEvents();
  const QImage shown = view.grab().toImage();
  // Opposite corners are checked, since a picture still drawn for 100 x 100 would not reach pixel
  // (199, 149).
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(90, 0, 0));
  EXPECT_EQ(shown.pixelColor(199, 149), QColor(90, 0, 0));
}

// The top colour shows beneath a translucent rendered background, and an
// opaque one shows as it is.
TEST_F(ArtworkBackgroundViewTest, TheTopColourShowsBeneathATranslucentRenderOnly) {
  project.backgroundTop = {0, 0, 1, 1};
  view.resize(40, 40);
  view.show();
  view.setProject(project);
  queue.fireTimers();
  queue.requests[0].completion(
      RenderedImage::draw(4, 4, RenderedImage::Format::transparent, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
        cairo_paint(cr);
      }));
  QApplication::processEvents();
  const QColor blended = view.grab().toImage().pixelColor(20, 20);
  // Half red over full blue gives 127.5 in both channels; the tolerance of 1 allows for rounding
  // either way.
  EXPECT_NEAR(blended.red(), 128, 1);
  EXPECT_NEAR(blended.blue(), 127, 1);
  // Some background setting has to change, or setProject would ask for no second render.
  project.backgroundAngle = 10;
  view.setProject(project);
  queue.fireTimers();
  queue.requests[1].completion(solidImage(90));
  QApplication::processEvents();
  EXPECT_EQ(view.grab().toImage().pixelColor(20, 20), QColor(90, 0, 0));
}

TEST(TransparencyCheckerboard, SquaresCoverTheCanvas) {
  const TransparencyCheckerboard board{16};
  // Partly covered squares count: 100 / 16 = 6.25 gives 7 columns and 40 / 16 = 2.5 gives 3 rows.
  EXPECT_EQ(board.squareCount({100, 40}), QSize(7, 3));
  EXPECT_EQ(board.squareCount({0, 0}), QSize(0, 0));
  QImage image(100, 40, QImage::Format_RGB32);
  // Red is neither of the two greys, so a pixel the board leaves unpainted fails the checks.
  image.fill(Qt::red);
  QPainter painter(&image);
  board.paint(painter, image.size());
  painter.end();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(235, 235, 235));
  EXPECT_EQ(image.pixelColor(16, 0), QColor(199, 199, 199));
  EXPECT_EQ(image.pixelColor(16, 16), QColor(235, 235, 235));
  EXPECT_EQ(image.pixelColor(99, 39), QColor(235, 235, 235));  // column 6, row 2: overhangs
  // Column 6, row 1: an odd sum is dark, an even one light.
  EXPECT_EQ(image.pixelColor(99, 20), QColor(199, 199, 199));
}

}  // namespace
}  // namespace pictova
