/*
 * Checks that sizes drawn together come out the same as sizes drawn alone. A PreviewRenderPlan
 * groups its sizes into canvases, each drawn once and used for one or more sizes, and the render
 * queue answers with a map from size to image. The tests look at the grouping itself, then at the
 * pixels against a separate render of each size, and last at a request cancelled before it starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>

#include "EditorTestSupport.h"
#include "editor/PreviewRenderPlan.h"
#include "render/IconPreviewRenderQueue.h"
#include "render/PixelDifference.h"

namespace pictova {
namespace {

using Canvas = PreviewImagesRequest::Canvas;
using P = PreviewPlatform;

// A star with a shadow: drawn supersampled below 1024 px.
IconProject shadowedProject() {
  IconProject project = testing::projectWithLayers({"Star"});
  project.layers[0].shape = ShapeKind::star;
  project.layers[0].shadowOpacity = 0.6;
  project.layers[0].shadowRadius = 20;
  project.backgroundTop = {0.9, 0.3, 0.2, 1};
  return project;
}

// A plan for the standard appearance with the pixels its tiles show filled in by hand. A size
// missing from the map is drawn at its own pixel size, and an entry above the size does not
// enlarge it: {16, 32} still draws 16 px.
PreviewRenderPlan plan(const IconProject& project, EditorPreviewTarget target,
                       std::map<std::int64_t, std::int64_t> drawn = {}) {
  PreviewRenderPlan plan = PreviewRenderPlan::make(project, target, IconAppearance::standard);
  plan.drawnPixels = std::move(drawn);
  return plan;
}

TEST(PreviewImagesDrawing, SizesShowingTheSameCanvasShareOneDrawing) {
  // The variant differs from the base only at 60 px, where the star sits at 300. Its 60 px canvas
  // has the same 256 pixels as the 40 px one but other content, so the two must not be merged.
  IconProject variant = shadowedProject();
  IconProject moved = variant;
  moved.layers[0].transform.x = 300;
  variant.storeVariant(moved, P::iOS, IconAppearance::standard, 60);
  const IconProject plain = testing::projectWithLayers({"Plain"});
  const auto base = EditorPreviewTarget::baseDesign();

  struct Case {
    const char* name;
    PreviewRenderPlan plan;
    std::vector<Canvas> canvases;
  };
  // In each expected canvas the second number is the canvas's own pixels and the list holds the
  // sizes taken from it. With the shadow, 180 and 120 px use four times their size, 720 and 480.
  // Without effects a canvas is as large as the image. The comparison also fixes the order, larger
  // canvases first.
  const Case cases[] = {
      // 40 and 60 px are both drawn on 256 px canvases and scaled down.
      {"supersampled",
       plan(shadowedProject(), base),
       {{180, 720, {180}}, {120, 480, {120}}, {40, 256, {40, 60}}}},
      {"a 60 px variant draws its own",
       plan(variant, EditorPreviewTarget::of(P::iOS)),
       {{180, 720, {180}}, {120, 480, {120}}, {40, 256, {40}}, {60, 256, {60}}}},
      {"drawn at their own sizes",
       plan(plain, base),
       {{180, 180, {180}}, {120, 120, {120}}, {60, 60, {60}}, {40, 40, {40}}}},
      // 512 px shows at 192 points: drawn at the tile's pixels, never larger.
      {"at the shown size",
       plan(plain, EditorPreviewTarget::of(P::macOS), {{512, 192}, {16, 32}}),
       {{512, 192, {512}}, {128, 128, {128}}, {32, 32, {32}}, {16, 16, {16}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.plan.canvases(), c.canvases);
  }
}

std::map<std::int64_t, RenderedImage> renderAndWait(IconPreviewRenderQueue& queue,
                                                    const PreviewRenderPlan& plan) {
  std::promise<std::map<std::int64_t, RenderedImage>> answer;
  queue.previewImages(plan, {}, [&](auto images) { answer.set_value(std::move(images)); });
  auto future = answer.get_future();
  // A missing answer becomes an empty map after 30 seconds, which the caller's check on the number
  // of images then reports.
  if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return {};
  return future.get();
}

TEST(PreviewImagesDrawing, EverySizeGetsThePixelsOfItsOwnRender) {
  IconProject project = shadowedProject();
  // Gives the platforms a layer to leave out: the base design draws it, while macOS and iOS do
  // not. A shared canvas that ignored the layer set would differ from the separate render.
  project.layers.push_back(testing::namedLayer("Android only"));
  project.layers.back().exportRole = LayerExportRole::androidForeground;
  const PreviewRenderPlan plans[] = {
      plan(project, EditorPreviewTarget::baseDesign()),
      plan(project, EditorPreviewTarget::of(P::macOS), {{512, 192}}),
      PreviewRenderPlan::make(project, EditorPreviewTarget::of(P::iOS), IconAppearance::monochrome),
  };
  // The pixels must not depend on whether canvases are drawn one after another or side by side.
  // The three plans go through the same queue, so the later ones also meet whatever it kept from
  // the earlier ones.
  for (const int workers : {1, 2}) {
    IconPreviewRenderQueue queue(workers);
    for (const auto& plan : plans) {
      const auto images = renderAndWait(queue, plan);
      ASSERT_EQ(images.size(), plan.designs.size()) << workers;
      for (const auto& [size, design] : plan.designs) {
        SCOPED_TRACE(size);
        const auto own =
            IconRenderer::renderImage(design, int(plan.drawnSize(size)), plan.drawOptions(size));
        ASSERT_TRUE(own);
        EXPECT_EQ(firstDifference(images.at(size), *own), "");
      }
    }
  }
}

// Once cancelled no further canvas starts; the sizes finished so far answer.
TEST(PreviewImagesDrawing, ACancelledRequestStartsNoFurtherCanvas) {
  const PreviewRenderPlan request = plan(shadowedProject(), EditorPreviewTarget::baseDesign());
  CancellationToken cancellation;
  cancellation.cancel();
  // The token is cancelled before draw begins, so no size has been finished and the map is empty
  // for either number of workers.
  for (const int workers : {1, 2}) EXPECT_TRUE(request.draw(cancellation, workers).empty());
}

}  // namespace
}  // namespace pictova
