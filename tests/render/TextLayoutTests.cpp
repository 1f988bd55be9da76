/*
 * Checks how text is measured and drawn, from finding a font to the pixels it leaves. Layout tests
 * pass a string and a font to layoutText and read line baselines and bounds, while layer tests go
 * through textSize, which picks the font from the layer's own name and size. Drawing tests render
 * a whole project and probe points in artboard units. In all of them y grows upwards, with the
 * last line's baseline at 0. The exact numbers hold only for the DejaVu faces, so these must be
 * installed.
 */
#include <gtest/gtest.h>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

TextFont dejaVu(double size) {
  auto font = TextFont::named("DejaVuSans", size);
  // Throwing fails the calling test with a clear message, where dereferencing the empty result
  // would be undefined behaviour.
  if (!font) throw std::runtime_error("the pinned test font is missing");
  return *font;
}

TEST(TextFonts, FoundByExactPostScriptNameOnly) {
  EXPECT_TRUE(TextFont::named("DejaVuSans", 10));
  EXPECT_TRUE(TextFont::named("DejaVuSans-Bold", 10));
  // Near misses are not installed fonts, whatever fontconfig would match.
  EXPECT_FALSE(TextFont::named("DejaVu Sans", 10));
  EXPECT_FALSE(TextFont::named("dejavusans", 10));
  EXPECT_FALSE(TextFont::named("DejaVuSans-Black", 10));
  EXPECT_FALSE(TextFont::named("", 10));
}

TEST(TextFonts, ExactFaceIsUsedNotJustItsFamily) {
  const TextLayout regular = IconRenderer::layoutText("Wide", dejaVu(100));
  const TextLayout bold =
      IconRenderer::layoutText("Wide", *TextFont::named("DejaVuSans-Bold", 100));
  const TextLayout condensed =
      IconRenderer::layoutText("Wide", *TextFont::named("DejaVuSansCondensed", 100));
  // Were the bold name resolved to the regular face, both widths would be equal; the margin of 5
  // at size 100 rules that out.
  EXPECT_GT(bold.width, regular.width + 5);
  EXPECT_LT(condensed.width, regular.width - 5);
}

TEST(TextFonts, LayerFontFollowsNameAndSizeRules) {
  IconLayer layer;
  layer.kind = LayerKind::text;
  layer.transform = {512, 512, 300, 200, 0};
  EXPECT_DOUBLE_EQ(TextFont::forLayer(layer, 300, 200).size(), 140);  // 0.7 x the shorter side
  layer.fontSize = 48;
  EXPECT_DOUBLE_EQ(TextFont::forLayer(layer, 300, 200).size(), 48);

  // A font that is not installed falls back to the bold system font.
  layer.text = "Wide";
  layer.fontName = "NoSuchFont-Regular";
  const Size missing = IconRenderer::textSize(layer);
  layer.fontName.reset();
  // The size stays 48 from here on, so equal measurements mean equal faces: an unknown name and no
  // name end at the same font.
  EXPECT_EQ(IconRenderer::textSize(layer), missing);
  layer.fontName = "DejaVuSans-Bold";
  EXPECT_EQ(IconRenderer::textSize(layer), missing);  // the pinned sans-serif bold
  layer.fontName = "DejaVuSans";
  // Shows that the name does matter, so the equalities above don't come from ignoring it.
  EXPECT_LT(IconRenderer::textSize(layer).width, missing.width);
}

TEST(TextLayoutLines, CapitalAIsMeasuredByItsGlyphOutline) {
  const TextLayout layout = IconRenderer::layoutText("A", dejaVu(100));
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.lines[0].baseline, 0);
  // An "A" has nothing below the baseline, so its outline starts at 0; bounds taken from font
  // metrics would start at the descender.
  EXPECT_NEAR(layout.verticalBounds.minY(), 0, 0.5);
  EXPECT_NEAR(layout.verticalBounds.height, 72.9, 0.5);  // DejaVu Sans cap height
  EXPECT_NEAR(layout.width, layout.lines[0].bounds.width, 1e-9);
}

