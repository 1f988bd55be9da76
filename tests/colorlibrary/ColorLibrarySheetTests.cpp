// The library sheet's widgets over a session.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "LibraryTestSupport.h"
#include "colorlibrary/ColorLibrarySheet.h"
#include "colorlibrary/LibraryColorsPane.h"
#include "colorlibrary/LibraryFooter.h"
#include "colorlibrary/LibraryGradientsPane.h"
#include "colorlibrary/LibraryList.h"
#include "colorlibrary/LibraryListToolbar.h"
#include "colorlibrary/LibraryTileStrip.h"
#include "colorlibrary/PaletteColorEditor.h"
#include "colors/ProjectColorEnvironment.h"
#include "gradients/GradientEditor.h"

namespace pictova {
namespace {

using testing::gradientNamed;
using testing::swatch;

struct Sheet {
  // The sheet member is built from session, done and files, so it is declared after them and is
  // destroyed first, while the session it works on still exists.
  explicit Sheet(ProjectColorPalette palette, std::vector<IconGradient> gradients = {})
      : session(std::move(palette), {}, std::move(gradients)) {
    // Accepts whatever arguments the callback passes, because only the number of library changes
    // is kept.
    session.onLibraryChange = [this](auto&&...) { ++commits; };
  }
  ColorLibrarySession session;
  // Shared with the sheet, so a test can choose the file to import after the sheet has been built.
  std::shared_ptr<testing::FakePaletteFiles> files = std::make_shared<testing::FakePaletteFiles>();
  int done = 0;
  int commits = 0;
  ColorLibrarySheet sheet{
      session, [this] { ++done; }, {files, std::make_shared<testing::FakeSampler>()}};
  ColorLibrarySheetModel& model() { return sheet.model(); }
  LibraryColorsPane& colors() { return *sheet.colorsPane(); }
};

TEST(ColorLibrarySheet, AnEmptyPaletteOffersOnlyAdding) {
  Sheet s({"Brand", {}});
  // The strip has one tile more than there are items: 1 for an empty palette and 3 once two
  // colours exist.
  EXPECT_EQ(s.sheet.tileStrip()->tiles().size(), 1u) << "only the add tile";
  EXPECT_EQ(s.colors().list()->count(), 0);
  EXPECT_FALSE(s.colors().editor()) << "the detail says no colour is selected";
  const auto* toolbar = s.colors().toolbar();
  EXPECT_TRUE(toolbar->addButton()->isEnabled());
  EXPECT_FALSE(toolbar->duplicateButton()->isEnabled());
  EXPECT_FALSE(toolbar->removeButton()->isEnabled());
  EXPECT_FALSE(toolbar->moveUpButton()->isEnabled());
  EXPECT_FALSE(toolbar->moveDownButton()->isEnabled());
  EXPECT_FALSE(s.sheet.footer()->exportButton()->isEnabled());
  EXPECT_EQ(s.sheet.footer()->countLabel()->text(), "0 colors");

  // The add tile comes last. This click and the toolbar's button each add one colour, so both
  // routes are covered by the total of two.
  s.sheet.tileStrip()->tiles().back()->click();
  toolbar->addButton()->click();
  // Lets pending interface updates run before the tiles, list and detail are checked.
  QApplication::processEvents();
  EXPECT_EQ(s.session.palette().colors.size(), 2u);
  EXPECT_EQ(s.sheet.tileStrip()->tiles().size(), 3u);
  EXPECT_EQ(s.colors().list()->count(), 2);
  ASSERT_TRUE(s.colors().editor());
  // The newest colour is selected. It is the last of two, so it can move up but not down.
  EXPECT_EQ(s.colors().editor()->nameField()->text(), "Color 2");
  EXPECT_TRUE(toolbar->moveUpButton()->isEnabled());
  EXPECT_FALSE(toolbar->moveDownButton()->isEnabled());
  EXPECT_TRUE(s.sheet.footer()->exportButton()->isEnabled());
  EXPECT_EQ(s.sheet.footer()->countLabel()->text(), "2 colors");
}

TEST(ColorLibrarySheet, TilesListAndDetailShowOneSelection) {
  Sheet s({"Brand", {swatch("Red", {1, 0, 0, 1}), swatch("Blue", {0, 0, 1, 0.5})}});
  auto tiles = s.sheet.tileStrip()->tiles();
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[1]->toolTip(), "Blue");
  // Follows a selection from the strip to the list and the detail; the setCurrentRow call below
  // goes the other way, from the list to the model.
  tiles[1]->click();
  QApplication::processEvents();
  EXPECT_EQ(s.colors().list()->currentRow(), 1);
  EXPECT_EQ(s.colors().editor()->nameField()->text(), "Blue");

  s.colors().list()->setCurrentRow(0);
  EXPECT_EQ(s.model().selectedSwatch()->name, "Red");

