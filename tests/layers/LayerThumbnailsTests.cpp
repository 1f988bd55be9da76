#include <gtest/gtest.h>

#include <QCoreApplication>

#include "layers/LayerThumbnails.h"
#include "layers/SidebarTestHarness.h"

namespace pictova::test {
namespace {

// Thumbnails whose renders are recorded and answered by the test.
struct ThumbnailHarness {
  ManualTimers timers;
  std::vector<std::pair<IconLayer, LayerThumbnails::Completion>> renders;
  LayerThumbnails thumbnails{[this](IconLayer layer, std::int64_t size, CancellationToken,
                                    LayerThumbnails::Completion done) {
                               EXPECT_EQ(size, 64);
                               renders.emplace_back(std::move(layer), std::move(done));
                             },
                             timers.factory()};

  // Answers the newest render with a bitmap of the given size, or nothing.
  void answer(std::optional<int> size) {
    auto done = std::move(renders.back().second);
    if (size)
      done(LayerPreviewBitmap{
          *RenderedImage::draw(*size, *size, RenderedImage::Format::transparent, [](cairo_t*) {}),
          0});
    else
      done(std::nullopt);
    QCoreApplication::processEvents();
  }
};

TEST(LayerThumbnails, ABurstOfEditsCostsOneRenderOfTheLastState) {
  ThumbnailHarness harness;
  IconLayer layer;
  for (int width = 100; width < 105; ++width) {
    layer.transform.width = width;
    harness.thumbnails.update({layer});
  }
  EXPECT_TRUE(harness.renders.empty()) << "nothing renders before the delay";
  harness.timers.fireAll();
  ASSERT_EQ(harness.renders.size(), 1u);
  EXPECT_EQ(harness.renders[0].first.transform.width, 104);
}

// The rows list the top of the stack first, and a large project opens with
// most of them out of sight: the top layers' thumbnails are asked for first.
TEST(LayerThumbnails, TheTopLayersThumbnailsAreAskedForFirst) {
  ThumbnailHarness harness;
  SharedList<IconLayer> layers;
  for (const double width : {100.0, 200.0, 300.0}) {
    IconLayer layer;
    layer.transform.width = width;
    layers.push_back(layer);
  }
  harness.thumbnails.update(layers);
  harness.timers.fireAll();
  std::vector<double> asked;
  for (const auto& [layer, done] : harness.renders) asked.push_back(layer.transform.width);
  EXPECT_EQ(asked, (std::vector<double>{300, 200, 100}));
}

TEST(LayerThumbnails, PlacingOrLabellingALayerStartsNoRender) {
  ThumbnailHarness harness;
  IconLayer layer;
  harness.thumbnails.update({layer});
  harness.timers.fireAll();
  const int starts = harness.timers.starts();

  layer.name = "Moved";
  layer.transform.x = 10;
  layer.transform.y = 20;
  layer.transform.rotation = 45;
  layer.opacity = 0.5;
  layer.blendMode = LayerBlendMode::multiply;
  layer.exportRole = LayerExportRole::apple;
  layer.isVisible = false;
  layer.isLocked = true;
  harness.thumbnails.update({layer});
  EXPECT_EQ(harness.timers.starts(), starts);
  EXPECT_EQ(neutralLayer(layer), harness.renders[0].first);
}

TEST(LayerThumbnails, PictureIsKeptUntilANewOneArrives) {
  ThumbnailHarness harness;
  IconLayer layer;
  harness.thumbnails.update({layer});
  EXPECT_TRUE(harness.thumbnails.thumbnail(layer.id).isNull()) << "the kind symbol shows first";
  harness.timers.fireAll();
  harness.answer(64);
  EXPECT_EQ(harness.thumbnails.thumbnail(layer.id).width(), 64);

  // A changed layer keeps the old picture; a render that fails keeps it too.
  layer.fill = RGBAColor{1, 0, 0, 1};
  harness.thumbnails.update({layer});
  EXPECT_EQ(harness.thumbnails.thumbnail(layer.id).width(), 64);
  harness.timers.fireAll();
  harness.answer(std::nullopt);
  EXPECT_EQ(harness.thumbnails.thumbnail(layer.id).width(), 64);
}

TEST(LayerThumbnails, AnAnswerForAnEarlierStateIsDropped) {
  ThumbnailHarness harness;
  IconLayer layer;
  harness.thumbnails.update({layer});
  harness.timers.fireAll();
  layer.transform.width = 300;  // changes while the first render is out
  harness.thumbnails.update({layer});
  auto stale = std::move(harness.renders[0].second);
  stale(LayerPreviewBitmap{
      *RenderedImage::draw(48, 48, RenderedImage::Format::transparent, [](cairo_t*) {}), 0});
  QCoreApplication::processEvents();
  EXPECT_TRUE(harness.thumbnails.thumbnail(layer.id).isNull());
}

// The list an edit leaves shares its untouched layers with the one before:
// only the edited layer renders again, and only the removed one is dropped.
TEST(LayerThumbnails, AnEditOfOneLayerAmongManyRendersThatOneAndARemovalDropsItsPicture) {
  ThumbnailHarness harness;
  SharedList<IconLayer> layers;
  for (int i = 0; i < 5; ++i) layers.push_back(IconLayer{});
  harness.thumbnails.update(layers);
  harness.timers.fireAll();
  ASSERT_EQ(harness.renders.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    auto done = std::move(harness.renders[i].second);
    done(LayerPreviewBitmap{
        *RenderedImage::draw(64, 64, RenderedImage::Format::transparent, [](cairo_t*) {}), 0});
  }
  QCoreApplication::processEvents();

  harness.thumbnails.update(SharedList<IconLayer>(layers));  // the same list again
  SharedList<IconLayer> edited = layers;
  edited[3].fill = RGBAColor{0, 1, 0, 1};
  harness.thumbnails.update(edited);
  harness.timers.fireAll();
  ASSERT_EQ(harness.renders.size(), 6u);
  EXPECT_EQ(harness.renders.back().first.id, layers[3].id);

  SharedList<IconLayer> removed = edited;
  removed.erase(removed.begin() + 1);
  harness.thumbnails.update(removed);
  harness.timers.fireAll();
  EXPECT_EQ(harness.renders.size(), 6u);
  EXPECT_TRUE(harness.thumbnails.thumbnail(layers[1].id).isNull());
  for (const IconLayer& layer : removed)
    EXPECT_FALSE(harness.thumbnails.thumbnail(layer.id).isNull()) << layer.id.text();
}

}  // namespace
}  // namespace pictova::test
