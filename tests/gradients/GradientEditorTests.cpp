/*
 * Drives a GradientEditor through in-memory bindings and checks what it shows, what it writes and
 * how it handles its designer window. The fixture holds the bound gradient and the library in Held
 * objects; their shared values let a test change the model behind the editor, and the write
 * counter tells an untouched model from one rewritten with an equal value. A library changed while
 * an editor exists needs a refresh() before the editor is read. The designer tests use the
 * fixture's window as parent, along with the colour environment installed on it, and follow the
 * designer from opening to its end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <memory>

#include "colors/ProjectColorEnvironment.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditor.h"
#include "gradients/GradientFixtures.h"
#include "ui/ElidedLabel.h"
#include "ui/WindowFrameAutosaver.h"

namespace pictova {
namespace {

using testing::blue;
using testing::gradientOf;
using testing::Held;
using testing::red;
using testing::stopAt;

// Each test gets a fresh window, bound gradient and empty library. Editors are locals of the test,
// so they are destroyed before these members.
class GradientEditorTest : public ::testing::Test {
 protected:
  GradientEditorTest() {
    // The radial kind, the angle and the scale differ from the bound linear gradient, and both
    // alphas are below 1, so the opacity rule has something to change.
    translucent.name = "Glass";
    translucent.kind = GradientKind::radial;
    translucent.angle = 12;
    translucent.scaleX = 2;
    translucent.stops = {stopAt(0, {1, 0, 0, 0.25}), stopAt(1, {0, 0, 1, 0.5})};
  }

  // The test owns the editor although window is passed to it as well. The unique_ptr must go out
  // of scope before the fixture does, or the editor would be deleted twice.
  std::unique_ptr<GradientEditor> makeEditor(bool supportsOpacity) {
    auto editor = std::make_unique<GradientEditor>(gradient.binding(), library.binding(),
                                                   supportsOpacity, &window);
    return editor;
  }

  QWidget window;
  // Has to be declared after window, since members are initialised in declaration order and
  // install() works on that window.
  ProjectColorEnvironment* environment = ProjectColorEnvironment::install(&window);
  Held<IconGradient> gradient{gradientOf(GradientKind::linear, {stopAt(0, red), stopAt(1, blue)})};
  Held<std::vector<IconGradient>> library;
  IconGradient translucent;
};

TEST_F(GradientEditorTest, SummaryShowsTheStoredValueUnnormalised) {
  // One stop and no stops are reported as they are, without being filled up to a drawable pair.
  // The plural stays fixed too, hence "1 stops".
  EXPECT_EQ(GradientEditor::summaryText(gradientOf(GradientKind::linear, {stopAt(0, red)})),
            QStringLiteral("Linear · 1 stops"));
  EXPECT_EQ(GradientEditor::summaryText(gradientOf(GradientKind::freeform, {})),
            QStringLiteral("Freeform · 0 stops"));
  auto editor = makeEditor(true);
  EXPECT_EQ(editor->summaryLabel()->fullText(), QStringLiteral("Linear · 2 stops"));
  EXPECT_EQ(editor->nameLabel()->toolTip(), QStringLiteral("Test"));
}

TEST_F(GradientEditorTest, LibraryMenuShowsOnlyWithLibraryGradients) {
  auto editor = makeEditor(true);
  // isVisible() is true only when the ancestors are shown as well. Without this line the check for
  // the hidden library button would pass for the wrong reason.
  window.show();
  EXPECT_FALSE(editor->libraryButton()->isVisible());
  EXPECT_TRUE(editor->editButton()->isVisible());

  *library.value = {translucent, gradientOf(GradientKind::linear, {stopAt(0, red)})};
  editor->refresh();
  EXPECT_TRUE(editor->libraryButton()->isVisible());
  // The menu is never popped up here, so the signal is sent by hand before the actions are read.
  emit editor->libraryMenu()->aboutToShow();
  const auto actions = editor->libraryMenu()->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("Glass"));
  EXPECT_EQ(actions[1]->text(), QStringLiteral("Test"));

  // The trigger has to write through the binding: the stored kind goes from linear to radial.
  actions[0]->trigger();
  EXPECT_EQ(gradient.value->kind, GradientKind::radial);
}

TEST_F(GradientEditorTest, ChoosingALibraryGradientCopiesItUnderTheBoundId) {
  *library.value = {translucent};
  for (const bool supportsOpacity : {true, false}) {
    SCOPED_TRACE(supportsOpacity);
    // Taken again on each pass. The first pass has already stored its copy, so the second also
    // shows that the id survives repeated choices.
    const Uuid boundId = gradient.value->id;
    auto editor = makeEditor(supportsOpacity);
    editor->chooseLibraryGradient(translucent.id);

    IconGradient expected = translucent;
    expected.id = boundId;
    // An editor without opacity support stores opaque stops: the alphas 0.25 and 0.5 both become
    // 1, while red, green and blue stay.
    if (!supportsOpacity)
      for (auto& stop : expected.stops) stop.color.alpha = 1;
    EXPECT_EQ(*gradient.value, expected);
    // The library entry keeps its own id and alphas, even when the stored copy was made opaque.
    EXPECT_EQ(library.value->front(), translucent);
    EXPECT_EQ(editor->summaryLabel()->fullText(), QStringLiteral("Radial · 2 stops"));
  }
  const int writes = *gradient.writes;
  // An id that no library entry has must cause no write. The count is compared because rewriting
  // the same value would not show in the gradient.
  makeEditor(true)->chooseLibraryGradient(Uuid::generate());
  EXPECT_EQ(*gradient.writes, writes);
}

TEST_F(GradientEditorTest, EditOpensOneDesignerAndPushesProjectColoursWhileOpen) {
  auto editor = makeEditor(true);
  window.show();
  const std::vector<ProjectColorSwatch> first{{Uuid::generate(), "Brand", {1, 0, 0, 1}}};
  // Set before the designer exists, so it has to receive these colours on opening. The second list
  // is set while it is open and has to be passed on.
  environment->setColors(first);

  editor->editButton()->click();
  GradientDesignerWindow* designer = editor->designerController()->window();
  ASSERT_NE(designer, nullptr);
  EXPECT_TRUE(designer->isVisible());
  EXPECT_EQ(designer->windowTitle(), QStringLiteral("Gradient Designer"));
  EXPECT_EQ(designer->minimumSize(), QSize(820, 600));
  EXPECT_TRUE(designer->isWindow());
  EXPECT_EQ(designer->parentWidget(), &window);
  EXPECT_EQ(designer->colorEnvironment()->colors(), first);

  const std::vector<ProjectColorSwatch> second{{Uuid::generate(), "Accent", {0, 1, 0, 1}}};
  environment->setColors(second);
  EXPECT_EQ(designer->colorEnvironment()->colors(), second);

  // A second click keeps the window that is already open instead of creating another.
  editor->editButton()->click();
  EXPECT_EQ(editor->designerController()->window(), designer);

  designer->close();
  EXPECT_FALSE(editor->designerController()->hasSession());
  // Closed: a colour change reaches no designer and opens none.
  environment->setColors(first);
  EXPECT_FALSE(editor->designerController()->hasSession());
}

TEST_F(GradientEditorTest, TheDesignerOpensAtItsDefaultSizeThenWhereItWasLeft) {
  const QString key = WindowFrameAutosaver::settingsKey(QStringLiteral("GradientDesignerWindow"));
  // A frame saved by an earlier run would replace the default size in the first check.
  QSettings().remove(key);
  auto editor = makeEditor(true);
  window.show();
  editor->openDesigner();
  GradientDesignerWindow* designer = editor->designerController()->window();
  EXPECT_EQ(designer->size(), QSize(980, 700));
  // Larger than the minimum of 820 x 600, so the size is not clamped and can be told from the
  // default on reopening.
  designer->resize(900, 650);
  designer->close();
  EXPECT_TRUE(QSettings().contains(key));

  editor->openDesigner();
  EXPECT_EQ(editor->designerController()->window()->size(), QSize(900, 650));
  editor->designerController()->window()->close();
  QSettings().remove(key);
}

TEST_F(GradientEditorTest, TheDesignerClosesWithItsControlAndWritesNothing) {
  auto editor = makeEditor(true);
  window.show();
  editor->openDesigner();
  // A QPointer turns null when its object is destroyed, so the later check proves deletion and not
  // just hiding. No event loop runs after reset(), so the deletion cannot be deferred.
  QPointer<GradientDesignerWindow> designer = editor->designerController()->window();
  ASSERT_TRUE(designer);
  const int writes = *gradient.writes;
  editor.reset();
  EXPECT_TRUE(designer.isNull());
  EXPECT_EQ(*gradient.writes, writes);
}

}  // namespace
}  // namespace pictova
