/*
 * Checks how design variants per platform, appearance and size are listed, found, created and
 * reset. Most tests turn a table of keys into a project through withVariants, run one
 * PreviewDesignVariants function on it with a DisplayedDesign, and compare the answer. Creating
 * and resetting answer with an optional change that carries both a new project and the design to
 * show next, so the tests check both halves as well as the empty answer. keysOf reads the stored
 * variants back in order, and the x position of the single layer tells which design a copy was
 * taken from.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/PreviewDesignVariants.h"

namespace pictova {
namespace {

using testing::projectWithLayers;
using V = PreviewDesignVariants;
using A = IconAppearance;
using Size = std::optional<std::int64_t>;

constexpr auto iOS = PreviewPlatform::iOS;
constexpr auto android = PreviewPlatform::android;

// What tells one stored variant from another. An empty pixelSize stands for the variant that
// covers all sizes, which is a different key from one for a single size such as 120. The defaulted
// equality lets whole vectors of keys be compared.
struct Key {
  PreviewPlatform platform;
  A appearance;
  Size pixelSize;
  bool operator==(const Key&) const = default;
};

// GoogleTest prints keys through this when a comparison fails. It has to stay in the namespace of
// Key to be found by argument-dependent lookup. A key without a size ends in "/all", one for 120
// px in "/120".
std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << rawValue(key.platform) << "/" << rawValue(key.appearance) << "/"
             << (key.pixelSize ? std::to_string(*key.pixelSize) : "all");
}

// A project whose variants are stored in the order given, each moving the
// one layer to a place of its own so that copies can be told apart.
IconProject withVariants(const std::vector<Key>& keys) {
  IconProject project = projectWithLayers({"Star"});
  // Raised by 100 before each use, so the first variant's layer sits at 200, the second's at 300
  // and so on.
  double x = 100;
  for (const Key& key : keys) {
    // Only this copy is moved. The project's own layers keep their place, which lets a test tell a
    // copy of the base design from a copy of a variant.
    IconProject design = project;
    design.layers[0].transform.x = x += 100;
    project.storeVariant(design, key.platform, key.appearance, key.pixelSize);
  }
  return project;
}

// Keeps the storage order, so comparing the result also checks where a variant was added and that
// the others were not reordered.
std::vector<Key> keysOf(const IconProject& project) {
  std::vector<Key> keys;
  for (const auto& variant : project.variants)
    keys.push_back({variant.platform, variant.appearance, variant.pixelSize});
  return keys;
}

// Leaving out the platform gives the base design. The defaults mean the standard appearance at all
// sizes, so shown(iOS) is the plain iOS design.
DisplayedDesign shown(std::optional<PreviewPlatform> platform, A appearance = A::standard,
                      Size size = std::nullopt) {
  return {platform ? EditorPreviewTarget::of(*platform) : EditorPreviewTarget::baseDesign(),
          appearance, size};
}

// The listed and missing appearances share out the same five values between them. Standard is
// listed even when nothing is stored for it, because a platform without variants still has a
// standard design to show.
TEST(PreviewDesignVariants, AppearanceListsCountOnlyVariantsForEverySizeOfThePlatform) {
  struct Case {
    const char* name;
    std::vector<Key> stored;
    DisplayedDesign design;
    std::vector<A> listed;
    std::vector<A> missing;
  };
  const std::vector<A> allOthers{A::dark, A::clear, A::tinted, A::monochrome};
  const Case cases[] = {
      {"no variants", {}, shown(iOS), {A::standard}, allOthers},
      {"dark for all sizes",
       {{iOS, A::dark, std::nullopt}},
       shown(iOS),
       {A::standard, A::dark},
       {A::clear, A::tinted, A::monochrome}},
      {"listed in appearance order",
       {{iOS, A::monochrome, std::nullopt}, {iOS, A::clear, std::nullopt}},
       shown(iOS),
       {A::standard, A::clear, A::monochrome},
       {A::dark, A::tinted}},
      {"a single size does not count", {{iOS, A::dark, 120}}, shown(iOS), {A::standard}, allOthers},
      {"another platform does not count",
       {{android, A::dark, std::nullopt}},
       shown(iOS),
       {A::standard},
       allOthers},
      {"all four",
       {{android, A::dark, std::nullopt},
        {android, A::clear, std::nullopt},
        {android, A::tinted, std::nullopt},
        {android, A::monochrome, std::nullopt}},
       shown(android),
       {A::standard, A::dark, A::clear, A::tinted, A::monochrome},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IconProject project = withVariants(c.stored);
    EXPECT_EQ(V::designVariantAppearances(project, c.design), c.listed);
    EXPECT_EQ(V::missingAppearances(project, c.design), c.missing);
  }
}

TEST(PreviewDesignVariants, CurrentVariantMeansExactlyThatPlatformAppearanceAndSize) {
  // Dark is stored only for all sizes and standard only for 120 px, so each of them can be asked
  // for at the size it lacks. Dark at 120 px answers false although the all-sizes dark variant
  // exists: the lookup has no fallback.
  const IconProject project = withVariants({{iOS, A::dark, std::nullopt}, {iOS, A::standard, 120}});
  struct Case {
    DisplayedDesign design;
    bool expected;
  };
  const Case cases[] = {
      {shown(std::nullopt), false},         {shown(iOS), false},
      {shown(iOS, A::dark), true},          {shown(iOS, A::dark, 120), false},
      {shown(iOS, A::standard, 120), true}, {shown(android, A::dark), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design.target.id() + "/" + std::string(rawValue(c.design.appearance)));
    EXPECT_EQ(V::hasCurrentVariant(project, c.design), c.expected);
  }
}

// The source is the platform's own standard variant for all sizes if there is one, else the base
// design. Variants for a single size or for another platform are passed over, which leaves the
// copy at 512.
TEST(PreviewDesignVariants, CreateCopiesThePlatformsStandardDesignForEverySize) {
  struct Case {
    const char* name;
    std::vector<Key> stored;
    double copiedX;  // where the new variant's layer sits
  };
  // The base layer sits at 512; withVariants moves the first variant's to 200.
  const Case cases[] = {
      {"from the base design", {}, 512},
      {"from the standard variant", {{iOS, A::standard, std::nullopt}}, 200},
      {"not from a single size's variant", {{iOS, A::standard, 120}}, 512},
      {"not from another platform", {{android, A::standard, std::nullopt}}, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IconProject project = withVariants(c.stored);
    // The design shown is at 60 px, yet the variant made and the design returned are both for all
    // sizes. The size on show must not leak into the new key.
    const auto change = V::createAppearanceVariant(project, shown(iOS, A::standard, 60), A::dark);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->design, shown(iOS, A::dark));
    auto keys = keysOf(change->project);
    ASSERT_EQ(keys.size(), c.stored.size() + 1);
    // The new variant goes last, behind those already stored; the checks below rely on this when
    // they take back().
    EXPECT_EQ(keys.back(), (Key{iOS, A::dark, std::nullopt}));
    const IconDesignVariant& made = change->project.variants.back();
    EXPECT_EQ(made.layers.at(0).transform.x, c.copiedX);
    EXPECT_EQ(made.layers.at(0).id, project.layers.at(0).id);  // identifiers kept
    EXPECT_EQ(change->project.layers, project.layers);         // base untouched
  }
  // The base design belongs to no platform, so there is no key to store a variant under and the
  // answer is empty.
  EXPECT_FALSE(V::createAppearanceVariant(withVariants({}), shown(std::nullopt), A::dark));
}

// The appearance shown afterwards depends on what is left. If the platform still has a variant of
// that appearance, for whichever size, it stays; otherwise it falls back to standard. With darkAll
// and dark120 stored, resetting dark leaves dark120 and stays dark. With darkAll and androidDark,
// the Android variant does not count and iOS returns to standard.
TEST(PreviewDesignVariants, ResetRemovesTheShownVariantAndReturnsToAllSizes) {
  struct Case {
    const char* name;
    std::vector<Key> stored;
    DisplayedDesign design;
    std::optional<std::vector<Key>> left;  // none: nothing to reset
    A appearanceAfter;
  };
  const Key darkAll{iOS, A::dark, std::nullopt};
  const Key dark120{iOS, A::dark, 120};
  const Key standardAll{iOS, A::standard, std::nullopt};
  const Key standard120{iOS, A::standard, 120};
  const Key androidDark{android, A::dark, std::nullopt};
  const Case cases[] = {
      {"last dark variant",
       {darkAll, androidDark},
       shown(iOS, A::dark),
       {{androidDark}},
       A::standard},
      {"dark keeps a single size", {darkAll, dark120}, shown(iOS, A::dark), {{dark120}}, A::dark},
      {"the single size itself",
       {darkAll, dark120},
       shown(iOS, A::dark, 120),
       {{darkAll}},
       A::dark},
      {"standard stays standard",
       {standardAll, standard120},
       shown(iOS),
       {{standard120}},
       A::standard},
      {"order of the rest kept",
       {androidDark, darkAll, standard120},
       shown(iOS, A::dark),
       {{androidDark, standard120}},
       A::standard},
      {"nothing stored for the size", {darkAll}, shown(iOS, A::dark, 60), std::nullopt, A::dark},
      {"base design", {darkAll}, shown(std::nullopt), std::nullopt, A::standard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto change = V::resetCurrentVariant(withVariants(c.stored), c.design);
    // Once both sides agree on whether there is a change, the cases without one end at the next
    // line, and c.left can be dereferenced below.
    ASSERT_EQ(change.has_value(), c.left.has_value());
    if (!change) continue;
    EXPECT_EQ(keysOf(change->project), *c.left);
    // Leaving out the size checks that a reset returns to all sizes, even when the variant removed
    // was for 120 px.
    EXPECT_EQ(change->design, shown(iOS, c.appearanceAfter));
  }
}

}  // namespace
}  // namespace pictova
