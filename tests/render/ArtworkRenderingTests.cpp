#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "TestPaths.h"
#include "render/ArtworkFixtures.h"
#include "render/RenderProbe.h"

namespace pictova::test {
namespace {

const RGBAColor yellow{1, 1, 0, 1};

// One project holding every kind of imported artwork and a symbol, each in
// its own part of the artboard.
IconProject artworkProject() {
  IconProject project = blankProject();
  // PNG, 40 x 40 pixels: red on top, blue below, stretched to a wide frame.
  project.layers.push_back(artworkLayer(pngBytes(40, 40, topAndBottom(40, 40, red, blue)),
                                        "top-bottom.png", {256, 768, 400, 200, 0}));
  // JPEG, 64 x 32 pixels: red on the left, blue on the right.
  project.layers.push_back(
      artworkLayer(fixtureBytes("red-blue.jpg"), "red-blue.jpg", {768, 768, 256, 256, 0}));
  // PDF page, 100 x 50 points: green on top, yellow below.
  project.layers.push_back(artworkLayer(pdfBytes(100, 50, topAndBottom(100, 50, green, yellow)),
                                        "page.pdf", {256, 256, 300, 300, 0}));
  // SVG with its own colours: blue on top, red below.
  IconLayer svg =
      artworkLayer(textBytes(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
      <rect width="10" height="5" fill="#00f"/><rect y="5" width="10" height="5" fill="#f00"/></svg>)"),
                   "Drawing.SVG", {768, 256, 300, 150, 0});
  svg.svgFillMode = SVGFillMode::original;
  project.layers.push_back(svg);
  return project;
}

TEST(ArtworkRendering, EveryFormatLandsUprightAndStretchedToItsFrame) {
  const auto image = render(artworkProject());
  // PNG frame: x 56...456, y 668...868.
  EXPECT_TRUE(colorNear(probe(image, 100, 850), red));
  EXPECT_TRUE(colorNear(probe(image, 440, 690), blue));
  EXPECT_TRUE(colorNear(probe(image, 40, 768), transparent));
  // JPEG frame: x 640...896.
  EXPECT_TRUE(colorNear(probe(image, 670, 768), red, 0.05));
  EXPECT_TRUE(colorNear(probe(image, 870, 768), blue, 0.05));
  // PDF frame: y 106...406.
  EXPECT_TRUE(colorNear(probe(image, 256, 380), green));
  EXPECT_TRUE(colorNear(probe(image, 256, 130), yellow));
  // SVG frame: x 618...918, y 181...331; its 1:1 box is stretched to 2:1.
  EXPECT_TRUE(colorNear(probe(image, 630, 320), blue));
  EXPECT_TRUE(colorNear(probe(image, 905, 190), red));
  EXPECT_TRUE(colorNear(probe(image, 600, 256), transparent));
}

TEST(ArtworkRendering, CMYKJPEGKeepsItsColours) {
  IconProject project = blankProject();
  project.layers.push_back(
      artworkLayer(fixtureBytes("red-blue-cmyk.jpg"), "photo.jpg", {512, 512, 1024, 1024, 0}));
  const auto image = render(project, 256);
  EXPECT_TRUE(colorNear(probe(image, 200, 512), red, 0.08));
  EXPECT_TRUE(colorNear(probe(image, 800, 512), blue, 0.08));
}

TEST(ArtworkRendering, TintAndGradientKeepTheArtworksCoverage) {
  // Opaque red disc on a transparent square.
  const Bytes disc = pngBytes(64, 64, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_arc(cr, 32, 32, 32, 0, 7);
    cairo_fill(cr);
  });
  IconProject project = blankProject();
  IconLayer tinted = artworkLayer(disc, "disc.png", {256, 512, 400, 400, 0});
  tinted.svgFillMode = SVGFillMode::tint;
  tinted.fill = {0, 1, 0, 0.5};
  IconLayer graded = artworkLayer(disc, "disc.png", {768, 512, 400, 400, 0});
  graded.svgFillMode = SVGFillMode::gradient;
  graded.fill = blue;
  graded.gradientEnd = yellow;
  project.layers = {tinted, graded};

