#include <gtest/gtest.h>

#include "render/RenderProbe.h"
#include "render/SameBytes.h"

namespace pictova::test {
namespace {

// The mask covers the left half of the artboard; the masked layer all of it.
IconLayer leftHalfMask() {
  IconLayer mask = shapeLayer(ShapeKind::roundedRectangle, 256, 512, 512, 1024, blue);
  mask.cornerRadius = 0;
  return mask;
}

IconLayer fullLayer(RGBAColor fill) {
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 1024, 1024, fill);
  layer.cornerRadius = 0;
  return layer;
}

void expectHalves(const IconProject& project, const IconRenderer::DrawOptions& options,
                  const RGBAColor& left, const RGBAColor& right) {
  const auto image = render(project, 128, options);
  EXPECT_TRUE(colorNear(probe(image, 256, 512), left)) << "left";
  EXPECT_TRUE(colorNear(probe(image, 768, 512), right)) << "right";
}

TEST(LayerMasks, MaskTable) {
  {
    SCOPED_TRACE("a visible mask clips the layer and is not drawn itself");
    IconProject project = blankProject();
    IconLayer mask = leftHalfMask(), layer = fullLayer(green);
    layer.maskLayerID = mask.id;
    project.layers = {mask, layer};
    expectHalves(project, {}, green, transparent);
  }
  {
    SCOPED_TRACE("a hidden mask leaves the layer unmasked");
    IconProject project = blankProject();
    IconLayer mask = leftHalfMask(), layer = fullLayer(green);
    mask.isVisible = false;
    layer.maskLayerID = mask.id;
    project.layers = {layer, mask};
    expectHalves(project, {}, green, green);
  }
  {
    SCOPED_TRACE("a layer that masks itself is not drawn");
    IconProject project = blankProject();
    IconLayer layer = fullLayer(green);
    layer.maskLayerID = layer.id;
    project.layers = {layer};
    expectHalves(project, {}, transparent, transparent);
  }
  {
    SCOPED_TRACE("two layers masking each other: neither is drawn, nothing recurses");
    IconProject project = blankProject();
    IconLayer a = fullLayer(green), b = leftHalfMask();
    a.maskLayerID = b.id;
    b.maskLayerID = a.id;
    project.layers = {a, b};
    expectHalves(project, {}, transparent, transparent);
  }
  {
    SCOPED_TRACE("two layers share a mask: both clipped, the mask not drawn");
    IconProject project = blankProject();
    IconLayer mask = leftHalfMask(), under = fullLayer(red), over = fullLayer({0, 1, 0, 0.5});
    under.maskLayerID = over.maskLayerID = mask.id;
    project.layers = {under, over, mask};
    expectHalves(project, {}, {0.5, 0.5, 0, 1}, transparent);
  }
  {
    SCOPED_TRACE("the mask's opacity does not count, its fill alpha does");
    IconProject project = blankProject();
    IconLayer faint = leftHalfMask(), layer = fullLayer(green);
    faint.opacity = 0.3;
    layer.maskLayerID = faint.id;
    project.layers = {faint, layer};
    expectHalves(project, {}, green, transparent);

    project.layers[0].opacity = 1;
    project.layers[0].fill = {0, 0, 1, 0.3};
    expectHalves(project, {}, {0, 1, 0, 0.3}, transparent);
  }
  {
    SCOPED_TRACE("a mask outside the rendered layer set still clips");
    IconProject project = blankProject();
    IconLayer mask = leftHalfMask(), layer = fullLayer(green);
    layer.maskLayerID = mask.id;
    project.layers = {mask, layer};
    IconRenderer::DrawOptions only;
    only.layerIDs = IconRenderer::LayerIDSet{layer.id};
    expectHalves(project, only, green, transparent);
  }
  {
    SCOPED_TRACE("the mask of a hidden layer is drawn normally");
    IconProject project = blankProject();
    IconLayer mask = leftHalfMask(), layer = fullLayer(green);
    layer.maskLayerID = mask.id;
    layer.isVisible = false;
    project.layers = {mask, layer};
    expectHalves(project, {}, blue, transparent);
  }
}

TEST(LayerMasks, BlendModeActsOnlyInsideTheMask) {
  // A multiplying yellow layer over red: red stays red where the mask lets
  // it through, and the background is untouched elsewhere.
  IconProject project = solidProject({1, 0, 0, 1});
  IconLayer mask = leftHalfMask(), layer = fullLayer({1, 1, 0, 1});
  layer.blendMode = LayerBlendMode::multiply;
  layer.maskLayerID = mask.id;
  project.layers = {mask, layer};
  expectHalves(project, {}, red, red);

  project.layers[1].fill = {0, 1, 1, 1};  // cyan x red = black, only on the left
  expectHalves(project, {}, black, red);
}

TEST(LayerMasks, InkHoldsEveryPixelWithAlpha) {
  // A circle 200 units wide centred at (700, 300); the ink is in artboard
  // units, y up.
  const auto circle =
      IconRenderer::maskImage(shapeLayer(ShapeKind::circle, 700, 300, 200, 200, blue));
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle->ink.minX(), 600, 1);
  EXPECT_NEAR(circle->ink.maxX(), 800, 1);
  EXPECT_NEAR(circle->ink.minY(), 200, 1);
  EXPECT_NEAR(circle->ink.maxY(), 400, 1);