TEST(TextLayoutLines, SplitAtLineFeedsOnly) {
  const TextFont font = dejaVu(100);
  // The descender is negative, so subtracting it adds its depth: 90, -20 and a leading of 5 would
  // give 115.
  const double lineHeight = font.ascender() - font.descender() + font.leading();

  const TextLayout two = IconRenderer::layoutText("A\nB", font);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(two.lines[0].baseline, lineHeight);
  EXPECT_DOUBLE_EQ(two.lines[1].baseline, 0);

  // A trailing LF makes an empty last line reaching down to the descender.
  const TextLayout trailing = IconRenderer::layoutText("A\n", font);
  ASSERT_EQ(trailing.lines.size(), 2u);
  // An empty line has no outline to measure, so its bounds come from the font: no width, and the
  // height from descender to ascender.
  EXPECT_EQ(trailing.lines[1].bounds,
            (Rect{0, font.descender(), 0, font.ascender() - font.descender()}));
  EXPECT_DOUBLE_EQ(trailing.verticalBounds.minY(), font.descender());

  // Other separators end no line and draw nothing.
  const TextLayout plain = IconRenderer::layoutText("AB", font);
  for (const char* text : {"A\rB", "A\u2028B", "A\u2029B", "A\r\u2028\u2029B"}) {
    const TextLayout one = IconRenderer::layoutText(text, font);
    EXPECT_EQ(one.lines.size(), 1u) << text;
    // Pango can break lines at these characters itself, so one entry in lines isn't proof enough;
    // its own layout must hold one line too.
    EXPECT_EQ(pango_layout_get_line_count(one.lines[0].layout.get()), 1) << text;
    EXPECT_EQ(one.verticalBounds, plain.verticalBounds) << text;
  }
}

TEST(TextLayoutLines, EmptyTextIsOneEmptyLine) {
  const TextFont font = dejaVu(100);
  const TextLayout layout = IconRenderer::layoutText("", font);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.width, 0);
  EXPECT_EQ(layout.verticalBounds,
            (Rect{0, font.descender(), 0, font.ascender() - font.descender()}));
}

TEST(TextLayoutLines, TextSizeIsZeroForOtherKinds) {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  EXPECT_EQ(IconRenderer::textSize(layer), (Size{0, 0}));
}

TEST(TextDrawing, ReadsUprightAndCentredOnItsOutline) {
  // An "L": its stem on the left, its foot along the bottom.
  IconProject project = blankProject();
  IconLayer layer;
  layer.kind = LayerKind::text;
  layer.text = "L";
  layer.fontName = "DejaVuSans";
  layer.fontSize = 400;
  layer.transform = {512, 512, 600, 600, 0};
  layer.fill = red;
  project.layers.push_back(layer);
  const RenderedImage image = render(project);

  const Size ink = IconRenderer::textSize(project.layers[0]);
  // The outline's box is centred on the layer's position, not on the glyph's advance or line
  // height.
  const Rect box{512 - ink.width / 2, 512 - ink.height / 2, ink.width, ink.height};
  EXPECT_TRUE(colorNear(probe(image, box.minX() + 10, box.maxY() - 10), red));  // stem top
  EXPECT_TRUE(colorNear(probe(image, box.maxX() - 10, box.minY() + 10), red));  // foot end
  // An upright "L" is empty at the top right; mirrored or upside down, it would have ink there.
  EXPECT_TRUE(colorNear(probe(image, box.maxX() - 10, box.maxY() - 10), transparent));
  EXPECT_TRUE(colorNear(probe(image, box.minX() - 8, box.midY()), transparent));
  EXPECT_TRUE(colorNear(probe(image, box.midX(), box.minY() - 8), transparent));
}

// Sizes FreeType cannot draw are laid out smaller and scaled up: the text
// measures and draws as it would at its own size.
TEST(TextDrawing, SizesBeyondFreeTypeAreScaledUp) {
  IconLayer layer;
  layer.kind = LayerKind::text;
  layer.text = "Wide";
  layer.fontName = "DejaVuSans";
  layer.fontSize = 4000;
  const Size small = IconRenderer::textSize(layer);
  layer.fontSize = 40000;
  const Size large = IconRenderer::textSize(layer);
  // The tolerance is 0.1 % of the expected width, since one hundredth of the small width is
  // compared with ten times it.
  EXPECT_NEAR(large.width, small.width * 10, small.width * 0.01);
  EXPECT_NEAR(large.height, small.height * 10, small.height * 0.01);

  // A black square so large that it covers the whole artboard.
  for (const double size : {40000.0, 70000.0, 1e6}) {
    SCOPED_TRACE(size);
    IconProject project = blankProject();
    layer.text = "\u25A0";
    layer.fontSize = size;
    // The frame spans only 212 to 812, so the probes at 4 and 1020 also show that text isn't
    // clipped to it.
    layer.transform = {512, 512, 600, 600, 0};
    layer.fill = red;
    project.layers = {layer};
    for (const int pixels : {64, 1024}) {
      const RenderedImage image = render(project, pixels);
      // At 64 pixels one pixel is 16 units, so 4 and 1020 fall in the first and last pixel of the
      // diagonal.
      for (const double x : {4.0, 512.0, 1020.0})
        EXPECT_TRUE(colorNear(probe(image, x, x), red)) << pixels << " px at " << x;
    }
  }
}

}  // namespace
}  // namespace pictova
