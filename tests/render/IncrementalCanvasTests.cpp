#include <gtest/gtest.h>

#include <vector>

#include "fixtures/EveryKindProject.h"
#include "render/DrawingContext.h"
#include "render/IncrementalCanvas.h"
#include "render/KeptGlassGroups.h"

namespace pictova {
namespace {

// A canvas drawn through a painter that notes which layers each call drew.
struct NotingPainter {
  static constexpr int side = 64;
  const IconProject& project;
  std::vector<IconRenderer::DrawOptions> calls;

  IncrementalCanvas::Painter painter() {
    return {[this](const IconRenderer::DrawOptions& options) {
              calls.push_back(options);
              return IconRenderer::drawCanvas(side, RenderedImage::Format::transparent, project,
                                              options);
            },
            [this](cairo_t* cr, const IconRenderer::DrawOptions& options) {
              calls.push_back(options);
              DrawingContext context(cr, side);
              IconRenderer::drawProject(context, project, options);
            }};
  }
};

// Threads drawing ahead and kept glass groups only speed a drawing up: a
// drawing with other ones keeps the picture beneath an edit of the top layer
// and draws that layer alone.
TEST(IncrementalCanvas, HelpersThatLeaveThePixelsAloneKeepThePictureBeneathAnEdit) {
  IconProject project = testing::everyKindProject();
  ASSERT_GE(project.layers.size(), 2u);
  KeptGlassGroups kept(std::size_t(8) << 20);
  IncrementalCanvas canvas;
  NotingPainter noting{project, {}};

  IconRenderer::DrawOptions options;
  options.aheadThreads = 3;
  ASSERT_TRUE(canvas.draw(project, options, true, noting.painter()));
  project.layers.back().transform.x += 5;
  ASSERT_TRUE(canvas.draw(project, options, true, noting.painter()));

  project.layers.back().transform.x += 5;
  options.aheadThreads = 0;
  options.keptGlass = &kept;
  noting.calls.clear();
  ASSERT_TRUE(canvas.draw(project, options, true, noting.painter()));
  ASSERT_EQ(noting.calls.size(), 1u);
  ASSERT_TRUE(noting.calls[0].layerIDs);
  EXPECT_EQ(*noting.calls[0].layerIDs, IconRenderer::LayerIDSet{project.layers.back().id});
}

}  // namespace
}  // namespace pictova
