// Keeping a colour in the project palette and opening the colour library.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorTestSupport.h"
#include "editor/FiniteNumbers.h"

namespace pictova {
namespace {

using testing::EditorHarness;
using testing::RecoverySetup;

// A library panel the test opens and closes.
struct FakeLibrary {
  // The callbacks capture this, so the library must stay where it is while the editor holds the
  // link. A false from addColorToOpenSession tells the editor that no session took the colour, and
  // the project keeps it instead.
  ColorLibraryLink link() {
    ColorLibraryLink link;
    link.addColorToOpenSession = [this](const RGBAColor& color) {
      if (!open) return false;
      working.push_back({Uuid::generate(), "Working", color});
      return true;
    };
    // Records what it was asked to show but leaves open alone, so each test decides for itself
    // whether the panel counts as open.
    link.show = [this](const std::string& name, const std::vector<ProjectColorSwatch>& colors,
                       const std::vector<ProjectColorMap>&, const std::vector<IconGradient>&,
                       ColorLibraryLink::WriteBack back) {
      ++shown;
      shownName = name;
      shownColors = colors;
      writeBack = std::move(back);
    };
    // No value means the panel is closed; an open panel without colours returns an empty list
    // instead.
    link.liveColors = [this] { return open ? std::optional(working) : std::nullopt; };
    return link;
  }

  bool open = false;
  std::vector<ProjectColorSwatch> working;
  int shown = 0;
  std::string shownName;
  std::vector<ProjectColorSwatch> shownColors;
  ColorLibraryLink::WriteBack writeBack;
};

class ProjectColorActionsTest : public ::testing::Test {
 protected:
  ProjectColorActionsTest() { editor.setColorLibrary(library.link()); }
  // A project without a palette reads as an empty list, so tests can ask for colours before the
  // first one is added.
  std::vector<ProjectColorSwatch> colors() const {
    return harness.document.colorPalette ? harness.document.colorPalette->colors
                                         : std::vector<ProjectColorSwatch>{};
  }

  RecoverySetup recovery;
  EditorHarness harness{recovery};
  EditorView& editor = harness.editor;
  FakeLibrary library;
};

TEST_F(ProjectColorActionsTest, AddingKeepsNewClampedColoursAndOpensTheLibrary) {
  struct Case {
    RGBAColor given;
    RGBAColor kept;
    std::size_t count;  // colours in the palette afterwards
  };
  const double nan = std::nan("");
  // The cases run on one project, so the counts build up: the repeated red keeps it at 1. Channels
  // are clamped to 0 to 1, which turns 1.2 into 1 and -0.1 into 0; NaN becomes 0, and the
  // infinities become 1 and 0, in alpha too.
  const Case cases[] = {
      {{1, 0, 0, 1}, {1, 0, 0, 1}, 1},
      {{1, 0, 0, 1}, {1, 0, 0, 1}, 1},  // already there
      {{1.2, -0.1, 0.5, 1}, {1, 0, 0.5, 1}, 2},
      {{nan, 0.2, HUGE_VAL, -HUGE_VAL}, {0, 0.2, 1, 0}, 3},
  };
  int shown = 0;
  for (const Case& c : cases) {
    editor.addCurrentColor(c.given);
    // The library is shown for every call, including the one whose colour was already in the
    // palette.
    EXPECT_EQ(library.shown, ++shown);
    ASSERT_EQ(colors().size(), c.count);
    EXPECT_EQ(colors().back().color, c.kept);
  }
  EXPECT_EQ(harness.document.colorPalette->name, "Brand Colors");
  EXPECT_EQ(colors()[0].name, "Color 1");
  EXPECT_EQ(colors()[2].name, "Color 3");
  EXPECT_TRUE(hasOnlyFiniteNumbers(harness.document));
  // Four calls leave three undo steps, because the duplicate changed nothing.
  EXPECT_EQ(editor.undoController().undoStack().count(), 3);

  // Named by the count, whatever the earlier names are.
  IconProject project = harness.document;
  for (auto& swatch : project.colorPalette->colors) swatch.name = "Mine";
  project.colorPalette->colors.push_back({Uuid::generate(), "Other", {0, 0, 1, 1}});
  project.colorPalette->colors.push_back({Uuid::generate(), "Other", {0, 1, 1, 1}});
  editor.setDisplayedProject(project);
  editor.addCurrentColor({0.3, 0.3, 0.3, 1});
  // Three renamed colours and two pushed ones make five, so the added one is the sixth.
  EXPECT_EQ(colors().back().name, "Color 6");
}

TEST_F(ProjectColorActionsTest, AnOpenLibraryTakesTheColourInsteadOfTheProject) {
  library.open = true;
  editor.addCurrentColor({0, 1, 0, 1});
  EXPECT_FALSE(harness.document.colorPalette);
  // The colour went to the panel's working list, and the project did not even get a palette.
  EXPECT_EQ(library.working.size(), 1u);
  EXPECT_EQ(library.shown, 1);
  EXPECT_EQ(editor.projectColorSwatches(), library.working);  // the panel's colours while open
  library.open = false;
  // With the panel closed the swatches come from the project again, which has none.
  EXPECT_TRUE(editor.projectColorSwatches().empty());
}

TEST_F(ProjectColorActionsTest, TheLibraryOpensOnTheBasePaletteAndWritesIntoIt) {
  // Another target is chosen on purpose: the palette must still be read from and written to the
  // base design, without creating an iOS variant.
  editor.setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
  editor.commandActions().showColorLibrary();
  EXPECT_EQ(library.shownName, "Brand Colors");
  // The project has no palette yet, so the library receives the default name and no colours.
  EXPECT_TRUE(library.shownColors.empty());
  ASSERT_TRUE(library.writeBack);
  library.writeBack({"Studio", {{Uuid::generate(), "Ink", {0, 0, 0, 1}}}}, {}, {});
  // Writing back creates the palette when there was none and takes over its name.
  ASSERT_TRUE(harness.document.colorPalette);
  EXPECT_EQ(harness.document.colorPalette->name, "Studio");
  EXPECT_TRUE(harness.document.variants.empty());
}

}  // namespace
}  // namespace pictova
