#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "canvas/FakeImageRenderer.h"
#include "canvas/MaskedArtworkCompositeView.h"

namespace pictova {
namespace {

TEST(MaskedArtworkCompositeView, PixelSizeTable) {
  struct Case {
    QSizeF canvas;
    std::int64_t pixels;
  } cases[] = {{{200, 200}, 512},     {{600, 600}, 1200}, {{1100, 1100}, 2048},
               {{255.6, 255.6}, 512}, {{400, 300}, 800},  {{0, 0}, 512}};
  for (const Case& c : cases)
    EXPECT_EQ(MaskedArtworkCompositeView::pixelSize(c.canvas), c.pixels) << c.canvas.width();
}

TEST(MaskedArtworkCompositeView, RendersTheLatestProjectAtTheArtboardsResolution) {
  FakeImageRenderer fake;
  MaskedArtworkCompositeView view(fake.renderer(), fake.scheduler());
  view.resize(600, 600);
  view.show();
  IconProject project;
  project.addLayer(LayerKind::shape);
  view.setProject(project);
  project.layers[0].transform.x = 300;  // every project change counts
  view.setProject(project);
  ASSERT_EQ(fake.timers.size(), 2u);
  EXPECT_EQ(fake.timers[0].first, std::chrono::milliseconds(40));
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 1u);
  EXPECT_EQ(fake.requests[0].pixelSize, 1200);
  EXPECT_EQ(fake.requests[0].project.layers[0].transform.x, 300);
  fake.requests[0].completion(solidImage(90));
  QApplication::processEvents();
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(90, 0, 0));

  view.resize(1100, 1100);  // zooming in sharpens
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 2u);
  EXPECT_EQ(fake.requests[1].pixelSize, 2048);
  fake.requests[1].completion(std::nullopt);  // a failed render shows nothing
  QApplication::processEvents();
  EXPECT_TRUE(view.image().isNull());
}

TEST(MaskedArtworkCompositeView, DrawsTheLayersWithoutTheBackgroundOffTheUIThread) {
  MaskedArtworkCompositeView view;
  view.resize(256, 256);
  IconProject project;  // a white 520-unit square in the middle, dark background
  project.layers.push_back(IconLayer{});
  project.layers[0].kind = LayerKind::shape;
  view.setProject(project);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view.image().isNull(); }, 10000));
  const QImage& image = view.image();
  EXPECT_EQ(image.width(), 512);
  EXPECT_EQ(image.pixelColor(256, 256), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);  // no background
}

}  // namespace
}  // namespace pictova