  const auto image = render(project);
  EXPECT_TRUE(colorNear(probe(image, 256, 512), {0, 1, 0, 0.5}));
  EXPECT_TRUE(colorNear(probe(image, 80, 340), transparent));  // outside the disc
  const auto top = probe(image, 768, 690);
  const auto bottom = probe(image, 768, 334);
  EXPECT_NEAR(top.alpha, 1, 0.02);
  EXPECT_NEAR(bottom.alpha, 1, 0.02);
  EXPECT_GT(std::fabs(top.blue - bottom.blue), 0.3) << describe(top) << describe(bottom);
  EXPECT_TRUE(colorNear(probe(image, 590, 340), transparent));
}

TEST(ArtworkRendering, SVGIsTintedByDefault) {
  IconProject project = blankProject();
  IconLayer svg = artworkLayer(
      textBytes(
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4" fill="#00f"/></svg>)"),
      "square.svg", {512, 512, 200, 200, 0});
  svg.fill = red;
  project.layers.push_back(svg);
  EXPECT_TRUE(colorNear(probe(render(project), 512, 512), red));
}

TEST(ArtworkRendering, UnreadableArtworkDrawsNothingAndSparesLaterLayers) {
  IconProject project = blankProject();
  project.layers.push_back(
      artworkLayer(textBytes("not an image"), "broken.png", {512, 512, 1024, 1024, 0}));
  // A PNG signature and nothing after it.
  project.layers.push_back(
      artworkLayer(Bytes(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}),
                   "truncated.png", {512, 512, 1024, 1024, 0}));
  project.layers.push_back(shapeLayer(ShapeKind::circle, 512, 512, 200, 200, green));
  const auto image = render(project, 256);
  EXPECT_TRUE(colorNear(probe(image, 512, 512), green));
  EXPECT_TRUE(colorNear(probe(image, 50, 50), transparent));
}

TEST(ArtworkRendering, SVGReachesNoOtherFile) {
  // An absolute file reference must not load, whatever it points at.
  const std::string fixture = std::string(PICTOVA_FIXTURES_DIR) + "/artwork/red-blue.jpg";
  IconProject project = blankProject();
  IconLayer svg = artworkLayer(
      textBytes(
          R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10"><image width="10" height="10" xlink:href="file://)" +
          fixture + R"("/></svg>)"),
      "link.svg", {512, 512, 1024, 1024, 0});
  svg.svgFillMode = SVGFillMode::original;
  project.layers.push_back(svg);
  const auto image = render(project, 64);
  EXPECT_TRUE(colorNear(probe(image, 200, 512), transparent));
}

TEST(ArtworkRendering, ThreeThreadsRenderTheSameBytes) {
  // Every source kind, a symbol from the package and one from the program,
  // and a mask, all reaching the shared caches at once.
  IconProject project = artworkProject();
  project.layers.push_back(symbolLayer("star.fill", {512, 512, 300, 300, 0}, red));
  IconLayer mask = symbolLayer("heart", {512, 512, 600, 600, 0}, white);
  IconLayer masked = artworkLayer(pngBytes(16, 16, topAndBottom(16, 16, green, blue)), "m.png",
                                  {512, 512, 700, 700, 0});
  masked.maskLayerID = mask.id;
  project.layers.push_back(mask);
  project.layers.push_back(masked);

  const auto serial = render(project, 256);
  std::vector<std::optional<RenderedImage>> results(3);
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&project, &result] {
      result = IconRenderer::renderImage(project, 256, {}, RenderedImage::Format::transparent);
    });
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->stride(), serial.stride());
    EXPECT_EQ(std::memcmp(result->data(), serial.data(), std::size_t(serial.stride()) * 256), 0);
  }
}

}  // namespace
}  // namespace pictova::test
