#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "render/EffectImageCaches.h"
#include "render/IconPreviewRenderQueue.h"
#include "render/PixelBufferPool.h"
#include "render/RenderProbe.h"

namespace pictova::test {
namespace {

PreviewImagesRequest request(
    std::map<std::int64_t, IconProject> designs,
    std::map<std::int64_t, std::optional<IconRenderer::LayerIDSet>> layerIDs = {},
    bool silhouette = false) {
  PreviewImagesRequest request;
  request.designs = std::move(designs);
  request.layerIDs = std::move(layerIDs);
  request.silhouette = silhouette;
  return request;
}

// Waits for the queue's answer to one request.
template <typename Result, typename Request>
Result answer(Request request) {
  std::promise<Result> promise;
  auto future = promise.get_future();
  request([&promise](Result result) { promise.set_value(std::move(result)); });
  return future.get();
}

// Holds the worker inside a request until released, so later requests wait.
struct BlockedQueue {
  std::promise<void> release;
  // `blocked` runs on the worker once it is held, before anything asked
  // after this.
  explicit BlockedQueue(IconPreviewRenderQueue& queue, std::function<void()> blocked = {}) {
    auto released = release.get_future().share();
    queue.backgroundImage(blankProject(), 1, {}, [released, blocked](auto) {
      if (blocked) blocked();
      released.wait();
    });
  }
};

TEST(IconPreviewRenderQueue, LayerPreviewsComeFromTheCacheWhileTheLayerIsUnchanged) {
  IconPreviewRenderQueue queue;
  IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 200, 100, red);
  using Result = std::optional<LayerPreviewBitmap>;
  auto ask = [&](const IconLayer& l, std::int64_t size) {
    return answer<Result>([&](auto done) { queue.layerPreview(l, size, {}, done); });
  };
  const auto first = ask(layer, 64);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->image.width(), 64);
  EXPECT_EQ(first->image.height(), 32);
  EXPECT_EQ(ask(layer, 64)->image.data(), first->image.data());   // the same pixels
  EXPECT_NE(ask(layer, 128)->image.data(), first->image.data());  // another size, another entry

  IconLayer changed = layer;
  changed.fill = blue;
  const auto recoloured = ask(changed, 64);
  EXPECT_NE(recoloured->image.data(), first->image.data());
  EXPECT_TRUE(colorNear(pixelColor(recoloured->image, 32, 16), blue));
}

TEST(IconPreviewRenderQueue, CancelledRequestsAnswerNothing) {
  IconPreviewRenderQueue queue;
  CancellationToken cancelled;
  cancelled.cancel();
  const IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 200, 200, red);
  EXPECT_FALSE((answer<std::optional<LayerPreviewBitmap>>(
      [&](auto done) { queue.layerPreview(layer, 64, cancelled, done); })));
  EXPECT_FALSE((answer<std::optional<RenderedImage>>(
      [&](auto done) { queue.backgroundImage(solidProject(red), 64, cancelled, done); })));

  // Cancelled while waiting behind another request: nothing is rendered.
  CancellationToken later;
  std::map<std::int64_t, RenderedImage> images;
  {
    BlockedQueue blocked(queue);
    std::promise<std::map<std::int64_t, RenderedImage>> promise;
    queue.previewImages(request({{16, solidProject(red)}, {32, solidProject(red)}}), later,
                        [&](auto result) { promise.set_value(std::move(result)); });
    later.cancel();
    blocked.release.set_value();
    images = promise.get_future().get();
  }
  EXPECT_TRUE(images.empty());
}

TEST(IconPreviewRenderQueue, ServesTheCanvasBeforeTheStripAndTheStripBeforeThumbnails) {
  // The canvas's sharp composite after a draft comes between the strip and
  // thumbnails; then the drawings that ready the canvas and the strip for an
  // edit, which show nothing, ahead of the thumbnails.
  IconPreviewRenderQueue queue;
  using Priority = IconPreviewRenderQueue::Priority;
  const IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 200, 200, red);
  std::vector<std::string> served;  // written by the worker alone
  std::promise<void> allServed;
  auto note = [&](std::string name) {
    return [&, name](auto) {
      served.push_back(name);
      if (served.size() == 9) allServed.set_value();
    };
  };
  PreviewImagesRequest readying = request({{16, solidProject(red)}});
  readying.readying = true;
  {
    BlockedQueue blocked(queue);
    queue.layerPreview(layer, 16, {}, note("thumbnail 1"), Priority::thumbnail);
    queue.previewImages(readying, {}, note("strip readying"));
    queue.layersImage(solidProject(red), 32, {}, {}, {}, note("canvas readying"),
                      Priority::readying);
    queue.layersImage(solidProject(red), 32, {}, {}, {}, note("sharp"), Priority::canvasAfterDraft);
    queue.previewImages(request({{16, solidProject(red)}}), {}, note("strip 1"));
    queue.layerPreview(layer, 16, {}, note("layer"));
    queue.layerPreview(layer, 16, {}, note("thumbnail 2"), Priority::thumbnail);
    queue.previewImages(request({{16, solidProject(red)}}), {}, note("strip 2"));
    queue.layersImage(solidProject(red), 16, {}, {}, {}, note("composite"));
    blocked.release.set_value();
  }
  allServed.get_future().wait();
  EXPECT_EQ(served, (std::vector<std::string>{"layer", "composite", "strip 1", "strip 2", "sharp",
                                              "strip readying", "canvas readying", "thumbnail 1",
                                              "thumbnail 2"}));
}

