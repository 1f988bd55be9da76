#include <gtest/gtest.h>

#include "render/ArtworkFixtures.h"
#include "render/RenderProbe.h"
#include "render/SymbolCatalog.h"

namespace pictova::test {
namespace {

TEST(SymbolCatalog, ResolvesAliasesThenDotsToHyphens) {
  const SymbolCatalog& catalog = SymbolCatalog::shared();
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"wand.and.sparkles", "magic"},
      {"sparkles", "stars"},
      {"square.on.circle", "circle-square"},
      {"photo", "image"},
      {"textformat", "fonts"},
      {"gear", "gear"},
      {"star.fill", "star-fill"},
      {"person.crop.circle", "person-crop-circle"},
      // Never a path, a hidden name or an empty one.
      {"", std::nullopt},
      {"../etc/passwd", std::nullopt},
      {"star/fill", std::nullopt},
      {".hidden", std::nullopt},
      {"star..fill", std::nullopt},
      {"star.", std::nullopt},
      {"Star", std::nullopt},
  };
  for (const auto& [name, icon] : cases) EXPECT_EQ(catalog.iconName(name), icon) << name;
}

TEST(SymbolCatalog, TheApplicationsOwnSymbolsDrawWithoutThePackage) {
  const SymbolCatalog withoutPackage("/nonexistent/bootstrap-icons");
  for (const char* name : {"wand.and.sparkles", "app", "circle", "square", "star", "heart",
                           "person", "gear", "sparkles", "square.on.circle", "photo", "textformat"})
    EXPECT_TRUE(withoutPackage.svgData(name).has_value()) << name;
  EXPECT_FALSE(withoutPackage.svgData("star.fill").has_value());
  // With the package, other names come from its folder; unknown ones from nowhere.
  EXPECT_TRUE(SymbolCatalog::shared().svgData("star.fill").has_value());
  EXPECT_FALSE(SymbolCatalog::shared().svgData("no.such.symbol").has_value());
}

TEST(SymbolRendering, DrawnAtItsSizeCentredAndColouredByItsFill) {
  IconProject project = blankProject();
  // circle-fill is a disc across the whole 16-unit icon: on a 100 x 200
  // frame it is 72 units wide, centred in the frame.
  project.layers.push_back(symbolLayer("circle.fill", {300, 512, 100, 200, 0}, red));
  // The ring of the default "circle": coloured on the ring, empty inside.
  project.layers.push_back(symbolLayer("circle", {700, 512, 400, 400, 0}, blue));
  const auto image = render(project);
  EXPECT_TRUE(colorNear(probe(image, 300, 512), red));
  EXPECT_TRUE(colorNear(probe(image, 300 + 33, 512), red));
  EXPECT_TRUE(colorNear(probe(image, 300 + 39, 512), transparent));
  EXPECT_TRUE(colorNear(probe(image, 300, 512 + 39), transparent));
  // 288-unit icon: the ring lies between radius 126 and 144.
  EXPECT_TRUE(colorNear(probe(image, 700 + 135, 512), blue));
  EXPECT_TRUE(colorNear(probe(image, 700, 512), transparent));
}

TEST(SymbolRendering, GradientFillAndUnknownNames) {
  IconProject project = blankProject();
  IconLayer graded = symbolLayer("square.fill", {512, 512, 600, 600, 0}, red);
  graded.gradientEnd = blue;
  project.layers.push_back(graded);
  project.layers.push_back(symbolLayer("no.such.symbol", {512, 512, 1024, 1024, 0}, green));
  const auto image = render(project, 256);
  const auto top = probe(image, 512, 680);
  const auto bottom = probe(image, 512, 344);
  EXPECT_NEAR(top.alpha, 1, 0.02);
  EXPECT_GT(std::fabs(top.red - bottom.red), 0.2) << describe(top) << describe(bottom);
  EXPECT_TRUE(colorNear(probe(image, 60, 60), transparent));
}

TEST(SymbolRendering, ANewLayerDrawsItsDefaultSymbol) {
  IconProject project = blankProject();
  project.addLayer(LayerKind::symbol);
  const auto image = render(project, 128);
  int covered = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) covered += (image.pixel(x, y) >> 24) > 128;
  EXPECT_GT(covered, 200);
}

}  // namespace
}  // namespace pictova::test
