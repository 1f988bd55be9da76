/*
 * Checks that normalized() trims names, fills in empty ones, brings colours into range and leaves
 * swatch ids alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/ProjectColorPalette.h"

using namespace pictova;

TEST(ProjectColorPaletteNormalized, FillsEmptyNamesAndClampsColours) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ProjectColorPalette palette;
  // U+3000 is a wide space outside ASCII, so trimming has to know Unicode spaces.
  palette.name = " \u3000";
  // Red 1.2 becomes 1, green -1 becomes 0 and blue NaN becomes 0, while alpha 0.5 stays.
  palette.colors = {ProjectColorSwatch{Uuid::generate(), "", {1.2, -1, nan, 0.5}},
                    ProjectColorSwatch{Uuid::generate(), "  Sky  ", {0.2, 0.4, 0.6, 1}},
                    ProjectColorSwatch{Uuid::generate(), "\n", {0, 0, 0, 1}}};
  ProjectColorPalette n = palette.normalized();
  EXPECT_EQ(n.name, "Brand Colors");
  ASSERT_EQ(n.colors.size(), 3u);
  EXPECT_EQ(n.colors[0].name, "Color 1");
  EXPECT_EQ(n.colors[1].name, "Sky");
  // The number is the swatch's position, so the second unnamed swatch is 3 and not 2.
  EXPECT_EQ(n.colors[2].name, "Color 3");
  EXPECT_EQ(n.colors[0].color, (RGBAColor{1, 0, 0, 0.5}));
  EXPECT_EQ(n.colors[1].color, palette.colors[1].color);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(n.colors[i].id, palette.colors[i].id);

  palette.name = " Brand ";
  EXPECT_EQ(palette.normalized().name, "Brand");
  // Normalising twice changes nothing further.
  EXPECT_EQ(n.normalized(), n);
}
