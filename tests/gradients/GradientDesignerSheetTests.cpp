/*
 * Tests the gradient designer from the inline control that opens it to the window, sheet and model
 * inside. Edits to the draft are written at once to the bound gradient and, if the library has an
 * entry with the same id, to that entry as well. Apply keeps the result; Cancel and closing the
 * window put back the gradient as it was bound. Further tests cover the designer's own undo
 * history, gradient files, presets and what happens when the editor window goes away.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <fstream>

#include "colors/ProjectColorEnvironment.h"
#include "gradients/GradientDesignerSheet.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditingColumn.h"
#include "gradients/GradientEditor.h"
#include "gradients/GradientFileTransfer.h"
#include "gradients/GradientFixtures.h"
#include "gradients/GradientPresets.h"
#include "gradients/GradientStopHandle.h"
#include "gradients/GradientStopTrack.h"
#include "gradients/GradientSliderRow.h"
#include "model/GradientTransferDocument.h"
#include "support/WheelNotch.h"
#include "ui/DocumentFileChooser.h"

namespace pictova {
namespace {

using testing::blue;
using testing::gradientOf;
using testing::green;
using testing::Held;
using testing::red;
using testing::stopAt;

// Answers the designer's file questions with prepared paths.
struct FakeChooser : DocumentFileChooser {
  std::optional<std::filesystem::path> chooseFileToImport(QWidget*) override { return importPath; }
  // Records the proposed file name, so a test can check the default that the export offers.
  std::optional<std::filesystem::path> chooseExportDestination(QWidget*,
                                                               const std::string& name) override {
    suggested = name;
    return exportPath;
  }
  // A path left unset is returned as an empty optional, so a test must set the one it needs before
  // it imports or exports.
  std::optional<std::filesystem::path> importPath;
  std::optional<std::filesystem::path> exportPath;
  std::string suggested;
};

// Holds the bound gradient and library outside the widgets, so tests can compare both with their
// state before the designer opened.
class GradientDesignerTest : public ::testing::Test {
 protected:
  GradientDesignerTest() {
    // Stops out of order and translucent: what the binding holds is not normalised.
    *gradient.value = gradientOf(GradientKind::linear,
                                 {stopAt(1, {0, 0, 1, 0.5}), stopAt(0, red), stopAt(0.5, green)});
    gradient.value->name = "  Layer fill ";
    // Copied after the name is set, so a restore has to bring back the spaces, the stop order and
    // the alpha exactly.
    original = *gradient.value;
    other = gradientOf(GradientKind::radial, {stopAt(0, green), stopAt(1, blue)});
    other.name = "Other";
  }

  // Opens the designer through an inline control, as the inspector does.
  GradientDesignerSheet& open(bool supportsOpacity = true) {
    // The editor window owns the control as its Qt parent, so nothing here deletes it.
    control =
        new GradientEditor(gradient.binding(), library.binding(), supportsOpacity, &editorWindow);
    // The chooser has to be in place before a test imports or exports, or the question would not
    // go to the fake.
    control->designerController()->setFileChooser(chooser);
    editorWindow.show();
    control->openDesigner();
    return sheet();
  }
  GradientDesignerWindow* designer() { return control->designerController()->window(); }
  // Looks the sheet up afresh at each call, because closing and reopening can replace it. It must
  // only be called while a designer window exists.
  GradientDesignerSheet& sheet() {
    return *qobject_cast<GradientDesignerSheet*>(designer()->content());
  }
  // Changes the first stop of the draft, which need not be the first stop of the binding because
  // the draft is normalised. The whole draft is set at once, so each call is one undo step.
  void editColour(const RGBAColor& color) {
    IconGradient next = sheet().model().draft();
    next.stops[0].color = color;
    sheet().model().setDraft(next);
  }

  QWidget editorWindow;
  // Installed while the fixture is built, so the colours are available before any control is
  // created in the window.
  ProjectColorEnvironment* environment = ProjectColorEnvironment::install(&editorWindow);
  Held<IconGradient> gradient;
  Held<std::vector<IconGradient>> library;
  IconGradient original;
  IconGradient other;
  GradientEditor* control = nullptr;
  std::shared_ptr<FakeChooser> chooser = std::make_shared<FakeChooser>();
};

TEST_F(GradientDesignerTest, EditsAreLiveApplyKeepsTheNormalisedDraftCancelAndCloseRestore) {
  GradientDesignerSheet& first = open(false);
  // Without opacity support, the draft differs from the binding twice: it is normalised and its
  // stops are made opaque.
  EXPECT_EQ(first.model().draft(), withOpaqueStops(original.normalized()));
  editColour(green);
  // The binding receives the committed form of the draft, in which the spaces around the name are
  // gone.
  EXPECT_EQ(*gradient.value, first.model().committedDraft());
  EXPECT_EQ(gradient.value->name, "Layer fill");
  first.applyButton()->click();
  EXPECT_FALSE(control->designerController()->hasSession());
  EXPECT_EQ(gradient.value->stops[0].color, green);
  for (const auto& stop : gradient.value->stops) EXPECT_EQ(stop.color.alpha, 1);
  EXPECT_TRUE(library.value->empty());  // a layer's gradient never writes the library

  *gradient.value = original;
  open().model();
  editColour(green);
  sheet().cancelButton()->click();
  EXPECT_EQ(*gradient.value, original);  // exactly as bound, unnormalised

  open();
  editColour(blue);
  // Closing the window counts as Cancel, not as Apply.
  designer()->close();
  EXPECT_EQ(*gradient.value, original);
}

TEST_F(GradientDesignerTest, TheWheelOverTheColumnsSlidersChangesNothing) {
  open();
  // At the smallest size the column may need scrolling, the situation in which a wheel turn meant
  // for the scroll area could land on a slider.
  designer()->resize(GradientDesignerWindow::minimumContentSize);
  QTest::qWait(20);  // laid out at its smallest
  const IconGradient opening = sheet().model().draft();
  auto* column = sheet().findChild<GradientEditingColumn*>();
  ASSERT_TRUE(column);
  auto* alpha = column->alphaRow()->slider();
  ASSERT_TRUE(alpha->isVisible());
  // A widget set on a QScrollArea is a child of its viewport, so the scroll area is two parents
  // up.
  auto* scroll = qobject_cast<QScrollArea*>(column->parentWidget()->parentWidget());
  ASSERT_TRUE(scroll);
  scroll->ensureWidgetVisible(alpha);
  // Qt reports one wheel notch as 120, so this is five notches downwards.
  for (int notch = 0; notch < 5; ++notch) testing::wheelOver(alpha, -120);
  EXPECT_EQ(sheet().model().draft(), opening);
  // The binding still holds the unnormalised gradient, which also shows that opening alone writes
  // nothing.
  EXPECT_EQ(*gradient.value, original);
  EXPECT_EQ(designer()->undoStack()->count(), 0);
}

TEST_F(GradientDesignerTest, CancelAfterAColourPushRestoresTheGradientFromBeforeTheOpening) {
  open();
  editColour(green);
  // The project's colours change while the draft is already edited and the binding holds green.
  environment->setColors({{Uuid::generate(), "Brand", {1, 0, 0, 1}}});
  control->openDesigner();  // "Edit…" again: same window, fresh colours
  editColour(blue);
  sheet().cancel();
  // Opening again must not take a new starting point; otherwise Cancel would bring back the green
  // edit.
  EXPECT_EQ(*gradient.value, original);
}

TEST_F(GradientDesignerTest, LibraryWritesMergeByIdIntoTheCurrentList) {
  // The copy keeps its id, and that is what links the library entry to the gradient being
  // designed.
  IconGradient entry = original;
  *library.value = {entry, other};
  open();
  editColour(green);
  EXPECT_EQ(library.value->front().stops[0].color, green);

  // Elsewhere: a gradient is renamed and one is added.
  (*library.value)[1].name = "Renamed";
  IconGradient added = other;
  // Without a new id this entry could not be told apart from the one it was copied from.
  added.id = Uuid::generate();
  library.value->push_back(added);
  // The designer must replace only its own entry in the list as it is now. Writing back the list
  // from the opening would undo the rename and drop the added gradient.
  editColour(blue);
  ASSERT_EQ(library.value->size(), 3u);
  EXPECT_EQ((*library.value)[1].name, "Renamed");
  EXPECT_EQ((*library.value)[2], added);

  // Elsewhere: the gradient being designed is deleted. It stays deleted.
  library.value->erase(library.value->begin());
  editColour(red);
  EXPECT_EQ(library.value->size(), 2u);
  // Cancel restores the bound gradient but must not put the deleted entry back, so the list keeps
  // its two gradients.
  sheet().cancel();
  EXPECT_EQ(library.value->size(), 2u);
  EXPECT_EQ(*gradient.value, original);
}

TEST_F(GradientDesignerTest, UndoShortcutWalksTheDesignersOwnSteps) {
  open();
  const IconGradient opening = sheet().model().draft();
  editColour(green);
  editColour(blue);
  QAction* undo = designer()->undoAction();
  EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
  EXPECT_EQ(undo->shortcutContext(), Qt::WindowShortcut);
  // Qt triggers a window shortcut only if its action belongs to a widget, so having the key
  // sequence is not enough.
  EXPECT_TRUE(designer()->actions().contains(undo));
  undo->trigger();
  EXPECT_EQ(sheet().model().draft().stops[0].color, green);
  undo->trigger();
  EXPECT_EQ(sheet().model().draft(), opening);
  // The oldest step leads back to the normalised opening draft, not to the untouched original;
  // only Cancel restores that.
  EXPECT_EQ(*gradient.value, opening);  // undo writes live too
  designer()->redoAction()->trigger();
  EXPECT_EQ(sheet().model().draft().stops[0].color, green);

  designer()->close();
  open();
  EXPECT_EQ(designer()->undoStack()->count(), 0);  // a fresh history at every opening
}

TEST_F(GradientDesignerTest, ClosingTheEditorWindowWithADesignerOpenWritesNowhere) {
  // A window of its own, allocated on the heap, because the test destroys it while the fixture is
  // still in use.
  auto* window = new QWidget;
  ProjectColorEnvironment::install(window);
  auto* editor = new GradientEditor(gradient.binding(), library.binding(), true, window);
  window->show();
  editor->openDesigner();
  // A QPointer turns null when its object is destroyed, so it can be checked after the deletion.
  QPointer<GradientDesignerWindow> designerWindow = editor->designerController()->window();
  auto* designerSheet = qobject_cast<GradientDesignerSheet*>(designerWindow->content());
  IconGradient next = designerSheet->model().draft();
  next.stops[0].color = green;
  designerSheet->model().setDraft(next);
  // Counted after the edit, so any later difference comes from the destruction itself.
  const int writes = *gradient.writes;
  const int libraryWrites = *library.writes;
  // The editor goes with its parent and takes the designer along. Unlike an ordinary close, this
  // must not write the opening gradient back.
  delete window;
  EXPECT_TRUE(designerWindow.isNull());
  EXPECT_EQ(*gradient.writes, writes);
  EXPECT_EQ(*library.writes, libraryWrites);
}

TEST_F(GradientDesignerTest, SelectionFollowsDeletionAndNoneStaysNone) {
  open();
  GradientEditingColumn& column = *sheet().column();
  auto& model = sheet().model();
  // A copy, since deleting a stop changes the draft's own list.
  const auto stops = model.draft().stops;
  model.setSelectedStopID(stops[1].id);
  column.deleteSelectedStop();
  // Of stops 0, 1 and 2 the middle one is deleted; the third moves up to index 1 and becomes
  // selected.
  EXPECT_EQ(model.selectedStopID(), model.draft().stops[1].id);  // the one that was third
  // With nothing selected, a later edit must not choose a stop by itself, and the column keeps
  // showing its prompt.
  model.setSelectedStopID(std::nullopt);
  editColour(blue);
  EXPECT_EQ(model.selectedStopID(), std::nullopt);
  EXPECT_TRUE(column.showsPrompt());
}

TEST_F(GradientDesignerTest, EachArrowPressOnAStopMarkerIsOneUndoStep) {
  open();
  const IconGradient opening = sheet().model().draft();
  GradientStopHandle* marker = sheet().column()->track()->markers()[0];
  QTest::keyClick(marker, Qt::Key_Right);
  QTest::keyClick(marker, Qt::Key_Right, Qt::ShiftModifier);
  // A plain press moves by 0.01 and one with Shift by 0.1. The two are not merged, so the first
  // undo leaves 0.01.
  EXPECT_NEAR(sheet().model().draft().stops[0].location, opening.stops[0].location + 0.11, 1e-12);
  EXPECT_EQ(designer()->undoStack()->count(), 2);
  designer()->undoAction()->trigger();
  EXPECT_NEAR(sheet().model().draft().stops[0].location, opening.stops[0].location + 0.01, 1e-12);
  designer()->undoAction()->trigger();
  EXPECT_EQ(sheet().model().draft(), opening);
}

class GradientFileTest : public GradientDesignerTest {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the path is returned. An existing file of that name is replaced.
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::path(folder.path().toStdString()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  QTemporaryDir folder;
  std::vector<QString> errors;
};

TEST_F(GradientFileTest, ImportReplacesTheDraftAsOneStepUnderTheDraftsId) {
  IconGradient file =
      gradientOf(GradientKind::freeform, {stopAt(0.2, {1, 0, 0, 0.3}), stopAt(0.9, blue)});
  file.name = "Imported";
  file.stops[1].id = file.stops[0].id;  // a repeated stop id gets a new one
  chooser->importPath = write("in.icongradient", GradientTransferDocument{file}.fileData());
  open(false);
  // Set after opening because the sheet does not exist before. Messages are collected here so that
  // the test can count them.
  sheet().showError = [this](const QString& message) { errors.push_back(message); };
  const IconGradient before = sheet().model().draft();
  sheet().importGradient();
  ASSERT_TRUE(errors.empty());
  const IconGradient& draft = sheet().model().draft();
  // Keeping the draft's id means that the import changes the gradient being designed and does not
  // swap in another one.
  EXPECT_EQ(draft.id, before.id);
  EXPECT_EQ(draft.name, "Imported");
  EXPECT_EQ(draft.kind, GradientKind::freeform);
  ASSERT_EQ(draft.stops.size(), 2u);
  EXPECT_NE(draft.stops[0].id, draft.stops[1].id);
  // The file has alpha 0.3 here, but the designer was opened without opacity, so the import is
  // made opaque too.
  EXPECT_EQ(draft.stops[0].color.alpha, 1);
  EXPECT_EQ(sheet().model().selectedStopID(), draft.stops[0].id);
  designer()->undoAction()->trigger();
  EXPECT_EQ(sheet().model().draft(), before);
}

TEST_F(GradientFileTest, BadFilesLeaveTheDraftAndReportAnError) {
  IconGradient many = gradientOf(GradientKind::linear, {});
  // The loop includes the limit itself, which gives exactly one stop too many.
  for (std::size_t i = 0; i <= GradientFileTransfer::maxImportedStops; ++i)
    many.stops.push_back(stopAt(0.5, red));
  const std::string valid =
      GradientTransferDocument{gradientOf(GradientKind::linear, {stopAt(0, red)})}.fileData();
  std::string wrongMarker = valid;
  // Both names have 16 characters, so only the marker changes and the file stays well-formed.
  wrongMarker.replace(wrongMarker.find("Pictova Gradient"), 16, "Another Gradient");
  std::string huge = valid;
  // 1e999 is valid JSON syntax but too large for a double.
  huge.replace(huge.find("\"angle\" : 0"), 11, "\"angle\" : 1e999");
  const std::pair<const char*, std::string> cases[] = {
      {"not json", "{ nope"},
      {"wrong marker", wrongMarker},
      {"non-finite number", huge},
      {"too many stops", GradientTransferDocument{many}.fileData()},
  };
  open();
  sheet().showError = [this](const QString& message) { errors.push_back(message); };
  const IconGradient before = sheet().model().draft();
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Cleared for each case, so the count below proves one message per failed import.
    errors.clear();
    chooser->importPath = write("bad.icongradient", bytes);
    sheet().importGradient();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].isEmpty());
    EXPECT_EQ(sheet().model().draft(), before);
  }
  errors.clear();
  // This path exists but cannot be read as a file, and it must lead to the same single error.
  chooser->importPath = std::filesystem::path(folder.path().toStdString());  // a folder
  sheet().importGradient();
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(GradientFileTest, ExportWritesTheNormalisedDraftUnderACleanDefaultName) {
  // Outer white space is trimmed, a blank name becomes Gradient, a slash turns into a hyphen and
  // the control character is dropped. The last name is split in two because the letter c would
  // otherwise be read as part of the hex escape.
  const std::pair<std::string, std::string> names[] = {
      {"  Ocean Glow \n", "Ocean Glow.icongradient"},
      {"   ", "Gradient.icongradient"},
      {"a/b\x01"
       "c",
       "a-bc.icongradient"},
  };
  for (const auto& [name, expected] : names) {
    IconGradient g = original;
    g.name = name;
    EXPECT_EQ(GradientFileTransfer::exportFileName(g), expected);
  }
  chooser->exportPath = std::filesystem::path(folder.path().toStdString()) / "out.icongradient";
  open();
  sheet().exportGradient();
  EXPECT_EQ(chooser->suggested, "Layer fill.icongradient");
  const IconGradient back = GradientTransferDocument::readFile(*chooser->exportPath);
  // Reading the file back compares every part of the gradient, with the draft normalised first as
  // the export does.
  EXPECT_EQ(back, sheet().model().draft().normalized());
}

TEST_F(GradientDesignerTest, PresetsApplySaveAndDeleteThroughTheLibrary) {
  open(false);
  auto& model = sheet().model();
  const Uuid draftId = model.draft().id;
  const IconGradient& violet = GradientPresets::colors()[1];
  EXPECT_EQ(violet.name, "Violet Bloom");
  // The presets live in one list that each call returns again, so the reference to the violet one
  // stays valid.
  EXPECT_EQ(&GradientPresets::colors(), &GradientPresets::colors());
  GradientPresets::applyPreset(model, violet);
  // A preset replaces the contents of the draft but not its id, so later writes still go to the
  // same gradient.
  EXPECT_EQ(model.draft().id, draftId);
  EXPECT_EQ(model.draft().kind, GradientKind::radial);
  EXPECT_EQ(model.draft().angle, -45);
  EXPECT_EQ(model.draft().name, "Violet Bloom");
  EXPECT_EQ(model.selectedStopID(), model.draft().stops[0].id);

  IconGradient spaced = model.draft();
  spaced.name = "  Brand  ";
  model.setDraft(spaced);
  GradientPresets::saveDraftAsPreset(model);
  // Saving twice is no update: each save adds an entry with a new id, even though name and
  // contents agree.
  GradientPresets::saveDraftAsPreset(model);
  ASSERT_EQ(library.value->size(), 2u);
  EXPECT_EQ((*library.value)[0].name, "Brand");
  // The name is trimmed only in the saved copy; the draft keeps what was typed.
  EXPECT_EQ(model.draft().name, "  Brand  ");
  EXPECT_NE((*library.value)[0].id, (*library.value)[1].id);
  EXPECT_NE((*library.value)[0].id, draftId);

  IconGradient translucent = (*library.value)[0];
  // A library entry can hold alpha, for instance from a layer that supports it, so applying it
  // must make it opaque again here.
  translucent.stops[0].color.alpha = 0.2;
  GradientPresets::applyPreset(model, translucent);
  EXPECT_EQ(model.draft().stops[0].color.alpha, 1);

  GradientPresets::deletePreset(model, (*library.value)[0].id);
  // An unknown id removes nothing: of the two entries, only the one deleted before is gone.
  GradientPresets::deletePreset(model, Uuid::generate());
  EXPECT_EQ(library.value->size(), 1u);
}

}  // namespace
}  // namespace pictova
