#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

#include "fixtures/EveryKindProject.h"
#include "fixtures/FixtureLayers.h"
#include "render/IconRenderer.h"
#include "render/IncrementalLayersImage.h"
#include "render/RenderCaches.h"
#include "render/SameBytes.h"

namespace pictova {
namespace {

using testing::sameBytes;

// The layers drawn from scratch, as the canvas composite always was.
std::optional<RenderedImage> fromScratch(const IconProject& project, int size) {
  IconRenderer::DrawOptions options;
  options.drawBackground = false;
  return IconRenderer::renderImage(project, size, options);
}

// The same, keeping and reusing nothing: the reference for drawings that
// take effect images from the caches.
std::optional<RenderedImage> fromScratchWithoutCaches(const IconProject& project, int size) {
  RenderCaches::setEnabled(false);
  auto image = fromScratch(project, size);
  RenderCaches::setEnabled(true);
  return image;
}

// One random edit of the kind a user makes: a field of one layer, its
// effects, its blend mode, its visibility, its mask, its place in the stack,
// a layer added or removed, a style preset changed.
void randomEdit(IconProject& project, std::mt19937& random) {
  auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  if (project.layers.empty()) {
    project.addLayer(LayerKind::shape);
    return;
  }
  IconLayer& layer = project.layers[pick(project.layers.size())];
  switch (pick(12)) {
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
    case 9:  // the same pixels cast another shadow, glow or inner shadow
      layer.shadowOpacity = 0.2 * double(pick(4));
      layer.shadowRadius = 4 + 6 * double(pick(4));
      layer.glowEnabled = pick(2) == 0;
      layer.glowRadius = 8 + 8 * double(pick(3));
      layer.innerShadowEnabled = pick(2) == 0;
      layer.innerShadowOffsetY = double(pick(20)) - 10;
      break;
    case 10:
      layer.transform.rotation = 15 * double(pick(6));
      break;
    case 11:
      layer.blendMode = LayerBlendMode(pick(5));
      break;
  }
}

TEST(IncrementalLayersImage, EveryDrawingAfterRandomEditsHasTheBytesOfOneFromScratch) {
  // Small sizes are supersampled; 1100 px is drawn as it is. The drawings
  // take the shadows, glows, inner edges, masks and blurs of the layers an
  // edit left alone from the caches; the reference makes them all afresh.
  RenderCaches::clear();
  for (const int size : {96, 1100}) {
    SCOPED_TRACE(size);
    std::mt19937 random{unsigned(size)};
    IconProject project = testing::everyKindProject();
    IncrementalLayersImage incremental;
    for (int edit = 0; edit < (size > 1000 ? 12 : 40); ++edit) {
      SCOPED_TRACE(edit);
      const auto reference = fromScratchWithoutCaches(project, size);
      // Now and then a drawing is cancelled at some moment while it is drawn,
      // as an edit typed meanwhile cancels it: it stops with nothing, or it
      // was done, and the next goes on from what it kept.
      if (edit % 4 == 2) {
        CancellationToken cancellation;
        std::jthread canceller([&cancellation, wait = std::chrono::microseconds(random() % 4000)] {
          std::this_thread::sleep_for(wait);
          cancellation.cancel();
        });
        const auto stopped = incremental.render(project, size, {}, std::nullopt, &cancellation);
        if (stopped) {
          EXPECT_TRUE(sameBytes(stopped, reference));
        }
      }
      ASSERT_TRUE(sameBytes(incremental.render(project, size), reference));
      // Now and then a layer is selected: the drawing is made ready for its
      // edits, with the same bytes.
      if (edit % 3 == 1 && !project.layers.empty()) {
        const Uuid selected = project.layers[std::size_t(edit) % project.layers.size()].id;
        ASSERT_TRUE(sameBytes(incremental.render(project, size, {}, selected), reference));
      }
      // Now and then a value typed key by key: the layer goes far off
      // through the value's prefixes, and comes back near where it was.
      if (edit % 5 == 3 && !project.layers.empty()) {
        const std::size_t typed = std::size_t(edit) % project.layers.size();
        const double x = project.layers[typed].transform.x;
        for (const double prefix : {std::trunc(x / 100), std::trunc(x / 10), x + 3}) {
          project.layers[typed].transform.x = prefix;
          ASSERT_TRUE(sameBytes(incremental.render(project, size),
                                fromScratchWithoutCaches(project, size)));
        }
      }
      // Often the same layer again, as typing and slider drags do.
      randomEdit(project, random);
    }
  }
}

TEST(IncrementalLayersImage, DrawingsWithMarginsAfterRandomEditsHaveTheBytesOfOnesFromScratch) {
  // Layers pushed past the edges, and margins that change from one drawing
  // to the next as the canvas asks for them while a layer is typed further
  // out and back in, a little and a lot. The whole drawing counts, margins
  // and all.
  RenderCaches::clear();
  for (const int size : {300, 1100}) {
    SCOPED_TRACE(size);
    std::mt19937 random{unsigned(size) + 1};
    IconProject project = testing::everyKindProject();
    project.layers[1].transform.y = 1000;  // the glowing halo over the top edge
    project.layers[4].transform.x = 0;     // the blurred artwork over the left one
    IncrementalLayersImage incremental;
    const PixelMargins sequence[] = {{40, 90, 20, 0},  {47, 90, 21, 3},  {120, 90, 22, 6},
                                     {70, 90, 22, 6},  {41, 60, 20, 0},  {41, 60, 20, 0},
                                     {300, 90, 20, 9}, {10, 10, 5, 0},   {10, 10, 5, 30},
                                     {10, 10, 5, 2},   {90, 120, 80, 4}, {0, 0, 0, 0}};
    for (int edit = 0; edit < 12; ++edit) {
      SCOPED_TRACE(edit);
      const PixelMargins margins = sequence[edit];
      RenderCaches::setEnabled(false);
      const auto reference = IncrementalLayersImage().render(project, size, margins);
      RenderCaches::setEnabled(true);
      ASSERT_TRUE(sameBytes(incremental.render(project, size, margins), reference));
      randomEdit(project, random);
    }
  }
}

// A layer typed further and further past the edges, the margins growing
// with it: while the drawing before held all of its layers and the margins
// grow to the right and below only, its pictures are placed on the larger
// canvas and only the layer and those above are drawn; once a layer lay past
// the drawing, or wider margins to the left or above moved the artboard,
// everything is drawn again. Each drawing has the bytes of one from scratch
// at its margins.
TEST(IncrementalLayersImage, MarginsThatGrowAroundAllTheLayersKeepThePicturesBeneathAnEdit) {
  RenderCaches::clear();
  IconProject project = testing::everyKindProject();
  // Indexes, not references: a layer is written through the project's list
  // each time, so that the drawings' kept layers stay as they were.
  constexpr std::size_t artwork = 4;  // blurred, out over the right edge
  constexpr std::size_t halo = 1;     // glowing, out over the bottom one
  struct Step {
    double artworkX, haloY;
    PixelMargins margins;
    bool fresh;
  };
  const Step steps[] = {
      {750, 640, {128, 128, 128, 128}, true},  // the first drawing
      {1150, 640, {128, 128, 128, 128}, false},
      {1400, 640, {128, 128, 192, 128}, false},  // wider to the right
      {1600, 30, {128, 128, 256, 192}, false},   // to the right and below
      {1610, 30, {192, 128, 256, 192}, true},    // wider to the left: all again
      {1620, 30, {192, 128, 256, 192}, false},
      {1620, -900, {192, 128, 256, 192}, false},  // the halo now lies past the drawing
      {1630, -900, {192, 128, 256, 400}, true},   // so the next wider one draws it all
      {1640, -900, {192, 128, 256, 400}, false},
  };
  IncrementalLayersImage incremental;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.artworkX);
    SCOPED_TRACE(step.haloY);
    project.layers[artwork].transform.x = step.artworkX;
    project.layers[halo].transform.y = step.haloY;
    RenderCaches::setEnabled(false);
    const auto reference = IncrementalLayersImage().render(project, 300, step.margins);
    RenderCaches::setEnabled(true);
    ASSERT_TRUE(sameBytes(incremental.render(project, 300, step.margins), reference));
    EXPECT_EQ(incremental.startedFresh(), step.fresh);
  }
}

