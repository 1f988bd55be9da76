#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "fixtures/EveryKindProject.h"
#include "fixtures/FixtureLayers.h"
#include "render/IconRenderer.h"
#include "render/LayerGroupsAhead.h"
#include "render/PixelDifference.h"
#include "render/RenderedImage.h"

namespace pictova {
namespace {

// Every kind of layer and effect four times over, each copy moved a little
// and masked by its own mask layer: glass among layers drawn ahead of it.
IconProject manyLayers() {
  IconProject project = testing::everyKindProject();
  const SharedList<IconLayer> original = project.layers;
  for (int copy = 1; copy < 4; ++copy) {
    std::map<Uuid, Uuid> ids;
    for (const IconLayer& layer : original) ids[layer.id] = Uuid::generate();
    for (IconLayer layer : original) {
      layer.id = ids[layer.id];
      if (layer.maskLayerID) layer.maskLayerID = ids[*layer.maskLayerID];
      layer.transform.x += 25 * copy;
      layer.transform.rotation += 7 * copy;
      if (copy == 2) layer.blendMode = LayerBlendMode::multiply;
      if (copy == 3) layer.blurRadius = 5;
      project.layers.push_back(layer);
    }
  }
  return project;
}

TEST(LayerGroupsAhead, GroupsDrawnAheadOnOtherThreadsGiveTheBytesOfOneThread) {
  struct Case {
    const char* name;
    int size;
    bool background, effects, silhouette;
  };
  const Case cases[] = {
      {"icon, supersampled", 256, true, true, false},
      {"layers alone, full size", 1100, false, true, false},
      {"no effects", 300, true, false, false},
      {"silhouette", 200, false, true, true},
  };
  const IconProject project = manyLayers();
  for (const Case& c : cases) {
    IconRenderer::DrawOptions options;
    options.drawBackground = c.background;
    options.includeEffects = c.effects;
    options.silhouette = c.silhouette;
    const auto oneThread = IconRenderer::renderImage(project, c.size, options);
    ASSERT_TRUE(oneThread) << c.name;
    for (const int threads : {1, 5}) {
      options.aheadThreads = threads;
      const auto ahead = IconRenderer::renderImage(project, c.size, options);
      ASSERT_TRUE(ahead) << c.name;
      EXPECT_EQ(firstDifference(*ahead, *oneThread), "") << c.name << ", " << threads;
    }
  }
}

// A clip set on the target before the context was made is not among the
// steps the context keeps: the threads could not set it again, so the layers
// are drawn on the render's own thread.
TEST(LayerGroupsAhead, AClipTheContextDidNotSetKeepsTheDrawingOnOneThread) {
  const IconProject project = manyLayers();
  auto drawClipped = [&](int threads) {
    return RenderedImage::draw(400, 400, RenderedImage::Format::transparent, [&](cairo_t* cr) {
      cairo_rectangle(cr, 50, 60, 230, 170);
      cairo_clip(cr);
      DrawingContext context(cr, 400);
      IconRenderer::DrawOptions options;
      options.aheadThreads = threads;
      IconRenderer::drawProject(context, project, options);
    });
  };
  const auto oneThread = drawClipped(0), ahead = drawClipped(4);
  ASSERT_TRUE(oneThread && ahead);
  EXPECT_EQ(firstDifference(*ahead, *oneThread), "");
}

// Whether `done` comes to hold within five seconds.
template <typename Done>
bool comesToHold(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A redraw within a region needs the groups of a few layers far apart in
// the stack. The threads draw each of them ahead of the render, however
// many steps between need none, as the render goes past those; a group
// drawn for a step the render goes past without it is let go at once; and
// no more groups than the window wait at any time.
TEST(LayerGroupsAhead, ThreadsDrawTheFewGroupsARedrawNeedsAheadOfTheRender) {
  constexpr std::size_t count = 100, window = 4;  // two threads
  const std::set<std::size_t> needed{0, 40, 80};
  constexpr std::size_t passedAfterDrawing = 20;  // the render needs none there after all
  IconProject project;
  project.layers = {
      testing::fixtureLayer(LayerKind::shape, {32, 32, 40, 40, 0}, {0.9, 0.2, 0.2, 1})};
  const IconLayer& layer = project.layers[0];
  std::array<std::atomic<bool>, count> begun{}, freed{};
  static cairo_user_data_key_t freedKey;
  RenderedImage::draw(64, 64, RenderedImage::Format::transparent, [&](cairo_t* cr) {
    DrawingContext render(cr, 64);
    std::vector<LayerGroupsAhead::Draw> draws;
    for (std::size_t i = 0; i < count; ++i)
      draws.emplace_back([&, i](DrawingContext& c) -> std::optional<IconRenderer::StepGroup> {
        begun[i] = true;
        if (!needed.contains(i) && i != passedAfterDrawing) return std::nullopt;
        IconRenderer::StepGroup group = IconRenderer::drawStepApart(c, project, layer, true, {});
        cairo_pattern_set_user_data(group.group.pattern(), &freedKey, &freed[i], [](void* flag) {
          *static_cast<std::atomic<bool>*>(flag) = true;
        });
        return group;
      });
    LayerGroupsAhead ahead(render, std::move(draws), 2);

    // A step not yet begun is left to the render, which would only wait.
    ASSERT_TRUE(comesToHold([&] { return begun[0].load(); }));
    ASSERT_TRUE(ahead.take(0));
    // Ahead of the render, which has not gone past a step since.
    for (const std::size_t i : {passedAfterDrawing, std::size_t(40), std::size_t(80)})
      EXPECT_TRUE(comesToHold([&] { return begun[i].load(); })) << i;
    for (std::size_t i = 1; i < 40; ++i) ahead.pass(i);
    EXPECT_TRUE(comesToHold([&] { return freed[passedAfterDrawing].load(); }));
    EXPECT_TRUE(ahead.take(40));
    for (std::size_t i = 41; i < 80; ++i) ahead.pass(i);
    EXPECT_TRUE(ahead.take(80));
  });

  // Nothing taken: the threads stop once the window's groups are drawn.
  RenderedImage::draw(64, 64, RenderedImage::Format::transparent, [&](cairo_t* cr) {
    DrawingContext render(cr, 64);
    std::atomic<std::size_t> drawn = 0;
    std::vector<LayerGroupsAhead::Draw> draws(
        count, [&](DrawingContext& c) -> std::optional<IconRenderer::StepGroup> {
          ++drawn;
          return IconRenderer::drawStepApart(c, project, layer, true, {});
        });
    LayerGroupsAhead ahead(render, std::move(draws), 2);
    ASSERT_TRUE(comesToHold([&] { return drawn.load() == window; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(drawn.load(), window);
  });
}

}  // namespace
}  // namespace pictova
