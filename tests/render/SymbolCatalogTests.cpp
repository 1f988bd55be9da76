#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "TestPaths.h"
#include "render/ArtworkFixtures.h"
#include "render/EmbeddedSymbols.h"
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
      {"cloud.rain", "cloud-rain"},
      {"phone", "telephone"},  // the alias wins over an icon of another meaning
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
  EXPECT_FALSE(withoutPackage.svgData("cloud.rain").has_value());
  // With the package, other names come from its folder; unknown ones from nowhere.
  EXPECT_TRUE(SymbolCatalog::shared().svgData("cloud.rain").has_value());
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

// Pixels with more than half coverage in a 64-pixel render of the symbol.
int coveredPixels(const std::string& name) {
  IconProject project = blankProject();
  project.layers.push_back(symbolLayer(name, {512, 512, 1024, 1024, 0}, red));
  const auto image = render(project, 64);
  int covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) covered += (image.pixel(x, y) >> 24) > 128;
  return covered;
}

// Every symbol name of the alias table, and every one the program shows
// (a new layer's default, the help center's topics), draws something.
TEST(SymbolRendering, EveryNamedSymbolDrawsPixels) {
  std::set<std::string> names;
  std::istringstream table{std::string(EmbeddedSymbols::aliasTable())};
  for (std::string line; std::getline(table, line);) {
    std::istringstream words(line);
    std::string name, icon;
    if (words >> name >> icon && name.front() != '#') names.insert(name);
  }
  EXPECT_GT(names.size(), 200u);
  EXPECT_TRUE(names.count("bolt.fill") && names.count("checkmark.circle.fill"));

  IconProject withLayer;
  withLayer.addLayer(LayerKind::symbol);
  names.insert(withLayer.layers.back().symbolName);
  std::ifstream manual(std::string(PICTOVA_SOURCE_DIR) + "/resources/help/en/HelpManual.json");
  const std::string text{std::istreambuf_iterator<char>(manual), {}};
  const std::string key = "\"icon\": \"";
  std::size_t icons = 0;
  for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 1), ++icons)
    names.insert(text.substr(at + key.size(), text.find('"', at + key.size()) - at - key.size()));
  EXPECT_GT(icons, 0u);

  for (const auto& name : names) EXPECT_GT(coveredPixels(name), 0) << name;
}

}  // namespace
}  // namespace pictova::test
