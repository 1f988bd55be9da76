// The colour library as the editor window opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../editor/EditorTestSupport.h"
#include "colorlibrary/ColorLibrarySheet.h"
#include "colorlibrary/ColorLibrarySheetModel.h"
#include "LibraryTestSupport.h"
#include "colors/ChooserNumberRow.h"
#include "colors/ProjectColorChooser.h"
#include "colors/SaturationBrightnessField.h"
#include "editor/EditorWindow.h"
#include "gradients/GradientDesignerSheet.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditor.h"
#include "gradients/GradientPresets.h"

namespace pictova {
namespace {

using testing::drainQueuedWork;

// An editor window on a document the test holds, counting the document's writes.
struct Window {
  // Takes the project by value and moves it in. The members are built in declaration order, so
  // recovery and document exist before window's initialiser uses them. They are destroyed in
  // reverse, so the editor window goes while its binding's targets are still alive.
  explicit Window(IconProject project) : document(std::move(project)) {}
  testing::RecoverySetup recovery;
  IconProject document;
  int writes = 0;
  // The binding's two lambdas capture this, so the struct must stay at the address where it was
  // built; each test makes it in place as a local.
  std::unique_ptr<EditorWindow> window = std::make_unique<EditorWindow>(
      Binding<IconProject>{[this] { return document; },
                           [this](const IconProject& p) {
                             // Every write counts, even one that stores an equal project, so a
                             // count of zero proves more than an unchanged document would.
                             ++writes;
                             document = p;
                           }},
      [] { return std::nullopt; }, recovery.editorEnvironment());
  ColorLibraryWindowController& library() { return window->colorLibrary(); }
  // The sheet is looked up through the panel on each call and is null while no panel exists. A
  // pointer or model reference taken before a close must be fetched again after reopening.
  ColorLibrarySheet* sheet() {
    return library().panel() ? library().panel()->findChild<ColorLibrarySheet*>() : nullptr;
  }
};

TEST(ColorLibraryInTheEditor, ProjectColorsOpensTheLibraryAndLookingChangesNothing) {
  // The two rounds cover a project with no palette and one whose palette a normalising commit
  // would alter: " Untrimmed " would lose its spaces and the empty swatch name would become "Color
  // 1". An unwanted commit on close would therefore show in the document too.
  for (const bool withPalette : {false, true}) {
    IconProject project;
    if (withPalette)
      project.colorPalette =
          ProjectColorPalette{" Untrimmed ", {{Uuid::generate(), "", {1, 0, 0, 1}}}};
    Window w(project);
    w.window->commandActions().showColorLibrary();
    ASSERT_TRUE(w.sheet()) << "the Project Colors command opens the panel";
    EXPECT_TRUE(w.library().panel()->isVisible());
    EXPECT_TRUE(w.library().panel()->isWindow());
    w.library().panel()->close();
    // The panel is looked for only after the queued work has run, because a close by the user may
    // finish through the event queue.
    drainQueuedWork();
    EXPECT_FALSE(w.library().panel());
    EXPECT_EQ(w.writes, 0) << withPalette;
    EXPECT_EQ(w.document, project);
    // Opening and closing must not leave an undo step either, which neither the write count nor
    // the comparison would reveal by itself.
    EXPECT_EQ(w.window->editor().undoController().undoStack().count(), 0);
  }
}

TEST(ColorLibraryInTheEditor, EditsReachTheDocumentLiveAndTheCloseNormalises) {
  Window w(IconProject{});
  w.window->commandActions().showColorLibrary();
  ColorLibrarySheetModel& model = w.sheet()->model();
  model.addColor();
  // The palette is optional in the project, so this must hold before the next line dereferences
  // it. No close or event processing comes between the edit and the check: the write is immediate.
  ASSERT_TRUE(w.document.colorPalette);
  EXPECT_EQ(w.document.colorPalette->colors.size(), 1u);
  // The window's pickers offer the library's working colours.
  EXPECT_EQ(w.window->editor().projectColorSwatches().size(), 1u);
  model.addGradient();
  EXPECT_EQ(w.document.globalGradients.size(), 1u);

  // This is a copy. Changing its name has no effect until setPalette hands it back to the session,
  // which is the path an outside writer takes.
  auto palette = w.sheet()->model().session().palette();
  palette.name = "  Spaced  ";
  w.sheet()->model().session().setPalette(palette);
  w.library().close();
  drainQueuedWork();
  // The padded name went into the session as typed; the trimmed "Spaced" is what the closing
  // commit leaves in the document.
  EXPECT_EQ(w.document.colorPalette->name, "Spaced");
  EXPECT_FALSE(w.library().liveColors());
}

TEST(ColorLibraryInTheEditor, AClosingWindowCommitsTheOpenLibraryAtOnce) {
  Window w(IconProject{});
  w.window->commandActions().showColorLibrary();
  w.sheet()->model().addColor();
  auto palette = w.sheet()->model().session().palette();
  // A blank name is replaced on the final commit by one made from the position: index 0 gives
  // "Color 1". Finding that name in the document proves that the normalising commit ran, not just
  // a live write.
  palette.colors[0].name = " ";
  w.sheet()->model().session().setPalette(palette);
  // The close path commits before the document is saved; so does the teardown.
  ASSERT_TRUE(w.window->stopExportBeforeClosing());
  // No queued work is drained before these checks, so a commit or close left to the event loop
  // would fail here.
  ASSERT_TRUE(w.document.colorPalette);
  EXPECT_FALSE(w.library().panel());
  EXPECT_EQ(w.document.colorPalette->colors[0].name, "Color 1") << "the normalised final commit";
  // The call above closed the library, so it is opened again to test the second route, destruction
  // of the window with the panel still open.
  w.window->commandActions().showColorLibrary();
  palette = w.sheet()->model().session().palette();
  palette.colors[0].name = " ";
  w.sheet()->model().session().setPalette(palette);
  // Only the editor window is destroyed. The document belongs to the fixture and can still be read
  // afterwards.
  w.window.reset();
  EXPECT_EQ(w.document.colorPalette->colors[0].name, "Color 1") << "the normalised final commit";
  // Taken after the teardown commit, so that only writes made by leftover queued work can change
  // it.
  const int writes = w.writes;
  drainQueuedWork();
  EXPECT_EQ(w.writes, writes) << "nothing arrives after the window is gone";
}

TEST(ColorLibraryInTheEditor, TheInspectorsDesignerAndTheLibraryEditOneGradientList) {
  IconProject project;
  IconLayer layer;
  layer.name = "Badge";
  layer.gradient = IconGradient::makeDefault();
  layer.gradientEnabled = true;
  project.layers = {layer};
  Window w(project);
  w.window->resize(1480, 920);
  w.window->show();
  // The layer with its gradient switched on is selected before the inspector is searched for its
  // GradientEditor.
  w.window->editor().setSelection({layer.id}, layer.id);
  auto* control = w.window->inspector()->findChild<GradientEditor*>();
  ASSERT_TRUE(control);
  // The designer opens before the library and so first reads the project's list.
  control->openDesigner();
  auto* designer =
      static_cast<GradientDesignerSheet*>(control->designerController()->window()->content());

  w.window->commandActions().showColorLibrary();
  ColorLibrarySheetModel& library = w.sheet()->model();
  // The library now holds a gradient that the designer did not see when it opened. Saving the
  // preset must add to this list; writing back the earlier one would lose "Gradient 1".
  library.addGradient();
  GradientPresets::saveDraftAsPreset(designer->model());
  ASSERT_EQ(library.session().gradients().size(), 2u) << "the preset lands in the open library";
  // Another library edit after the preset forces a further commit. If the library kept a list from
  // before the preset, this commit would remove it from the document.
  library.addColor();
  w.library().close();
  drainQueuedWork();
  ASSERT_EQ(w.document.globalGradients.size(), 2u) << "both survive the library's commits";
  EXPECT_EQ(w.document.globalGradients[0].name, "Gradient 1");
}

TEST(ColorLibraryInTheEditor, ReturnInAFieldKeepsTheTypedColourAndDoneTakesItElsewhere) {
  IconProject project;
  project.colorPalette = ProjectColorPalette{"Brand", {{Uuid::generate(), "Blue", {0, 0, 1, 1}}}};
  Window w(project);
  w.window->show();
  w.window->commandActions().showColorLibrary();
  QWidget* panel = w.library().panel();
  ASSERT_TRUE(panel);
  panel->activateWindow();
  // The focus and Return checks below depend on the panel being the active window, so the test
  // stops here if activation does not happen.
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
  auto* chooser = panel->findChild<ProjectColorChooser*>();
  ASSERT_TRUE(chooser);
  // Reads the document afresh on each call, so the waits below see a colour that arrives later.
  const auto stored = [&] { return w.document.colorPalette->colors.at(0).color; };
  // The tolerance absorbs rounding but is smaller than one 8-bit step: 127/255 and 128/255 differ
  // by about 0.0039, well over 0.001, so a channel that is off by one still fails.
  const auto near = [](const RGBAColor& a, const RGBAColor& b) {
    return std::abs(a.red - b.red) < 1e-3 && std::abs(a.green - b.green) < 1e-3 &&
           std::abs(a.blue - b.blue) < 1e-3 && std::abs(a.alpha - b.alpha) < 1e-3;
  };

  QLineEdit* hex = chooser->hexField();
  QTest::mouseClick(hex, Qt::LeftButton);
  hex->selectAll();
  // The text has spaces, lower case and no hash sign, and must still be accepted. Its middle byte
  // 80 is 128 in decimal, hence the green value of 128/255 expected below.
  QTest::keyClicks(hex, "  ff8000 ");
  QTest::keyClick(hex, Qt::Key_Return);
  ASSERT_TRUE(w.library().panel()) << "Return in the hex field leaves the library open";
  EXPECT_EQ(hex->text(), "#FF8000") << "and shows the text it took";
  EXPECT_TRUE(QTest::qWaitFor([&] { return near(stored(), {1, 128 / 255.0, 0, 1}); }));

  ChooserNumberRow* red = nullptr;
  ChooserNumberRow* saturation = nullptr;
  for (ChooserNumberRow* row : chooser->numberRows()) {
    if (row->accessibleName() == "R") red = row;
    if (row->accessibleName() == "S") saturation = row;
  }
  ASSERT_TRUE(red && saturation);
  QTest::mouseClick(red, Qt::LeftButton);
  red->selectAll();
  // Red goes from 255 to 0 while green stays at 128, which shows that the row edits one channel of
  // the colour left by the hex field.
  QTest::keyClicks(red, "0");
  QTest::keyClick(red, Qt::Key_Return);
  ASSERT_TRUE(w.library().panel()) << "Return in R leaves the library open";
  EXPECT_TRUE(QTest::qWaitFor([&] { return near(stored(), {0, 128 / 255.0, 0, 1}); }));

  // A focused row follows a drag in the saturation and brightness field.
  QTest::mouseClick(saturation, Qt::LeftButton);
  auto* field = chooser->findChild<SaturationBrightnessField*>();
  ASSERT_TRUE(field);
  // The middle of the width stands for half saturation, and the one-pixel move that turns the
  // press into a drag still reads as 50.
  const QPoint middle(field->width() / 2, field->height() / 2);
  QTest::mousePress(field, Qt::LeftButton, {}, middle);
  QTest::mouseMove(field, middle + QPoint(1, 0));
  // Checked before the release, so the row has to follow during the drag although it has the
  // focus.
  EXPECT_EQ(saturation->text(), "50");
  QTest::mouseRelease(field, Qt::LeftButton, {}, middle + QPoint(1, 0));

  // With no text field taking the key, Return is Done.
  QApplication::focusWidget()->clearFocus();
  QTest::keyClick(panel, Qt::Key_Return);
  drainQueuedWork();
  EXPECT_FALSE(w.library().panel());
}

}  // namespace
}  // namespace pictova
