/*
 * Checks how a DisplayedDesign takes the design that a preview target shows out of an IconProject
 * and puts an edited copy back. The tests call read(project), change the result and hand it with
 * the unchanged project to written(project, edited), then compare the returned project's layers
 * and variants with the input. Layer edits reach the base layers or one platform variant depending
 * on the target, while name, palette, grid, safe area and export targets go to the project itself.
 * The last two tests cover EditorPreviewTarget alone: its identity, its titles and whether it
 * counts as exported.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/DisplayedDesign.h"

namespace pictova {
namespace {

using testing::namedLayer;
using testing::projectWithLayers;

constexpr auto iOS = PreviewPlatform::iOS;
constexpr auto dark = IconAppearance::dark;
constexpr auto standard = IconAppearance::standard;

const DisplayedDesign base{};
const DisplayedDesign iOSDesign{EditorPreviewTarget::of(iOS)};

// Works on its own copy, so the caller's project keeps its layers. A layer from projectWithLayers
// starts at x 512, so a design moved to 300 or 700 can be told from an unmoved one.
IconProject moved(IconProject project, double x = 100) {
  project.layers.at(0).transform.x = x;
  return project;
}

TEST(DisplayedDesign, ProjectWideSettingsAlwaysGoToTheBaseProject) {
  IconProject project = projectWithLayers({"Star"});
  // Its x of 700 differs from the base's 512, so a write that copied layers either way would show.
  // With iOS shown there is no matching variant, and one created by mistake would show as a second
  // entry.
  project.storeVariant(moved(project, 700), PreviewPlatform::android, standard, std::nullopt);
  for (const DisplayedDesign& design : {base, iOSDesign}) {
    SCOPED_TRACE(design.target.id());
    IconProject edited = design.read(project);
    edited.showGrid = true;
    edited.showSafeArea = false;
    edited.targetOutputs = {ExportTarget::png, ExportTarget::iOS};
    IconProject written = design.written(project, edited);
    EXPECT_TRUE(written.showGrid);
    EXPECT_FALSE(written.showSafeArea);
    EXPECT_EQ(written.targetOutputs, edited.targetOutputs);
    EXPECT_EQ(written.variants, project.variants);  // no variant made, none rewritten
    EXPECT_EQ(written.layers, project.layers);
  }
}

TEST(DisplayedDesign, BaseDesignEditsRewriteEveryVariantsDesign) {
  IconProject project = projectWithLayers({"Star"});
  project.storeVariant(moved(project, 700), iOS, dark, std::nullopt);
  IconProject written = base.written(project, moved(base.read(project), 300));
  EXPECT_EQ(written.layers.at(0).transform.x, 300);
  ASSERT_EQ(written.variants.size(), 1u);
  // The base moved from 512 to 300, and the variant's own 700 gives way to that 300. Its id and
  // appearance stay, so it is still the same iOS dark variant.
  EXPECT_EQ(written.variants[0].layers, written.layers);
  EXPECT_EQ(written.variants[0].id, project.variants[0].id);
  EXPECT_EQ(written.variants[0].appearance, dark);
}

TEST(DisplayedDesign, ANameOrPaletteEditLeavesVariantsAlone) {
  IconProject project = projectWithLayers({"Star"});
  // This is the exact variant iOSDesign shows, so its read returns layers at x 700 while the base
  // stays at 512. The rename must not carry that 700 into the base layers.
  project.storeVariant(moved(project, 700), iOS, standard, std::nullopt);
  for (const DisplayedDesign& design : {base, iOSDesign}) {
    SCOPED_TRACE(design.target.id());
    IconProject edited = design.read(project);
    edited.name = "Renamed";
    edited.colorPalette = ProjectColorPalette{"Brand", {}};
    IconProject written = design.written(project, edited);
    EXPECT_EQ(written.name, "Renamed");
    EXPECT_EQ(written.colorPalette, edited.colorPalette);
    EXPECT_EQ(written.variants, project.variants);
    EXPECT_EQ(written.layers, project.layers);
  }
}

TEST(DisplayedDesign, ANameEditWhileAPlatformIsShownCreatesNoVariant) {
  IconProject project = projectWithLayers({"Star"});
  // With nothing stored, the platform shows the base layers. Storing the shown layers on every
  // write would leave one variant here, even though only the name changed.
  IconProject edited = iOSDesign.read(project);
  edited.name = "Launch";
  IconProject written = iOSDesign.written(project, edited);
  EXPECT_EQ(written.name, "Launch");
  EXPECT_TRUE(written.variants.empty());
}

TEST(DisplayedDesign, PlatformEditsGoToTheMatchingVariant) {
  struct Case {
    const char* name;
    std::vector<std::tuple<IconAppearance, std::optional<std::int64_t>>> stored;
    DisplayedDesign shown;
    std::size_t variantsAfter;
    double startX;  // where the edited design started from
  };
  const DisplayedDesign iOS120{EditorPreviewTarget::of(iOS), standard, 120};
  const DisplayedDesign iOSDark{EditorPreviewTarget::of(iOS), dark, std::nullopt};
  // The stored variants all sit at x 700 and the base at 512, so startX tells which design was
  // read. In the third case iOS at 120 has no variant of its own and starts from the size-less one
  // at 700; the edit then adds a sized variant, taking the count from 1 to 2.
  const Case cases[] = {
      {"no variant: one is created", {}, iOSDesign, 1, 512},
      {"exact variant: replaced in place", {{standard, std::nullopt}}, iOSDesign, 1, 700},
      {"only the size-less variant: a new sized one", {{standard, std::nullopt}}, iOS120, 2, 700},
      {"only the standard variant: a new dark one", {{standard, std::nullopt}}, iOSDark, 2, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconProject project = projectWithLayers({"Star"});
    for (const auto& [appearance, size] : c.stored)
      project.storeVariant(moved(project, 700), iOS, appearance, size);
    const IconProject before = project;

    IconProject shown = c.shown.read(project);
    EXPECT_EQ(shown.layers.at(0).transform.x, c.startX);
    // Only y is edited, so that x still tells after the write which design the edit started from.
    shown.layers.at(0).transform.y = 40;
    IconProject written = c.shown.written(project, shown);

    EXPECT_EQ(written.layers, before.layers);  // the base design is untouched
    ASSERT_EQ(written.variants.size(), c.variantsAfter);
    if (c.variantsAfter > before.variants.size()) {
      // Appended: the variants already stored stay exactly as they were.
      EXPECT_TRUE(
          std::equal(before.variants.begin(), before.variants.end(), written.variants.begin()));
    } else {
      EXPECT_EQ(written.variants[0].id, before.variants[0].id);  // replaced in place
    }
    // The write must leave a variant with exactly this appearance and size. Reading through the
    // same design then finds the new y of 40 together with the x it started from.
    EXPECT_TRUE(written.hasVariant(iOS, c.shown.appearance, c.shown.pixelSize));
    EXPECT_EQ(c.shown.read(written).layers.at(0).transform.y, 40);
    EXPECT_EQ(c.shown.read(written).layers.at(0).transform.x, c.startX);
  }
}

TEST(DisplayedDesign, WritingBackWhatWasReadChangesNothing) {
  IconProject project = projectWithLayers({"Star", "Text"});
  project.storeVariant(moved(project, 700), iOS, dark, 120);
  // One base design, one platform shown without its exact variant, and one exact variant. Whole
  // projects are compared, so a variant created by the second would fail the test.
  const DisplayedDesign shown[] = {base, iOSDesign, {EditorPreviewTarget::of(iOS), dark, 120}};
  for (const DisplayedDesign& design : shown)
    EXPECT_EQ(design.written(project, design.read(project)), project) << design.target.id();
}

TEST(EditorPreviewTarget, IdentityEqualityAndCases) {
  const auto iOSTarget = EditorPreviewTarget::of(iOS);
  EXPECT_EQ(iOSTarget, EditorPreviewTarget::of(iOS));
  // Equal targets must hash alike, or unordered containers keyed by them would miss entries.
  EXPECT_EQ(std::hash<EditorPreviewTarget>{}(iOSTarget),
            std::hash<EditorPreviewTarget>{}(EditorPreviewTarget::of(iOS)));
  EXPECT_NE(iOSTarget, EditorPreviewTarget::baseDesign());

  const auto& all = EditorPreviewTarget::allCases();
  ASSERT_EQ(all.size(), 6u);
  // allCases leaves the base design out, so its id is put in front and the one comparison covers
  // all seven ids and their order.
  std::vector<std::string> ids{EditorPreviewTarget::baseDesign().id()};
  for (const auto& target : all) {
    EXPECT_FALSE(target.isBaseDesign());
    ids.push_back(target.id());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"base-design", "iOS", "macOS", "watchOS", "Android",
                                           "Windows", "Website"}));
  EXPECT_EQ(EditorPreviewTarget::baseDesign().title(), "Base Design");
  EXPECT_EQ(EditorPreviewTarget::of(PreviewPlatform::android).title(), "Android");
}

TEST(EditorPreviewTarget, IsExportedFollowsThePlatformsExportTarget) {
  const ExportTargetSet pngAndWatch{ExportTarget::png, ExportTarget::watchOS};
  // The base design counts as exported although the set names no platform, while macOS below is
  // refused because its own target is absent from a set that is not empty.
  EXPECT_TRUE(EditorPreviewTarget::baseDesign().isExported({ExportTarget::png}));
  EXPECT_TRUE(EditorPreviewTarget::of(PreviewPlatform::watchOS).isExported(pngAndWatch));
  EXPECT_FALSE(EditorPreviewTarget::of(PreviewPlatform::macOS).isExported(pngAndWatch));
  EXPECT_TRUE(EditorPreviewTarget::of(PreviewPlatform::website).isExported({}));  // empty: all
  EXPECT_TRUE(
      EditorPreviewTarget::of(PreviewPlatform::website).isExported({ExportTarget::website}));
}

}  // namespace
}  // namespace pictova
