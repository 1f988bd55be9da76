/*
 * Checks what a new project contains, how named() chooses a name from a file location, and which
 * differences operator== sees. named() returns a changed copy, so each case builds its own project
 * and reads only the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "model/IconProject.h"

using namespace pictova;

TEST(IconProject, DefaultProject) {
  IconProject p;
  EXPECT_EQ(p.schemaVersion, 4);
  EXPECT_EQ(p.name, "Untitled Icon");
  EXPECT_EQ(p.backgroundTop, (RGBAColor{0.08, 0.12, 0.2, 1}));
  EXPECT_EQ(p.backgroundBottom, (RGBAColor{0.18, 0.24, 0.38, 1}));
  EXPECT_EQ(p.backgroundAngle, -35);
  EXPECT_FALSE(p.backgroundGradient);
  EXPECT_FALSE(p.backgroundStyle);
  EXPECT_FALSE(p.backgroundGridScale);
  EXPECT_FALSE(p.backgroundGridOpacity);
  EXPECT_FALSE(p.colorPalette);
  EXPECT_TRUE(p.colorMaps.empty());
  EXPECT_TRUE(p.globalGradients.empty());
  EXPECT_TRUE(p.layerStyles.empty());
  EXPECT_TRUE(p.layers.empty());
  EXPECT_TRUE(p.groups.empty());
  EXPECT_TRUE(p.variants.empty());
  EXPECT_EQ(p.targetOutputs,
            (ExportTargetSet{ExportTarget::png, ExportTarget::iOS, ExportTarget::macOS,
                             ExportTarget::watchOS, ExportTarget::android, ExportTarget::windows,
                             ExportTarget::website}));
  EXPECT_FALSE(p.showGrid);
  EXPECT_TRUE(p.showSafeArea);
  // Two new projects compare equal, so no default may differ between instances, as a generated id
  // would.
  EXPECT_EQ(IconProject(), IconProject());
}

TEST(IconProject, NamedPrefersTheFileNameThenTheTrimmedNameThenUntitled) {
  struct Case {
    const char* projectName;
    std::optional<std::filesystem::path> location;
    const char* expected;
  };
  // Blank candidates are skipped after trimming. For "/tmp/   .pictova" the file name without its
  // extension is three spaces, so the project's own name is used; when that is blank as well, the
  // result is the default name.
  const std::vector<Case> cases = {
      {"Old", std::filesystem::path("/Users/me/Icons/Brand Icon.pictova"), "Brand Icon"},
      {"Old", std::filesystem::path("/tmp/ Spaced \u00A0.pictova"), "Spaced"},
      {"Old", std::filesystem::path("/tmp/NoExtension"), "NoExtension"},
      // A package is a folder, so its path may end in a separator.
      {"Old", std::filesystem::path("/Users/me/Brand Icon.pictova/"), "Brand Icon"},
      {"  Project Name \n", std::filesystem::path("/tmp/   .pictova"), "Project Name"},
      {"  Project Name \n", std::nullopt, "Project Name"},
      {"   ", std::nullopt, "Untitled Icon"},
      {"\u3000", std::filesystem::path("/tmp/\u00A0.pictova"), "Untitled Icon"},
  };
  for (const auto& c : cases) {
    IconProject p;
    p.name = c.projectName;
    // The grid is off by default, so turning it on shows that named() carries the other fields
    // over.
    p.showGrid = true;
    IconProject named = p.named(c.location);
    EXPECT_EQ(named.name, c.expected) << c.projectName;
    EXPECT_TRUE(named.showGrid);
  }
}

TEST(IconProject, EqualityIsMemberwiseWithTargetsAsASet) {
  IconProject a;
  a.addLayer(LayerKind::shape);
  a.addLayer(LayerKind::text);
  // b has to be a copy: layers added separately would have ids of their own and never compare
  // equal.
  IconProject b = a;
  a.targetOutputs = {ExportTarget::website, ExportTarget::png};
  b.targetOutputs = {ExportTarget::png, ExportTarget::website};
  EXPECT_EQ(a, b);

  // Layer order is stacking order, so unlike the order of targets it counts as a difference.
  std::swap(b.layers[0], b.layers[1]);
  EXPECT_NE(a, b);

  IconProject c = a, d = a;
  c.layers[1].imageData = Bytes({1, 2, 3});
  d.layers[1].imageData = Bytes({1, 2, 3});  // another buffer with the same bytes
  EXPECT_EQ(c, d);
  d.layers[1].imageData = Bytes({1, 2, 4});
  EXPECT_NE(c, d);
  c.layers[1].imageData.reset();
  d.layers[1].imageData = Bytes();
  EXPECT_NE(c, d);  // absent differs from present but empty
}
