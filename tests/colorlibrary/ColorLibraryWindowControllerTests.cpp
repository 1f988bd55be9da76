/*
 * Checks how the library panel's session lives and when its contents reach the project. An Editor
 * opens the controller with starting values and records the commits it gets back. Edits commit at
 * once, while close() hides the panel and leaves the final, normalised commit to the event loop,
 * so the tests look at the state both before and after drainQueuedWork(). closeNow() does the same
 * work without waiting. The last test covers the gradient list that the designer shares with an
 * open session.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "colorlibrary/ColorLibraryWindowController.h"
#include "LibraryTestSupport.h"

namespace pictova {
namespace {

using testing::drainQueuedWork;
using testing::gradientNamed;
using testing::swatch;

// One editor window's side of the library: the commits it received.
struct Editor {
  // Holds copies of one commit's values, so later edits in the session cannot alter what was
  // recorded.
  struct Received {
    ProjectColorPalette palette;
    std::vector<ProjectColorMap> maps;
    std::vector<IconGradient> gradients;
  };
  // Declared before the controller, which takes its address. Members are destroyed in reverse
  // order, so the window outlives the controller.
  QWidget window;
  // A plain label stands in for the real sheet; these tests drive the session directly and need no
  // controls in the panel.
  ColorLibraryWindowController controller{
      &window, [](ColorLibrarySession&, std::function<void()>) { return new QLabel("library"); }};
  std::vector<Received> commits;

  // The commit callback captures this, so an Editor must stay at its address once it has been
  // opened.
  void open(ProjectColorPalette palette, std::vector<IconGradient> gradients = {}) {
    controller.show(std::move(palette), {}, std::move(gradients),
                    [this](const ProjectColorPalette& p, std::vector<ProjectColorMap> m,
                           std::vector<IconGradient> g) {
                      commits.push_back({p, std::move(m), std::move(g)});
                    });
  }
  // Dereferences the controller's pointer, so it may be called only while a session is open.
  ColorLibrarySession& session() { return *controller.session(); }
};

ProjectColorPalette threeColours() {
  return {
      "Brand",
      {swatch("Red", {1, 0, 0, 1}), swatch("Green", {0, 1, 0, 1}), swatch("Blue", {0, 0, 1, 1})}};
}

TEST(ColorLibraryWindowController, ShowOpensOnePanelAndASecondShowOnlyBringsItForward) {
  Editor editor;
  editor.open(threeColours());
  QWidget* panel = editor.controller.panel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->windowTitle(), "Project Color Library");
  EXPECT_EQ(panel->parentWidget(), &editor.window);
  ASSERT_TRUE(editor.controller.liveColors());
  EXPECT_EQ(editor.controller.liveColors()->size(), 3u);

  // The values of the second call are dropped: the same panel stays and its session still holds
  // Brand, so edits in progress are not overwritten.
  editor.open(ProjectColorPalette{"Other", {}});
  EXPECT_EQ(editor.controller.panel(), panel);
  EXPECT_EQ(editor.session().palette().name, "Brand");
  EXPECT_TRUE(editor.commits.empty()) << "opening commits nothing";
}

TEST(ColorLibraryWindowController, OfferedColoursAreAddedOnceLimitedAndNamedByCount) {
  Editor editor;
  // Without an open session the colour is not taken, and the false result tells the caller so.
  EXPECT_FALSE(editor.controller.addColorToOpenSession({0.5, 0.5, 0.5, 1}));

  editor.open(threeColours());
  // Red 1.3 limits to the stored red: nothing is added, nothing committed.
  EXPECT_TRUE(editor.controller.addColorToOpenSession({1.3, -0.2, 0, 1}));
  EXPECT_EQ(editor.session().palette().colors.size(), 3u);
  EXPECT_TRUE(editor.commits.empty());

  // The name counts swatches, even where a swatch of that name exists.
  ProjectColorPalette palette = threeColours();
  palette.colors[0].name = "Color 4";
  // Setting the palette is itself a live commit. The record is cleared afterwards so that the
  // count below belongs to the added colour alone.
  editor.session().setPalette(palette);
  editor.commits.clear();
  EXPECT_TRUE(editor.controller.addColorToOpenSession({0.2, 0.3, 0.4, 2}));
  const auto& colors = editor.session().palette().colors;
  ASSERT_EQ(colors.size(), 4u);
  // Three swatches plus the new one make 4, so two swatches may share this name; they are told
  // apart by id. Alpha 2 is limited to 1 like the other components.
  EXPECT_EQ(colors[3].name, "Color 4");
  EXPECT_EQ(colors[3].color, (RGBAColor{0.2, 0.3, 0.4, 1}));
  EXPECT_EQ(editor.commits.size(), 1u);
  EXPECT_EQ(editor.controller.liveColors()->size(), 4u);
}

TEST(ColorLibraryWindowController, OpeningAndClosingWithoutAnEditCommitsNothing) {
  Editor editor;
  // A project without a palette is shown an empty one; closing must not
  // store it (nor a normalised copy of an untrimmed name).
  editor.open(ProjectColorPalette{" Brand ", {swatch("", {1, 0, 0, 1})}});
  // The panel is gone at once, but the session stays until the queued part of the close has run.
  editor.controller.close();
  EXPECT_FALSE(editor.controller.panel());
  EXPECT_TRUE(editor.controller.liveColors()) << "live colours stay until the close has run";
  // Nothing was edited, so even the final step must stay silent, although normalising would change
  // both the name and the empty swatch name.
  drainQueuedWork();
  EXPECT_TRUE(editor.commits.empty());
  EXPECT_FALSE(editor.controller.liveColors());
}

TEST(ColorLibraryWindowController, EditsCommitLiveAndTheCloseCommitsTheNormalisedLibraryOnce) {
  Editor editor;
  editor.open(threeColours());
  // Edits a copy and sets it as a whole, so the two blank names arrive as one change and one
  // commit.
  ProjectColorPalette typed = editor.session().palette();
  typed.name = "  ";
  typed.colors[1].name = " ";
  editor.session().setPalette(typed);
  ASSERT_EQ(editor.commits.size(), 1u);
  EXPECT_EQ(editor.commits[0].palette.name, "  ") << "live commits pass the name as typed";

  editor.controller.close();
  EXPECT_EQ(editor.commits.size(), 1u) << "the final commit waits for queued work";
  drainQueuedWork();
  ASSERT_EQ(editor.commits.size(), 2u);
  // Normalising fills the blanks: the palette gets the default name, and the swatch at index 1 is
  // named by its position, Color 2.
  EXPECT_EQ(editor.commits[1].palette.name, "Brand Colors");
  EXPECT_EQ(editor.commits[1].palette.colors[1].name, "Color 2");
  EXPECT_FALSE(editor.controller.liveColors());
  // A second drain shows that the final commit is not queued again.
  drainQueuedWork();
  EXPECT_EQ(editor.commits.size(), 2u);
}

TEST(ColorLibraryWindowController, ReopeningWhileClosingDropsTheOldFinalCommit) {
  Editor editor;
  editor.open(threeColours());
  // The edit matters: without it the old close would have nothing to commit and the test would
  // pass for the wrong reason.
  editor.controller.addColorToOpenSession({0.5, 0.5, 0.5, 1});
  editor.controller.close();
  // Reopened on the project's values before the old close has run.
  editor.open(ProjectColorPalette{"Newer", {swatch("Only", {0, 0, 0, 1})}});
  // Taken after reopening, so the live commit of the added colour is already counted and a later
  // increase can only come from queued work.
  const std::size_t commitsBefore = editor.commits.size();
  drainQueuedWork();
  EXPECT_EQ(editor.commits.size(), commitsBefore) << "no older library written over the new one";
  ASSERT_TRUE(editor.controller.liveColors()) << "the new panel's colours are kept";
  // One colour is the new palette's; the old session had four by then.
  EXPECT_EQ(editor.controller.liveColors()->size(), 1u);
}

TEST(ColorLibraryWindowController, AClosingEditorWindowCommitsAtOnceAndNeverLater) {
  Editor editor;
  editor.open(threeColours());
  editor.controller.addColorToOpenSession({0.5, 0.5, 0.5, 1});
  editor.commits.clear();
  // The final commit and the release of the session both happen inside this call, so the checks
  // below need no drain, and the later drain must add nothing.
  editor.controller.closeNow();
  ASSERT_EQ(editor.commits.size(), 1u);
  EXPECT_EQ(editor.commits[0].palette.colors.size(), 4u);
  EXPECT_FALSE(editor.controller.liveColors());
  drainQueuedWork();
  EXPECT_EQ(editor.commits.size(), 1u);

  // A controller that goes away with a close still queued commits nothing.
  auto gone = std::make_unique<Editor>();
  // Lives outside the Editor because the callback writes to it by reference and the Editor is
  // destroyed first.
  int commits = 0;
  gone->controller.show(threeColours(), {}, {}, [&](auto&&...) { ++commits; });
  gone->controller.addColorToOpenSession({0.5, 0.5, 0.5, 1});
  gone->controller.close();
  // Read after close() but before the controller goes, so it holds the live commit and the final
  // one is still waiting.
  const int before = commits;
  gone.reset();
  drainQueuedWork();
  EXPECT_EQ(commits, before);
}

TEST(ColorLibraryWindowController, TheDesignerAndTheLibraryEditOneGradientList) {
  // One binding is made before the library opens and used throughout. It has to choose between the
  // project's list and the session's at the time of use, not when it is created.
  Editor editor;
  std::vector<IconGradient> project{gradientNamed("Sunset")};
  const auto designerList =
      editor.controller.libraryGradients(Binding<std::vector<IconGradient>>::of(project));

  // Closed: the designer edits the project's list.
  designerList.set({gradientNamed("Sunset"), gradientNamed("Dawn")});
  EXPECT_EQ(project.size(), 2u);

  // Open: a preset the designer saves lands in the session and survives the
  // library's next commit.
  editor.open(threeColours(), project);
  // Reads, extends and sets the whole list, as a binding has no append. Since the library is open
  // now, the list comes from the session and goes back there.
  std::vector<IconGradient> withPreset = designerList.get();
  withPreset.push_back(gradientNamed("Preset"));
  designerList.set(withPreset);
  EXPECT_EQ(editor.session().gradients().size(), 3u);
  EXPECT_EQ(project.size(), 2u) << "the project hears of it through the library's commit";
  // An unrelated colour edit commits the whole library; a session with an outdated gradient list
  // would lose the preset here.
  editor.controller.addColorToOpenSession({0.5, 0.5, 0.5, 1});
  ASSERT_FALSE(editor.commits.empty());
  EXPECT_EQ(editor.commits.back().gradients.size(), 3u);
  EXPECT_EQ(editor.commits.back().gradients[2].name, "Preset");
}

}  // namespace
}  // namespace pictova