  const auto clear =
      IconRenderer::maskImage(shapeLayer(ShapeKind::circle, 700, 300, 200, 200, transparent));
  ASSERT_TRUE(clear);
  EXPECT_TRUE(clear->ink.isEmpty());
}

// The masked group is composited only around the mask's ink; everywhere,
// the result is the one the whole group composited through the mask gives,
// within two steps of rounding (Cairo centres the mask's sampling grid on
// what it composites). Cutting the filter's margin off the ink's edge
// differs by 13 and more. Sizes cover shrinking and enlarging the 1024 px
// mask.
TEST(LayerMasks, CompositingAroundTheInkMatchesTheWholeGroup) {
  IconLayer offCentre = shapeLayer(ShapeKind::circle, 790, 820, 300, 300, blue);
  IconLayer corner = shapeLayer(ShapeKind::roundedRectangle, 60, 60, 100, 100, {0, 0, 1, 0.5});
  for (const IconLayer& maskLayer : {offCentre, corner}) {
    const auto mask = IconRenderer::maskImage(maskLayer);
    ASSERT_TRUE(mask);
    for (const int size : {37, 100, 216, 1024, 1240}) {
      for (const auto& [alpha, mode] :
           {std::pair{1.0, LayerBlendMode::normal}, std::pair{0.6, LayerBlendMode::multiply}}) {
        SCOPED_TRACE(::testing::Message() << "size " << size << ", alpha " << alpha);
        auto composite = [&](const Rect& ink) {
          auto image =
              RenderedImage::draw(size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
                DrawingContext context(cr, size);
                const Rect artboard{0, 0, 1024, 1024};
                context.fillRect(artboard, Paint::color({1, 0.5, 0, 1}));
                context.setAlpha(alpha);
                context.beginMaskedGroup();
                context.fillRect(artboard, Paint::linearGradient({0, 0}, {1024, 1024},
                                                                 {{0, {0, 1, 0, 1}}, {1, blue}},
                                                                 Paint::Extend::pad));
                context.endMaskedGroup(mask->image, artboard, ink, mode);
              });
          if (!image) throw std::runtime_error("render failed");
          return *image;
        };
        EXPECT_LE(largestDifference(composite(mask->ink), composite({0, 0, 1024, 1024})), 2);
      }
    }
  }
}

