/*
 * Pins down the two texts each model enum case has: the raw text it is stored under and the name
 * shown to the user. The templates walk allCases for one enum, so the tests cover each listed case
 * without naming it. Raw texts must survive a round trip, while display names are compared as
 * whole lists, which also fixes the order of the cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ExportTarget.h"
#include "model/ModelEnums.h"

using namespace pictova;

namespace {

template <class E>
std::vector<std::string> displayNames() {
  std::vector<std::string> out;
  for (E value : allCases<E>()) out.push_back(displayName(value));
  return out;
}

template <class E>
void expectRawTextsRoundTrip() {
  // This also proves the raw texts distinct: if two cases shared one, both would read back as the
  // same case and one comparison would fail.
  for (E value : allCases<E>()) EXPECT_EQ(fromRawValue<E>(rawValue(value)), value);
}

}  // namespace

TEST(ModelEnums, StoredTextsRoundTripAndUnknownTextNamesNoCase) {
  expectRawTextsRoundTrip<LayerKind>();
  expectRawTextsRoundTrip<ShapeKind>();
  expectRawTextsRoundTrip<LayerBlendMode>();
  expectRawTextsRoundTrip<SVGFillMode>();
  expectRawTextsRoundTrip<LayerExportRole>();
  expectRawTextsRoundTrip<BackgroundStyle>();
  expectRawTextsRoundTrip<IconAppearance>();
  expectRawTextsRoundTrip<PreviewPlatform>();
  expectRawTextsRoundTrip<GradientKind>();
  expectRawTextsRoundTrip<ExportTarget>();

  // The stored text can differ from the enumerator's name: standard is stored as "Default", and
  // "standard" names no case. Matching is exact, so other capitals, a leading space or an empty
  // text find nothing.
  EXPECT_EQ(fromRawValue<IconAppearance>("Default"), IconAppearance::standard);
  EXPECT_EQ(fromRawValue<PreviewPlatform>("Android"), PreviewPlatform::android);
  EXPECT_FALSE(fromRawValue<PreviewPlatform>("android"));
  EXPECT_FALSE(fromRawValue<IconAppearance>("mono"));
  EXPECT_FALSE(fromRawValue<IconAppearance>("standard"));
  EXPECT_FALSE(fromRawValue<LayerKind>(" shape"));
  EXPECT_FALSE(fromRawValue<ExportTarget>(""));
}

TEST(ModelEnums, DisplayNamesInCaseOrder) {
  using V = std::vector<std::string>;
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  // Adding, removing or moving a case means changing its list here.
  EXPECT_EQ(displayNames<PreviewPlatform>(),
            (V{"iOS", "macOS", "watchOS", "Android", "Windows", "Website"}));
  EXPECT_EQ(displayNames<IconAppearance>(), (V{"Default", "Dark", "Clear", "Tinted", "Mono"}));
  EXPECT_EQ(displayNames<LayerKind>(), (V{"Symbol", "Shape", "Image", "Text"}));
  EXPECT_EQ(displayNames<ShapeKind>(),
            (V{"Rounded Rectangle", "Circle", "Capsule", "Triangle", "Hexagon", "Star"}));
  EXPECT_EQ(displayNames<LayerBlendMode>(),
            (V{"Normal", "Multiply", "Screen", "Overlay", "Soft Light"}));
  EXPECT_EQ(displayNames<SVGFillMode>(), (V{"Original", "Solid Color", "Gradient"}));
  EXPECT_EQ(displayNames<LayerExportRole>(),
            (V{"All platforms", "Apple foreground", "Android foreground", "Android background",
               "Android monochrome"}));
  EXPECT_EQ(displayNames<BackgroundStyle>(),
            (V{"None (Transparent)", "Solid", "Gradient", "Precision Crossgrid", "Micro Blueprint",
               "Luminous Grid", "Technical Matrix", "Engineering Paper", "Metric Graph",
               "Framed Schematic"}));
  EXPECT_EQ(displayNames<GradientKind>(), (V{"Linear", "Radial", "Freeform"}));
}

TEST(ExportTarget, AllSevenTargetsInPackageOrderWithTitles) {
  std::vector<std::string> titles;
  // ExportTarget takes its title from localizedTitle, so the displayNames helper does not serve
  // it.
  for (auto target : allExportTargets()) titles.push_back(localizedTitle(target));
  EXPECT_EQ(titles, (std::vector<std::string>{"PNG Master", "iOS & iPadOS", "macOS", "Apple Watch",
                                              "Android", "Windows", "Website"}));
}