// Margins that appear to the left of a drawing without any move its artboard
// on the canvas: a photo turned and placed between pixels is sampled from
// where it lies there, and a picture kept from before, placed on the larger
// canvas, had a few pixels a level apart from a drawing made there.
TEST(IncrementalLayersImage, MarginsThatMoveTheArtboardKeepTheBytesOfADrawingThere) {
  IconProject project = testing::everyKindProject();
  constexpr std::size_t photo = 6;
  project.layers[photo].transform.x = 835.11;
  project.layers[photo].transform.rotation = 7.5;
  project.layers[photo].opacity = 0.85;
  IncrementalLayersImage incremental;
  ASSERT_TRUE(incremental.render(project, 1032));
  for (const PixelMargins margins : {PixelMargins{80, 0, 0, 0}, PixelMargins{80, 40, 0, 0}}) {
    SCOPED_TRACE(margins.top);
    ASSERT_TRUE(sameBytes(incremental.render(project, 1032, margins),
                          IncrementalLayersImage().render(project, 1032, margins)));
  }
}

// A layer typed across the left edge again and again, under layers that
// reach past the edges: each drawing after the first draws the layers above
// only where the edit changed the canvas, the margins included.
TEST(IncrementalLayersImage, RepeatedEditsOfALayerAcrossTheEdgeKeepTheBytesWithMargins) {
  IconProject project = testing::everyKindProject();
  project.layers[0].transform.x = 100;   // the card, across the left edge
  project.layers[1].transform.y = 1000;  // the glowing halo over the top edge
  project.layers[4].transform.x = 0;     // the blurred artwork over the left one
  // Beneath the card, so that it is not the first layer drawn.
  project.layers.insert(project.layers.begin(),
                        testing::fixtureLayer(LayerKind::shape, {900, 100, 80, 80, 0}, {1, 1, 1, 1}));
  const PixelMargins margins{120, 40, 0, 0};
  IncrementalLayersImage incremental;
  for (int edit = 0; edit < 4; ++edit) {
    SCOPED_TRACE(edit);
    project.layers[1].transform.x += 3;
    RenderCaches::setEnabled(false);
    const auto reference = IncrementalLayersImage().render(project, 300, margins);
    RenderCaches::setEnabled(true);
    ASSERT_TRUE(sameBytes(incremental.render(project, 300, margins), reference));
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

// A masked layer above the one edited is composited again where the edit
// changed the canvas, in each blend mode: soft light too, which Pixman blends
// with the layer times its mask unrounded.
TEST(IncrementalLayersImage, MaskedLayersAboveAnEditKeepTheBytesFromScratchInEveryBlendMode) {
  for (const LayerBlendMode mode :
       {LayerBlendMode::normal, LayerBlendMode::multiply, LayerBlendMode::screen,
        LayerBlendMode::overlay, LayerBlendMode::softLight}) {
    SCOPED_TRACE(int(mode));
    IconLayer ground =
        testing::fixtureLayer(LayerKind::shape, {512, 512, 1000, 1000, 0}, {1, 0.5, 0, 1});
    IconLayer edited =
        testing::fixtureLayer(LayerKind::shape, {640, 820, 200, 200, 0}, {0.1, 0.6, 0.9, 1});
    IconLayer masked =
        testing::fixtureLayer(LayerKind::shape, {512, 512, 1000, 1000, 0}, {0, 1, 0, 1});
    masked.gradientEnabled = true;
    masked.gradientEnd = RGBAColor{0, 0, 1, 1};
    masked.blendMode = mode;
    IconLayer mask = testing::fixtureLayer(LayerKind::shape, {790, 820, 300, 300, 0}, {1, 1, 1, 1});
    mask.shape = ShapeKind::circle;
    masked.maskLayerID = mask.id;
    IconProject project;
    project.layers = {ground, edited, masked, mask};
    IncrementalLayersImage incremental;
    // Across the mask's edge, where it shows the layer in part.
    for (const double x : {640.0, 653.3, 667.9, 681.2}) {
      project.layers[1].transform.x = x;
      ASSERT_TRUE(sameBytes(incremental.render(project, 1032, {}, project.layers[1].id),
                            fromScratchWithoutCaches(project, 1032)));
    }
  }
}

// The artboard's square of a drawing with margins around it.
std::optional<RenderedImage> artboardOf(const std::optional<RenderedImage>& drawing, int size,
                                        PixelMargins margins) {
  if (!drawing || drawing->width() != size + margins.left + margins.right ||
      drawing->height() != size + margins.top + margins.bottom)
    return std::nullopt;
  return RenderedImage::draw(size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, drawing->surface(), -margins.left, -margins.top);
    cairo_paint(cr);
  });
}

