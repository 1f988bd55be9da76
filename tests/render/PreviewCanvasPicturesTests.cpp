#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "fixtures/EveryKindProject.h"
#include "render/PixelDifference.h"
#include "render/PreviewCanvasPictures.h"
#include "render/PreviewImagesRequest.h"
#include "render/RenderCaches.h"
#include "render/RenderProbe.h"

namespace pictova {
namespace {

// What the strip asks for: sizes with the design each shows in `appearance`
// (40 px has a design of its own), the 16 and 32 px ones sharing a canvas,
// the largest drawn at its tile's size.
struct StripState {
  IconProject project = testing::everyKindProject();
  IconAppearance appearance = IconAppearance::standard;
  bool silhouette = false;
  bool plain = false;        // no background and no effects, as Android's monochrome layer
  bool withoutText = false;  // the 60 px size leaves the text layer out, as a platform's roles do

  PreviewImagesRequest request() const {
    PreviewImagesRequest request;
    request.silhouette = silhouette;
    request.drawBackground = request.includeEffects = !plain;
    request.drawnPixels[1024] = 100;
    for (const std::int64_t size : {16, 32, 40, 60, 1024}) {
      IconProject design = project.resolvedDesign(PreviewPlatform::iOS, appearance, size);
      IconRenderer::LayerIDSet ids;
      for (const IconLayer& layer : design.layers)
        if (!(withoutText && size == 60 && layer.kind == LayerKind::text)) ids.insert(layer.id);
      request.layerIDs[size] = std::move(ids);
      request.designs.emplace(size, std::move(design));
    }
    return request;
  }
};

// One random edit: a field of the bottom, a middle or the top layer (often
// the same again, as typing and slider drags do), a layer hidden or shown,
// the background, the small sizes' own design, the appearance, the
// silhouette, the background and effects left out, the layers a size shows.
void randomEdit(StripState& state, std::mt19937& random) {
  auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  auto& layers = state.project.layers;
  const std::size_t top = layers.size() - 1, middle = layers.size() / 2;
  switch (pick(13)) {
    case 0:
      layers[0].transform.x += double(pick(60)) - 30;
      break;
    case 1:
    case 2:
      layers[middle].transform.y += double(pick(60)) - 30;
      break;
    case 3:
      layers[middle].opacity = 0.4 + 0.1 * double(pick(6));
      break;
    case 4:
    case 5:
      layers[top].transform.rotation = 15 * double(pick(6));
      break;
    case 6: {
      IconLayer& layer = layers[pick(layers.size())];
      layer.isVisible = !layer.isVisible;
      break;
    }
    case 7:
      state.project.backgroundTop.red = 0.1 * double(pick(10));
      if (pick(3) == 0)
        state.project.backgroundStyle =
            state.project.backgroundStyle == BackgroundStyle::technicalMatrix
                ? BackgroundStyle::solid
                : BackgroundStyle::technicalMatrix;
      break;
    case 8: {
      IconDesignVariant& small = state.project.variants.back();
      if (pick(2))
        small.backgroundTop.green = 0.1 * double(pick(10));
      else
        small.layers[small.layers.size() - 1].transform.x += double(pick(40)) - 20;
      break;
    }
    case 9:
      state.appearance = state.appearance == IconAppearance::standard ? IconAppearance::tinted
                                                                      : IconAppearance::standard;
      break;
    case 10:
      state.silhouette = !state.silhouette;
      break;
    case 11:
      state.withoutText = !state.withoutText;
      break;
    case 12:
      state.plain = !state.plain;
      break;
  }
}

::testing::AssertionResult sameImages(const std::map<std::int64_t, RenderedImage>& drawn,
                                      const std::map<std::int64_t, RenderedImage>& reference) {
  if (drawn.size() != reference.size())
    return ::testing::AssertionFailure() << drawn.size() << " images for " << reference.size();
  for (const auto& [size, image] : reference) {
    const auto found = drawn.find(size);
    if (found == drawn.end()) return ::testing::AssertionFailure() << size << " px is missing";
    if (const std::string difference = firstDifference(found->second, image); !difference.empty())
      return ::testing::AssertionFailure() << size << " px, " << difference;
  }
  return ::testing::AssertionSuccess();
}

// Every canvas drawn from scratch, keeping and reusing nothing, not even the
// effect images of the render caches.
std::map<std::int64_t, RenderedImage> fromScratch(const PreviewImagesRequest& request) {
  RenderCaches::setEnabled(false);
  auto images = request.draw({}, 1);
  RenderCaches::setEnabled(true);
  return images;
}

TEST(PreviewCanvasPictures, EveryStripImageAfterRandomEditsHasTheBytesOfOneFromScratch) {
  RenderCaches::clear();
  for (const int workers : {1, 2}) {
    SCOPED_TRACE(workers);
    std::mt19937 random{unsigned(workers)};
    StripState state;
    PreviewCanvasPictures kept;
    for (int edit = 0; edit < 40; ++edit) {
      SCOPED_TRACE(edit);
      const PreviewImagesRequest request = state.request();
      // Now and then a request is cancelled before it starts: what is kept
      // stays that of the drawing before.
      if (edit % 7 == 3) {
        CancellationToken cancelled;
        cancelled.cancel();
        EXPECT_TRUE(request.draw(cancelled, workers, &kept).empty());
      }
      // Now and then one is cancelled at some moment while it is drawn, as
      // an edit typed meanwhile cancels it: each canvas stops, or was done,
      // and the next request goes on from what they kept.
      if (edit % 7 == 5) {
        CancellationToken cancellation;
        std::jthread canceller([&cancellation, wait = std::chrono::microseconds(random() % 4000)] {
          std::this_thread::sleep_for(wait);
          cancellation.cancel();
        });
        request.draw(cancellation, workers, &kept);
      }
      // Now and then the canvases are readied for an edit of the middle
      // layer, which the next request may or may not make.
      if (edit % 5 == 1) {
        PreviewImagesRequest readying = request;
        readying.editing = state.project.layers[state.project.layers.size() / 2].id;
        readying.readying = true;
        EXPECT_TRUE(readying.draw({}, workers, &kept).empty());
      }
      ASSERT_TRUE(sameImages(request.draw({}, workers, &kept), fromScratch(request)));
      randomEdit(state, random);
    }
  }
}

TEST(PreviewCanvasPictures, EditsOfOneLayerThenBeneathItAndASizeLeftOutKeepTheBytesFromScratch) {
  // Typing into the top layer keeps the picture beneath it; an edit of the
  // bottom layer then starts from the background; a size that leaves the
  // requests and comes back is drawn afresh.
  StripState state;
  PreviewCanvasPictures kept;
  auto check = [&](const PreviewImagesRequest& request) {
    return sameImages(request.draw({}, 2, &kept), request.draw({}, 1));
  };
  for (const double x : {300.0, 310.0, 320.0}) {
    state.project.layers.back().transform.x = x;
    ASSERT_TRUE(check(state.request()));
  }
  state.project.layers.front().transform.y += 40;
  ASSERT_TRUE(check(state.request()));
  PreviewImagesRequest fewer = state.request();
  fewer.designs.erase(60);
  ASSERT_TRUE(check(fewer));
  state.project.layers.back().transform.x = 500;
  ASSERT_TRUE(check(state.request()));
}

// Readied for an edit of a layer, with the strip idle after a request, the
// canvases keep the pixels of the layers above it where it draws, so that
// its first edit does not draw all their groups again; the answer holds no
// images, and that edit the bytes from scratch. Readying cancelled before it
// starts keeps nothing.
TEST(PreviewCanvasPictures, ReadyingForAnEditKeepsTheLayersAboveItAndAnswersNothing) {
  StripState state;
  // The halo, with a bar across it on top.
  const Uuid middle = state.project.layers[1].id;
  state.project.layers.push_back(
      test::shapeLayer(ShapeKind::roundedRectangle, 512, 640, 400, 120, {0.1, 0.9, 0.3, 1}));
  PreviewCanvasPictures kept;
  ASSERT_FALSE(state.request().draw({}, 2, &kept).empty());
  // Of the pixels, drawings in full keep masked layers' composites alone.
  const std::size_t keptInFull = kept.keptPixelBytes();
  PreviewImagesRequest readying = state.request();
  readying.editing = middle;
  readying.readying = true;
  CancellationToken cancelled;
  cancelled.cancel();
  EXPECT_TRUE(readying.draw(cancelled, 2, &kept).empty());
  EXPECT_EQ(kept.keptPixelBytes(), keptInFull);
  EXPECT_TRUE(readying.draw({}, 2, &kept).empty());
  EXPECT_GT(kept.keptPixelBytes(), keptInFull);

  for (IconLayer& layer : state.project.layers)
    if (layer.id == middle) layer.transform.x += 6;
  PreviewImagesRequest edit = state.request();
  edit.editing = middle;
  ASSERT_TRUE(sameImages(edit.draw({}, 2, &kept), fromScratch(edit)));
  EXPECT_GT(kept.keptPixelBytes(), 0u);
}

}  // namespace
}  // namespace pictova