// A redraw keeps a masked layer's composite premasked for the next edit:
// only what its mask shows, which composites the bytes of the composite
// through the mask, whole or under a clip that cuts it (where the
// composite itself, cut down, samples its mask elsewhere); on a target
// with margins clipped to the artboard too (the canvas's), and with a mask
// sampled at other sizes, alpha and blend modes.
TEST(LayerMasks, APremaskedGroupCompositesTheBytesOfTheCompositeThroughTheMask) {
  IconLayer offCentre = shapeLayer(ShapeKind::circle, 790, 820, 300, 300, blue);
  IconLayer corner = shapeLayer(ShapeKind::roundedRectangle, 60, 60, 100, 100, {0, 0, 1, 0.5});
  for (const IconLayer& maskLayer : {offCentre, corner}) {
    const auto mask = IconRenderer::maskImage(maskLayer);
    ASSERT_TRUE(mask);
    for (const int size : {100, 216, 1240}) {
      for (const int margin : {0, 37}) {
        for (const auto& [alpha, mode] :
             {std::pair{1.0, LayerBlendMode::normal}, std::pair{0.6, LayerBlendMode::multiply},
              std::pair{1.0, LayerBlendMode::screen}, std::pair{0.8, LayerBlendMode::overlay}}) {
          SCOPED_TRACE(::testing::Message() << "size " << size << ", margin " << margin
                                            << ", alpha " << alpha << ", mode " << int(mode));
          const int side = size + 2 * margin;
          // Target pixels a redraw's region may hold: across the mask's edge.
          const PixelRegion::Box cut{side / 5, side / 4, side * 3 / 5, side / 2};
          std::size_t wholeBytes = 0, premaskedBytes = 0;
          enum class Way { background, throughMask, premasked, premaskedCut };
          auto composite = [&](Way way) {
            return RenderedImage::draw(
                side, side, RenderedImage::Format::transparent, [&](cairo_t* cr) {
                  DrawingContext context(cr, size, margin, margin);
                  const Rect artboard{0, 0, 1024, 1024};
                  context.fillRect({-100, -100, 1224, 1224}, Paint::color({1, 0.5, 0, 1}));
                  if (margin > 0) context.clipToDeviceBox(artboard);
                  context.setAlpha(alpha);
                  context.beginMaskedGroup();
                  context.fillRect(
                      {-50, 20, 1100, 1000},
                      Paint::linearGradient({0, 0}, {1024, 1024}, {{0, {0, 1, 0, 1}}, {1, blue}},
                                            Paint::Extend::pad));
                  DrawingContext::Group group = context.endMaskedGroupApart();
                  wholeBytes = group.byteCount();
                  if (way == Way::background) return;
                  if (way == Way::throughMask)
                    return context.compositeMaskedGroup(std::move(group), mask->image, artboard,
                                                        mask->ink, mode);
                  const auto premasked =
                      context.premaskedGroup(group, mask->image, artboard, mask->ink, mode);
                  ASSERT_TRUE(premasked);
                  premaskedBytes = std::size_t(premasked->pixels.stride()) * premasked->box.height;
                  if (way == Way::premaskedCut) context.clipToRegion(PixelRegion(cut));
                  context.compositePremasked(*premasked, mode);
                });
          };
          const auto background = composite(Way::background);
          const auto throughMask = composite(Way::throughMask);
          EXPECT_TRUE(testing::sameBytes(composite(Way::premasked), throughMask));
          EXPECT_LT(premaskedBytes, wholeBytes / 4);
          const auto cutDown = composite(Way::premaskedCut);
          ASSERT_TRUE(cutDown && background && throughMask);
          int wrong = 0;
          for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
              const bool inside =
                  x >= cut.x && x < cut.x + cut.width && y >= cut.y && y < cut.y + cut.height;
              wrong += cutDown->pixel(x, y) != (inside ? throughMask : background)->pixel(x, y);
            }
          EXPECT_EQ(wrong, 0);
        }
      }
    }
  }
}

