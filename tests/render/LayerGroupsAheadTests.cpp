#include <gtest/gtest.h>

#include <map>

#include "fixtures/EveryKindProject.h"
#include "render/IconRenderer.h"
#include "render/PixelDifference.h"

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

}  // namespace
}  // namespace pictova