// With these margins the fixture's photo is sampled alike; with others, or
// placed elsewhere, a turned or scaled image may differ by a level at a few
// pixels (MarginsThatMoveTheArtboardKeepTheBytesOfADrawingThere).
TEST(IncrementalLayersImage, MarginsLeaveTheArtboardsBytesAsWithout) {
  // Supersampled by a factor that is no power of two, and drawn as it is.
  const PixelMargins margins{37, 120, 251, 9};
  for (const int size : {600, 1100}) {
    SCOPED_TRACE(size);
    IconProject project = testing::everyKindProject();
    IncrementalLayersImage incremental;
    // The text moves out over the right edge, under the glass, and the
    // blurred artwork over the left one: layers beneath the moved one are
    // kept, it and those above are drawn again.
    for (const double x : {512.0, 640.0, 800.0, 1000.0, 1200.0}) {
      SCOPED_TRACE(x);
      project.layers[2].transform.x = x;
      project.layers[4].transform.x = 1200 - x;
      ASSERT_TRUE(sameBytes(artboardOf(incremental.render(project, size, margins), size, margins),
                            fromScratch(project, size)));
    }
  }
}

TEST(IncrementalLayersImage, MarginsHoldTheLayersDrawnWholeWithoutASeamAtTheEdge) {
  // The glowing halo over the top edge, the text over the right one, the
  // blurred artwork over the left one.
  IconProject project = testing::everyKindProject();
  project.layers[1].transform.y = 1000;
  project.layers[2].transform.x = 1000;
  project.layers[4].transform.x = -20;
  const int size = 1100;
  const PixelMargins margins{200, 180, 400, 20};
  // Every layer drawn at once over the artboard and the margins, unclipped.
  const auto whole = RenderedImage::draw(
      size + 600, size + 200, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        DrawingContext context(cr, size, margins.left, margins.top);
        IconRenderer::DrawOptions layersOnly;
        layersOnly.drawBackground = false;
        IconRenderer::drawProject(context, project, layersOnly);
      });
  ASSERT_TRUE(whole);
  IncrementalLayersImage incremental;
  for (const double y : {820.0, 830.0}) {  // the top layer moved: the rest is kept
    project.layers.back().transform.y = y;
    const auto drawing = incremental.render(project, size, margins);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->width(), whole->width());
    int differing = 0;
    for (int row = 0; row < whole->height(); ++row)
      for (int column = 0; column < whole->width(); ++column) {
        const bool inArtboard = column >= margins.left && column < margins.left + size &&
                                row >= margins.top && row < margins.top + size;
        if (!inArtboard && drawing->pixel(column, row) != whole->pixel(column, row)) ++differing;
      }
    EXPECT_EQ(differing, 0) << y;
  }
}