// A masked layer's group is as large as what the layer draws and what its
// mask composites, not the target: and it composites the bytes of one the
// size of the target, with the mask past the layer or the layer past the
// mask, turned, shadowed, blended, and on a target with margins.
TEST(LayerMasks, AMaskedGroupCoversWhatTheLayerDrawsAndTheMaskCompositesAlone) {
  struct Case {
    const char* name;
    IconLayer mask, layer;
  };
  IconLayer turned = shapeLayer(ShapeKind::roundedRectangle, 700, 300, 260, 180, green);
  turned.transform.rotation = 17;
  turned.shadowOpacity = 0.5;
  turned.shadowRadius = 20;
  IconLayer blended = shapeLayer(ShapeKind::circle, 200, 800, 300, 300, red);
  blended.blendMode = LayerBlendMode::multiply;
  blended.opacity = 0.7;
  const std::vector<Case> cases{
      {"the mask past the layer", shapeLayer(ShapeKind::circle, 500, 500, 400, 400, blue),
       shapeLayer(ShapeKind::roundedRectangle, 520, 480, 200, 160, green)},
      {"the layer past the mask, turned and shadowed",
       shapeLayer(ShapeKind::circle, 690, 310, 150, 150, blue), turned},
      {"blended, the mask across the artboard's edge",
       shapeLayer(ShapeKind::capsule, 80, 820, 400, 200, {0, 0, 1, 0.6}), blended}};
  for (const Case& c : cases)
    for (const int size : {100, 512, 1031})
      for (const int margin : {0, 29}) {
        SCOPED_TRACE(::testing::Message() << c.name << ", size " << size << ", margin " << margin);
        IconProject project = blankProject();
        IconLayer layer = c.layer;
        layer.maskLayerID = c.mask.id;
        project.layers = {c.mask, layer};
        const int side = size + 2 * margin;
        std::size_t groupBytes = 0;
        auto composite = [&](bool wholeTarget) {
          return RenderedImage::draw(
              side, side, RenderedImage::Format::transparent, [&](cairo_t* cr) {
                DrawingContext context(cr, size, margin, margin);
                context.fillRect({-100, -100, 1224, 1224}, Paint::color({1, 0.5, 0, 1}));
                auto drawn = [&]() -> IconRenderer::StepGroup {
                  if (!wholeTarget)
                    return IconRenderer::drawStepApart(context, project, layer, true, nullptr);
                  IconLayer unblended = layer;
                  unblended.blendMode = LayerBlendMode::normal;
                  context.beginMaskedGroup();
                  IconRenderer::drawLayer(context, unblended, true, nullptr);
                  return {context.endMaskedGroupApart(), IconRenderer::maskImage(c.mask)};
                };
                IconRenderer::StepGroup step = drawn();
                if (!wholeTarget) groupBytes = step.group.byteCount();
                IconRenderer::compositeStep(context, layer, true, std::move(step));
              });
        };
        const auto whole = composite(true);
        EXPECT_TRUE(testing::sameBytes(composite(false), whole));
        EXPECT_LT(groupBytes, std::size_t(side) * side);
      }
}

// A render asks for the drawn layers often: those without a style preset
// are the project's own, not copies; a mask is left out, a preset applied.
TEST(LayerMasks, DrawnLayersShareThePlainLayersAndLeaveMasksOut) {
  IconProject project = blankProject();
  LayerStylePreset preset;
  preset.strokeColor = blue;
  project.layerStyles = {preset};
  IconLayer masked = fullLayer(red);
  const IconLayer mask = leftHalfMask();
  masked.maskLayerID = mask.id;
  IconLayer styled = fullLayer(green);
  styled.stylePresetID = preset.id;
  project.layers = {masked, mask, styled};

  const SharedList<IconLayer> drawn = IconRenderer::drawnLayers(project, std::nullopt);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(&drawn[0], &std::as_const(project.layers)[0]);
  EXPECT_EQ(drawn[1], IconRenderer::applyingStylePreset(styled, project));
  EXPECT_EQ(drawn[1].strokeColor, blue);
}

}  // namespace
}  // namespace pictova::test