// A drawing that readies the canvas or the strip for an edit, and shows
// nothing, stops (its request is cancelled) once a view asks for a picture
// while it is served; another readying and thumbnails wait for it.
TEST(IconPreviewRenderQueue, ReadyingGivesWayToTheViewsThatWaitForAPicture) {
  using Priority = IconPreviewRenderQueue::Priority;
  IconPreviewRenderQueue queue;
  const IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 200, 200, red);
  PreviewImagesRequest stripReadying = request({{16, solidProject(red)}});
  stripReadying.readying = true;
  // Whether the readying request is cancelled by `ask` while served: each
  // holds the worker in its completion until `ask` has asked.
  auto cancelledBy = [&](bool strip, const std::function<void()>& ask) {
    CancellationToken readying;
    // Shared with the worker, which may still hold them once this returns.
    auto served = std::make_shared<std::promise<void>>();
    auto asked = std::make_shared<std::promise<void>>();
    auto hold = [served, asked = asked->get_future().share()](auto) {
      served->set_value();
      asked.wait();
    };
    if (strip)
      queue.previewImages(stripReadying, readying, hold);
    else
      queue.layersImage(solidProject(red), 16, {}, std::nullopt, readying, hold,
                        Priority::readying);
    served->get_future().wait();
    ask();
    const bool cancelled = readying.isCancelled();
    asked->set_value();
    return cancelled;
  };
  struct Case {
    const char* asked;
    std::function<void()> ask;
    bool stops;
  };
  const Case cases[] = {
      {"a layer preview", [&] { queue.layerPreview(layer, 16, {}, [](auto) {}); }, true},
      {"a composite",
       [&] { queue.layersImage(solidProject(red), 16, {}, std::nullopt, {}, [](auto) {}); }, true},
      {"the strip",
       [&] {
         queue.previewImages(request({{16, solidProject(red)}}), {}, [](auto) {});
       },
       true},
      {"a thumbnail",
       [&] {
         queue.layerPreview(
             layer, 16, {}, [](auto) {}, Priority::thumbnail);
       },
       false},
      {"another readying", [&] { queue.previewImages(stripReadying, {}, [](auto) {}); }, false},
  };
  for (const bool strip : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(strip ? "strip readying, " : "canvas readying, ") + c.asked);
      EXPECT_EQ(cancelledBy(strip, c.ask), c.stops);
    }
}