TEST(IncrementalLayersImage, MarginsShowWhatLiesPastTheArtboardsEdges) {
  // A red square from x 1000 to 1200 and y 412 to 612 units, half past the
  // right edge; a shadow elsewhere makes small renders supersampled.
  IconProject project;
  IconLayer shadowed = testing::fixtureLayer(LayerKind::shape, {300, 300, 100, 100, 0}, {});
  shadowed.shadowOpacity = 0.5;
  project.layers = {testing::fixtureLayer(LayerKind::shape, {1100, 512, 200, 200, 0}, {1, 0, 0, 1}),
                    shadowed};
  const PixelMargins margins{10, 30, 200, 20};
  for (const int size : {512, 1024}) {
    SCOPED_TRACE(size);
    IncrementalLayersImage incremental;
    const auto drawing = incremental.render(project, size, margins);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->width(), size + 210);
    ASSERT_EQ(drawing->height(), size + 50);
    // In pixels of the drawing, from its top-left corner.
    auto at = [&](double unitX, double unitY) {
      const double scale = size / 1024.0;
      return drawing->pixel(margins.left + int(unitX * scale),
                            margins.top + int((1024 - unitY) * scale));
    };
    EXPECT_EQ(at(1100, 512), 0xFFFF0000u);  // past the edge
    EXPECT_EQ(at(1010, 512), 0xFFFF0000u);  // inside
    EXPECT_EQ(at(1190, 512), 0xFFFF0000u);
    EXPECT_EQ(at(1023.5, 512), 0xFFFF0000u);  // either side of the edge
    EXPECT_EQ(at(1024.5, 512), 0xFFFF0000u);
    EXPECT_EQ(at(1100, 420), 0xFFFF0000u);
    EXPECT_EQ(at(1100, 600), 0xFFFF0000u);
    EXPECT_EQ(at(1220, 512), 0u);
    EXPECT_EQ(at(1100, 640), 0u);
    EXPECT_EQ(at(1100, 390), 0u);
  }
}

}  // namespace
}  // namespace pictova