  // Typing a name writes every keystroke back, an empty name stays empty.
  QLineEdit* name = s.colors().editor()->nameField();
  // Kept to compare addresses after typing. If each write rebuilt the detail, the field being
  // typed in would be replaced in the middle of the edit.
  const PaletteColorEditor* editor = s.colors().editor();
  name->selectAll();
  // The name is empty between the old text and the new. Supplying a default name at this point
  // would put text in the way of what the user types next.
  QTest::keyClick(name, Qt::Key_Backspace);
  EXPECT_EQ(s.session.palette().colors[0].name, "");
  QTest::keyClicks(name, "Ruby");
  EXPECT_EQ(s.session.palette().colors[0].name, "Ruby");
  EXPECT_EQ(s.colors().editor(), editor) << "edits keep the detail";
  EXPECT_EQ(s.sheet.tileStrip()->tiles()[0]->toolTip(), "Ruby");
}

TEST(ColorLibrarySheet, SectionsSwapTheHeaderStripPaneAndCount) {
  Sheet s({"Brand", {swatch("Red")}}, {gradientNamed("Sunset"), gradientNamed("Dawn")});
  // Qt reports a child as visible only when its window is shown, so without this the visibility
  // checks would fail whatever the section.
  s.sheet.show();
  EXPECT_TRUE(s.sheet.paletteNameField()->isVisible());
  EXPECT_EQ(s.sheet.paletteNameField()->text(), "Brand");
  EXPECT_TRUE(s.sheet.footer()->pickButton()->isVisible());

  s.model().setLibrarySection(ColorLibrarySheetModel::LibrarySection::gradients);
  EXPECT_FALSE(s.sheet.paletteNameField()->isVisible());
  EXPECT_FALSE(s.sheet.colorMapsButton()->isVisible());
  EXPECT_FALSE(s.sheet.footer()->pickButton()->isVisible());
  EXPECT_EQ(s.sheet.footer()->countLabel()->text(), "2 gradients");
  EXPECT_EQ(s.sheet.tileStrip()->tiles().size(), 3u);
  EXPECT_EQ(s.sheet.tileStrip()->tiles()[0]->toolTip(), "Sunset");
  LibraryGradientsPane& pane = *s.sheet.gradientsPane();
  ASSERT_TRUE(pane.gradientEditor());
  EXPECT_EQ(pane.nameField()->text(), "Sunset");

  // Renaming through the detail updates the header title and the row at once.
  QTest::keyClicks(pane.nameField(), " Glow");
  EXPECT_EQ(s.session.gradients()[0].name, "Sunset Glow");
  EXPECT_EQ(pane.titleLabel()->text(), "Sunset Glow");

  pane.toolbar()->removeButton()->click();
  // The first removal selects "Dawn", which leaves the button enabled; the second empties the
  // list.
  pane.toolbar()->removeButton()->click();
  QApplication::processEvents();
  EXPECT_FALSE(pane.gradientEditor()) << "no gradient: the empty state";
  EXPECT_FALSE(pane.toolbar()->removeButton()->isEnabled());

  s.sheet.footer()->doneButton()->click();
  EXPECT_EQ(s.done, 1);
}

TEST(ColorLibrarySheet, PickersInsideTheLibraryWorkOnTheLibrary) {
  Sheet s({"Brand", {swatch("Red", {1, 0, 0, 1})}}, {gradientNamed("Sunset")});
  s.model().setLibrarySection(ColorLibrarySheetModel::LibrarySection::gradients);
  // The search starts at the editor inside the gradients pane, so it finds the environment that
  // pickers opened from there would use.
  auto* environment = ProjectColorEnvironment::find(s.sheet.gradientsPane()->gradientEditor());
  ASSERT_TRUE(environment);
  EXPECT_EQ(environment->colors(), s.session.palette().colors);
  // Green is not in the palette, so it is added, and the library switches to the colours section
  // to show it.
  environment->actions().addCurrentColor({0, 1, 0, 1});
  EXPECT_EQ(s.session.palette().colors.size(), 2u);
  EXPECT_EQ(s.model().librarySection(), ColorLibrarySheetModel::LibrarySection::colors);
  EXPECT_EQ(environment->colors().size(), 2u) << "the offered colours follow the library";
}

TEST(ColorLibrarySheet, ColourMapsMenuListsMapsThenSaving) {
  Sheet s({"Brand", {swatch("Red")}});
  // Reads the menu again on each call, so the second comparison sees the entries as they are after
  // saving. Separators have no text and are written as "---".
  auto texts = [&] {
    QStringList out;
    for (auto* action : s.sheet.colorMapsButton()->menu()->actions())
      out << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return out;
  };
  // Without saved maps there is no separator, only the save entry, which stays last and is
  // therefore reached through back() below.
  EXPECT_EQ(texts(), QStringList{"Save Current as Color Map"});
  s.sheet.colorMapsButton()->menu()->actions().back()->trigger();
  EXPECT_EQ(texts(), (QStringList{"Brand", "---", "Save Current as Color Map"}));
}

TEST(ColorLibrarySheet, AFailedImportShowsTheAlertUntilDismissed) {
  Sheet s({"Brand", {swatch("Red")}});
  QTemporaryDir folder;
  const std::string path = folder.path().toStdString() + "/bad.json";
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before the import reads it. Its content is valid JSON but holds no palette.
  std::ofstream(path) << "{}";
  s.files->toImport = path;
  s.sheet.footer()->importButton()->click();
  // The click returns while the alert is still open, so the test can inspect it and press its
  // button without a nested event loop.
  ASSERT_TRUE(s.sheet.alert());
  EXPECT_EQ(s.sheet.alert()->windowTitle(), "Color Library");
  EXPECT_EQ(s.sheet.alert()->text(), "This is not a valid Pictova color palette.");
  s.sheet.alert()->button(QMessageBox::Ok)->click();
  QApplication::processEvents();
  EXPECT_FALSE(s.model().errorMessage());
  // The failed import leaves the existing palette as it was.
  EXPECT_EQ(s.session.palette().colors.size(), 1u);
}

}  // namespace
}  // namespace pictova