// One edit's drawings take the pages the last one left while requests keep
// coming, and a reserve past them is put in place; once the queue has been
// idle a while, they go back.
TEST(IconPreviewRenderQueue, KeepsTheDrawingsPagesWhileBusyAndGivesThemBackWhenIdle) {
  IconPreviewRenderQueue queue(1, std::chrono::seconds(3));
  IconProject project = blankProject();
  project.layers = {shapeLayer(ShapeKind::circle, 512, 512, 600, 600, red)};
  const auto image = answer<std::optional<RenderedImage>>(
      [&](auto done) { queue.layersImage(project, 1024, {}, {}, {}, std::move(done)); });
  ASSERT_TRUE(image);
  // The layer's group was drawn and let go: its pages wait for the next.
  EXPECT_GT(PixelBufferPool::idleBytes(), 0u);
  // Past them, a reserve of four of the largest bitmap: the 1,024-pixel
  // drawing's.
  const std::size_t reserve = 4u * 1024u * 1024u * 4u;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (PixelBufferPool::idleBytes() < reserve && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(PixelBufferPool::idleBytes(), reserve);
  while (PixelBufferPool::idleBytes() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(PixelBufferPool::idleBytes(), 0u);
}

// What is kept for a window's next edits goes when asked, served as the
// canvas's requests are: its pixels become free ranges for the next
// drawings, and the effect images are dropped.
TEST(IconPreviewRenderQueue, LetsGoOfTheDrawingsKeptForTheNextEditsWhenAsked) {
  using Priority = IconPreviewRenderQueue::Priority;
  IconPreviewRenderQueue queue(1, std::chrono::minutes(1));
  IconProject project = blankProject();
  for (const IconLayer& layer : {shapeLayer(ShapeKind::circle, 512, 512, 600, 600, red),
                                 shapeLayer(ShapeKind::star, 512, 512, 300, 300, blue),
                                 shapeLayer(ShapeKind::circle, 400, 400, 200, 200, red)})
    project.layers.push_back(layer);
  project.layers[2].maskLayerID = project.layers[0].id;
  const Uuid editing = project.layers[1].id;
  const auto composite = answer<std::optional<RenderedImage>>(
      [&](auto done) { queue.layersImage(project, 1024, {}, editing, {}, std::move(done)); });
  ASSERT_TRUE(composite);
  ASSERT_GT(EffectImageCaches::masks().cost(), 0u);

  // After the canvas's request waiting, before the thumbnail's; the idle
  // pages read before both, once the worker puts no more in place.
  const IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 200, 200, red);
  std::size_t idleBefore = 0, idleAtCanvas = 0, idleAtThumbnail = 0;
  {
    BlockedQueue blocked(queue, [&] { idleBefore = PixelBufferPool::idleBytes(); });
    queue.layerPreview(
        layer, 16, {}, [&](auto) { idleAtThumbnail = PixelBufferPool::idleBytes(); },
        Priority::thumbnail);
    queue.layerPreview(layer, 16, {}, [&](auto) { idleAtCanvas = PixelBufferPool::idleBytes(); });
    queue.forgetKeptDrawings();
    blocked.release.set_value();
  }
  EXPECT_TRUE((answer<std::optional<LayerPreviewBitmap>>(
      [&](auto done) { queue.layerPreview(layer, 16, {}, done, Priority::thumbnail); })));
  EXPECT_EQ(idleAtCanvas, idleBefore);
  // At least the picture beneath the layer being edited: 1024 x 1024 pixels.
  EXPECT_GE(idleAtThumbnail, idleBefore + 1024u * 1024u * 4u);
  EXPECT_EQ(EffectImageCaches::masks().cost(), 0u);
}

TEST(IconPreviewRenderQueue, BackgroundImages) {
  IconPreviewRenderQueue queue;
  auto background = [&](const IconProject& project, std::int64_t size) {
    return answer<std::optional<RenderedImage>>(
        [&](auto done) { queue.backgroundImage(project, size, {}, done); });
  };
  EXPECT_FALSE(background(solidProject(red), 0));
  EXPECT_FALSE(background(solidProject(red), -5));

  IconProject project = solidProject(red);
  project.layers.push_back(shapeLayer(ShapeKind::circle, 512, 512, 1024, 1024, blue));
  const auto image = background(project, 48);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), 48);
  EXPECT_TRUE(colorNear(probe(*image, 512, 512), red));  // the layers stay out

  project.backgroundStyle = BackgroundStyle::technicalMatrix;
  EXPECT_EQ(background(project, 768)->width(), 768);
}

TEST(IconPreviewRenderQueue, PreviewImagesPerSizeWithTheirOwnLayerSets) {
  IconPreviewRenderQueue queue;
  IconProject design = solidProject(red);
  IconLayer disc = shapeLayer(ShapeKind::circle, 512, 512, 400, 400, blue);
  design.layers.push_back(disc);
  const auto images = answer<std::map<std::int64_t, RenderedImage>>([&](auto done) {
    queue.previewImages(request({{16, design}, {32, design}, {0, design}},
                                {{32, IconRenderer::LayerIDSet{disc.id}}}),
                        {}, done);
  });
  ASSERT_EQ(images.size(), 2u);  // no image for size 0
  EXPECT_EQ(images.at(16).width(), 16);
  EXPECT_TRUE(colorNear(probe(images.at(16), 512, 512), red));  // no set: background only
  EXPECT_TRUE(colorNear(probe(images.at(32), 512, 512), blue));

  const auto silhouettes = answer<std::map<std::int64_t, RenderedImage>>([&](auto done) {
    queue.previewImages(request({{32, design}}, {{32, IconRenderer::LayerIDSet{disc.id}}}, true),
                        {}, done);
  });
  EXPECT_TRUE(colorNear(probe(silhouettes.at(32), 512, 512), white));
}

// The queue's small previews are supersampled like every other render.
TEST(IconPreviewRenderQueue, SmallPreviewsAreSupersampled) {
  IconPreviewRenderQueue queue;
  const IconProject design = innerShadowedProject();
  const Uuid disc = design.layers[0].id;
  const auto images = answer<std::map<std::int64_t, RenderedImage>>([&](auto done) {
    queue.previewImages(request({{32, design}}, {{32, IconRenderer::LayerIDSet{disc}}}), {}, done);
  });
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(largestDifference(images.at(32), render(design, 32)), 0);
  EXPECT_GT(largestDifference(images.at(32), drawnDirectly(design, 32)), 40);
}

}  // namespace
}  // namespace pictova::test
