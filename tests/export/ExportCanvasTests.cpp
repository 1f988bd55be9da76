/*
 * Checks that drawing a canvas once and sharing it between export images changes nothing in the
 * result. The first test encodes each planned image on its own with drawnAlone, then compares
 * those bytes with what ExportRenderPool returns for the same index, at two thread limits. The
 * second test looks at the rule behind the sharing: which pairs of requests count as the same
 * canvas, and at what pixel size a canvas is drawn.
 */
#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>

#include <thread>

#include "export/ExportCanvas.h"
#include "export/ExportRenderPool.h"
#include "export/IconExporter.h"
#include "export/ImagePlacement.h"
#include "fixtures/EveryKindProject.h"
#include "fixtures/FullExportProject.h"
#include "render/IconRenderer.h"

namespace pictova {
namespace {

// Each image drawn on its own, as every client of the renderer draws one:
// through the shared render-to-image helper when supersampled, otherwise
// straight at its size; then placed and encoded.
std::vector<std::uint8_t> drawnAlone(const RenderRequest& request) {
  const auto& flags = request.flags;
  const IconRenderer::DrawOptions options{.drawBackground = flags.drawBackground,
                                          .opaqueBackground = flags.opaque,
                                          .layerIDs = request.layerIDs,
                                          .includeEffects = flags.includeEffects,
                                          .silhouette = flags.silhouette};
  const auto format =
      flags.opaque ? RenderedImage::Format::opaque : RenderedImage::Format::transparent;
  const int size = int(request.pixelSize);
  auto image = flags.supersample ? IconRenderer::renderImage(*request.source, size, options, format)
                                 : RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
                                     DrawingContext context(cr, size);
                                     IconRenderer::drawProject(context, *request.source, options);
                                   });
  // Clip and canvas size are applied to the finished drawing, which is why requests that differ
  // only in these can share a canvas.
  image = ImagePlacement::placed(image.value(), request.clip, request.canvasWidth,
                                 request.canvasHeight);
  return IconRenderer::encodePNG(image.value()).value();
}

// Drawing each canvas once changes no byte of any image of a full export,
// whichever thread draws it.
TEST(ExportCanvas, SharedCanvasesGiveTheBytesOfImagesDrawnAlone) {
  for (const auto& project : {testing::fullExportProject(), testing::everyKindProject()}) {
    const ExportPlan plan = IconExporter::plan(project, allExportTargets());
    const auto& renders = plan.renders();
    // Sized up front so that each parallel task writes only its own slot and no lock is needed.
    std::vector<std::vector<std::uint8_t>> alone(renders.size());
    tbb::parallel_for(std::size_t(0), renders.size(),
                      [&](std::size_t i) { alone[i] = drawnAlone(renders[i]); });
    // hardware_concurrency may return 0 when the count is unknown; the maximum with 4 still gives
    // a parallel run then.
    for (std::size_t threads : {1u, std::max(4u, std::thread::hardware_concurrency())}) {
      // Declared before the pool, so the limit is in force while the pool is built and is lifted
      // only after the pool is destroyed.
      tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
      // A new pool for each limit, so the second pass cannot reuse canvases drawn in the first.
      ExportRenderPool pool(renders);
      for (std::size_t i = 0; i < renders.size(); ++i) {
        const auto shared = pool.pngData(i);
        // The form of std::equal with both ends also fails on different lengths, so a truncated
        // image cannot match.
        EXPECT_TRUE(std::equal(shared.begin(), shared.end(), alone[i].begin(), alone[i].end()))
            << project.name << ": " << renders[i].fileName << " with " << threads << " threads";
      }
    }
  }
}

TEST(ExportCanvas, RequestsShareACanvasOnlyWhenTheyDrawTheSameSquare) {
  const auto project = std::make_shared<const IconProject>(testing::fullExportProject());
  IconProject plainProject = *project;
  // Removes shadow, glow and blur from the layers. The cases below then expect this design to be
  // drawn at its requested size even when supersampling is asked for.
  for (auto& layer : plainProject.layers) {
    layer.shadowOpacity = 0;
    layer.glowEnabled = false;
    layer.blurRadius.reset();
  }
  const auto plain = std::make_shared<const IconProject>(plainProject);
  auto request = [](std::shared_ptr<const IconProject> source, std::int64_t size,
                    bool supersample) {
    RenderRequest r;
    r.source = std::move(source);
    r.pixelSize = size;
    r.flags = {.drawBackground = true, .includeEffects = true, .supersample = supersample};
    return r;
  };
  struct Case {
    const char* label;
    RenderRequest a, b;
    bool same;
  };
  // The supersampled sizes fit four times the request, held between 256 and 1024: 108 gives 432,
  // 16 would give 64 but is raised to 256, and 620 would give 2480 but is lowered to 1024. A
  // request drawn as it is can match one of these, as 432 does.
  const Case cases[] = {
      {"256 and 620 px supersampled both draw 1024 px", request(project, 256, true),
       request(project, 620, true), true},
      {"16 and 64 px supersampled both draw 256 px", request(project, 16, true),
       request(project, 64, true), true},
      {"432 px drawn as it is and 108 px supersampled", request(project, 432, false),
       request(project, 108, true), true},
      {"a design without effects is drawn at its size", request(plain, 256, true),
       request(plain, 512, true), false},
      {"64 px drawn as it is and 64 px supersampled", request(project, 64, false),
       request(project, 64, true), false},
      {"clip and canvas do not change the drawing",
       [&] {
         auto r = request(project, 48, true);
         r.clip = ImageClip::circle;
         r.canvasWidth = r.canvasHeight = 60;
         return r;
       }(),
       request(project, 48, true), true},
      {"opaque and transparent", request(project, 64, true),
       [&] {
         auto r = request(project, 64, true);
         r.flags.opaque = true;
         return r;
       }(),
       false},
      {"silhouette", request(project, 64, true),
       [&] {
         auto r = request(project, 64, true);
         r.flags.silhouette = true;
         return r;
       }(),
       false},
      {"another layer set", request(project, 64, true),
       [&] {
         auto r = request(project, 64, true);
         // An empty set is a selection of its own and must not be taken for a request that leaves
         // layerIDs alone.
         r.layerIDs = std::set<Uuid>{};
         return r;
       }(),
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportCanvas::drawsTheSameCanvas(c.a, c.b), c.same) << c.label;
    // The same pair the other way round, since the answer must not depend on which request comes
    // first.
    EXPECT_EQ(ExportCanvas::drawsTheSameCanvas(c.b, c.a), c.same) << c.label;
  }
  // Four times 48 is 192, which is raised to 256. Without the flag, or without effects in the
  // design, the size stays 48.
  EXPECT_EQ(ExportCanvas::drawnSize(request(project, 48, true)), 256);
  EXPECT_EQ(ExportCanvas::drawnSize(request(project, 48, false)), 48);
  EXPECT_EQ(ExportCanvas::drawnSize(request(plain, 48, true)), 48);
}

}  // namespace
}  // namespace pictova
