#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "fixtures/EveryKindProject.h"
#include "render/IconRenderer.h"
#include "render/IncrementalLayersImage.h"

namespace pictova {
namespace {

// The layers drawn from scratch, as the canvas composite always was.
std::optional<RenderedImage> fromScratch(const IconProject& project, int size) {
  IconRenderer::DrawOptions options;
  options.drawBackground = false;
  return IconRenderer::renderImage(project, size, options);
}

::testing::AssertionResult sameBytes(const std::optional<RenderedImage>& a,
                                     const std::optional<RenderedImage>& b) {
  if (!a || !b) return ::testing::AssertionFailure() << "a drawing is missing";
  if (a->width() != b->width() || a->height() != b->height())
    return ::testing::AssertionFailure() << "the sizes differ";
  for (int y = 0; y < a->height(); ++y)
    if (std::memcmp(a->data() + y * a->stride(), b->data() + y * b->stride(),
                    std::size_t(a->width()) * 4) != 0)
      return ::testing::AssertionFailure() << "row " << y << " differs";
  return ::testing::AssertionSuccess();
}

// One random edit of the kind a user makes: a field of one layer, its
// visibility, its mask, its place in the stack, a layer added or removed, a
// style preset changed.
void randomEdit(IconProject& project, std::mt19937& random) {
  auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  if (project.layers.empty()) {
    project.addLayer(LayerKind::shape);
    return;
  }
  IconLayer& layer = project.layers[pick(project.layers.size())];
  switch (pick(9)) {
    case 0:
    case 1:
    case 2:
      layer.transform.x += double(pick(60)) - 30;
      break;
    case 3:
      layer.opacity = 0.3 + 0.1 * double(pick(7));
      break;
    case 4:
      layer.isVisible = !layer.isVisible;
      break;
    case 5:
      if (layer.maskLayerID)
        layer.maskLayerID.reset();
      else
        layer.maskLayerID = project.layers[pick(project.layers.size())].id;
      break;
    case 6: {
      const std::size_t from = pick(project.layers.size()), to = pick(project.layers.size());
      std::swap(project.layers[from], project.layers[to]);
      break;
    }
    case 7:
      if (pick(2) && project.layers.size() > 2)
        project.layers.erase(project.layers.begin() + std::ptrdiff_t(pick(project.layers.size())));
      else
        project.addLayer(LayerKind(pick(4)));
      break;
    case 8:
      if (!project.layerStyles.empty())
        project.layerStyles.front().shadowOpacity = 0.1 * double(pick(6));
      break;
  }
}

TEST(IncrementalLayersImage, EveryDrawingAfterRandomEditsHasTheBytesOfOneFromScratch) {
  // Small sizes are supersampled; 1100 px is drawn as it is.
  for (const int size : {96, 1100}) {
    SCOPED_TRACE(size);
    std::mt19937 random{unsigned(size)};
    IconProject project = testing::everyKindProject();
    IncrementalLayersImage incremental;
    for (int edit = 0; edit < (size > 1000 ? 12 : 40); ++edit) {
      SCOPED_TRACE(edit);
      ASSERT_TRUE(sameBytes(incremental.render(project, size), fromScratch(project, size)));
      // Often the same layer again, as typing and slider drags do.
      randomEdit(project, random);
    }
  }
}

TEST(IncrementalLayersImage, RepeatedEditsOfTheTopLayerThenOneBeneathKeepTheBytesFromScratch) {
  IconProject project = testing::everyKindProject();
  IncrementalLayersImage incremental;
  const std::size_t top = project.layers.size() - 1;
  for (double x : {300.0, 310.0, 320.0, 330.0}) {
    project.layers[top].transform.x = x;
    ASSERT_TRUE(sameBytes(incremental.render(project, 256), fromScratch(project, 256)));
  }
  // Now an edit beneath the kept picture: drawn from scratch, still the same bytes.
  project.layers[0].transform.y += 40;
  ASSERT_TRUE(sameBytes(incremental.render(project, 256), fromScratch(project, 256)));
}

}  // namespace
}  // namespace pictova
