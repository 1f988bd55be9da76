/*
 * Drives the whole sidebar through a harness, with mouse, key, drag and paint events sent to the
 * list's viewport. The harness plays the owner: it applies the edits the sidebar reports to its
 * project, and it records edits, file imports and thumbnail requests for the tests to read.
 * Changes a test makes directly to the project reach the sidebar through refresh(). Names are
 * given bottom first, so the last one is the list's first row. Delays run out when a test fires
 * the harness's timers, and some results need a turn of the event loop.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <string>
#include <utility>

#include "layers/LayerDragPayload.h"
#include "layers/LayerRowDelegate.h"
#include "layers/SidebarTestHarness.h"

namespace pictova::test {
namespace {

// Drags the data onto the named row and releases it `y` points below the
// row's top, as the window delivers a drag; true when the list took the drop.
bool dropOnRow(SidebarHarness& harness, const std::string& row, double y, QMimeData* data) {
  // Drag events do not own their mime data, so this helper does. It is declared before the events
  // and therefore outlives them.
  const std::unique_ptr<QMimeData> owned(data);
  const QPointF at(100, harness.rowRect(row).top() + y);
  // Drag moves come in whole points; the release at the exact spot.
  const QPoint over(100, static_cast<int>(at.y()));
  const auto actions = Qt::CopyAction | Qt::MoveAction;
  QWidget* viewport = harness.list().viewport();
  // Enter, move and drop are sent in the order a real drag delivers them, since the list may set
  // up state in the earlier ones.
  QDragEnterEvent enter(over, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(over, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  return drop.isAccepted();
}

// The caller owns the result; the tests pass it to dropOnRow, which deletes it.
QMimeData* urlData(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

// A small regular file in a temporary folder.
QUrl artworkFile(const QTemporaryDir& folder, const std::string& name = "art.png") {
  const std::string path = folder.path().toStdString() + "/" + name;
  // The stream is a temporary, so the file is written and closed by the end of this statement.
  std::ofstream(path) << "png";
  return QUrl::fromLocalFile(QString::fromStdString(path));
}

IconProject fiveLayersTwoHidden() {
  IconProject project = projectWithLayers({"A", "B", "C", "D", "E"});
  layerNamed(project, "B").isVisible = false;
  layerNamed(project, "D").isVisible = false;
  return project;
}

// The tests expect page 0 to be the list, page 1 "No Layers" and page 2 "No Matching Layers".
QStackedWidget& content(SidebarHarness& harness) {
  return *harness.sidebar->findChild<QStackedWidget*>();
}

TEST(LayerSidebar, CountsTheWholeProjectAndNumbersOnlyTheListedRows) {
  SidebarHarness harness(fiveLayersTwoHidden());
  EXPECT_EQ(harness.listedNames(), (std::vector<std::string>{"E", "D", "C", "B", "A"}));

  harness.sidebar->setFilter(LayerNavigatorFilter::hidden);
  EXPECT_EQ(harness.listedNames(), (std::vector<std::string>{"D", "B"}));
  // D is the second layer of the whole stack but the first one listed, so its position is 1.
  EXPECT_EQ(harness.model().row(0).stackPosition, 1);
  EXPECT_EQ(harness.model().row(1).stackPosition, 2);
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(&harness.list())->child(1)->text(QAccessible::Value),
      "Layer 2 in stack");
  // Kept in a variable because findChildren returns a new list, and begin and end must come from
  // the same one. The text counts five layers less the two hidden ones, although just those two
  // are listed.
  const auto labels = harness.sidebar->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
    return label->text() == QString::fromUtf8("5 layers · 3 visible");
  }));

  // A search narrows the list further but leaves the counts alone.
  harness.sidebar->setQuery("d");
  // The hidden filter is still on, so the search works within D and B.
  EXPECT_EQ(harness.listedNames(), (std::vector<std::string>{"D"}));
  EXPECT_EQ(harness.model().row(0).stackPosition, 1);
}

TEST(LayerSidebar, FilterMenuSymbolIsFilledOnlyForARealFilter) {
  EXPECT_EQ(filterMenuSymbolName(LayerNavigatorFilter::all), "line.3.horizontal.decrease");
  for (const auto filter :
       {LayerNavigatorFilter::visible, LayerNavigatorFilter::hidden, LayerNavigatorFilter::locked})
    EXPECT_EQ(filterMenuSymbolName(filter), "line.3.horizontal.decrease.circle.fill");
}

TEST(LayerSidebar, EmptyStatesAndClearFilters) {
  SidebarHarness empty(IconProject{});
  // A search and a filter are both set to show that neither turns the page into "No Matching
  // Layers" when the project has no layers.
  empty.sidebar->setQuery("x");
  empty.sidebar->setFilter(LayerNavigatorFilter::locked);
  EXPECT_EQ(content(empty).currentIndex(), 1) << "No Layers wins over a search";

  SidebarHarness harness(fiveLayersTwoHidden());
  harness.sidebar->setQuery("zzz");
  harness.sidebar->setFilter(LayerNavigatorFilter::hidden);
  EXPECT_EQ(content(harness).currentIndex(), 2) << "No Matching Layers";
  const auto buttons = harness.sidebar->findChildren<QPushButton*>();
  const auto clear = std::find_if(buttons.begin(), buttons.end(),
                                  [](QPushButton* b) { return b->text() == "Clear Filters"; });
  ASSERT_NE(clear, buttons.end());
  (*clear)->click();
  // One click has to reset both the search and the filter; either alone would leave rows out.
  EXPECT_EQ(harness.sidebar->query(), "");
  EXPECT_EQ(harness.sidebar->filter(), LayerNavigatorFilter::all);
  EXPECT_EQ(content(harness).currentIndex(), 0);
  EXPECT_EQ(harness.model().rowCount(), 5);
}

TEST(LayerSidebar, TheCaptionKeepsTheMaskRelationLongest) {
  struct Case {
    const char* name;
    std::vector<int> natural;  // kind, group, mask relation
    int available;
    std::vector<int> expected;
  };
  // Apart from the first case, the widths fill the space left after 8 for each gap: 40 + 34 + 80 +
  // 16 = 170. The group shrinks first, down to 14, then the kind, then the mask relation. At 130
  // the parts share 114, so 80 and 14 leave 20 for the kind. At 40 they share 24, which goes out
  // from the start as 14, 10 and 0.
  const Case cases[] = {
      {"everything fits", {40, 60, 80}, 200, {40, 60, 80}},
      {"the group is elided", {40, 60, 80}, 170, {40, 34, 80}},
      {"the group, then the kind give way", {40, 60, 80}, 130, {20, 14, 80}},
      {"the default column: the mask relation is elided last", {40, 60, 160}, 96, {14, 14, 52}},
      {"no group: the kind gives way to the mask relation", {40, 80}, 100, {14, 78}},
      {"too narrow for the symbols: the end goes first", {40, 60, 80}, 40, {14, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerRowDelegate::captionWidths(c.natural, c.available), c.expected);
  }
}

TEST(LayerSidebar, PlainCtrlAndShiftClicksOnRows) {
  SidebarHarness harness(projectWithLayers({"A", "B", "C", "D"}));
  // The row's rectangle is read again for each click, so a click lands on the named row wherever
  // it is by then.
  auto click = [&](const std::string& row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(harness.list().viewport(), Qt::LeftButton, modifiers,
                      QPoint(100, harness.rowRect(row).center().y()));
  };
  click("D", Qt::NoModifier);
  // D is index 3 in the project but row 0 in the list.
  EXPECT_EQ(harness.selection.ids, idsAt(harness.project, {3}));
  EXPECT_EQ(harness.selection.primary, harness.project.layers[3].id);
  EXPECT_TRUE(harness.model().row(0).isSelected);

  // Shift extends from the last plain click through the listed rows.
  click("A", Qt::ShiftModifier);
  // The range runs from D in row 0 to A in row 3, so all four layers are selected.
  EXPECT_EQ(harness.selection.ids, idsAt(harness.project, {0, 1, 2, 3}));

  // Ctrl takes B out of the selection and then puts it back, leaving the other three alone.
  click("B", Qt::ControlModifier);
  EXPECT_EQ(harness.selection.ids, idsAt(harness.project, {0, 2, 3}));
  click("B", Qt::ControlModifier);
  EXPECT_EQ(harness.selection.ids, idsAt(harness.project, {0, 1, 2, 3}));
}

// What the list's viewport repainted since the last take().
class RepaintedRegion : public QObject {
 public:
  // The filter sits on the viewport because a scroll area's contents are painted there, not on the
  // list widget itself.
  explicit RepaintedRegion(QWidget* viewport) { viewport->installEventFilter(this); }
  // Handles what is pending, then the repaints that asked for.
  QRegion take() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Swapping in an empty region makes the next call report just what was painted after this one.
    return std::exchange(region_, QRegion());
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Regions are added up, so a row painted in several pieces still counts as fully painted.
    if (event->type() == QEvent::Paint) region_ += static_cast<QPaintEvent*>(event)->region();
    // Returning false lets the event through; the viewport still has to paint.
    return false;
  }

 private:
  QRegion region_;
};

TEST(LayerSidebar, AnEditRepaintsTheRowOfItsLayerAlone) {
  SidebarHarness harness(projectWithLayers({"A", "B", "C"}));
  harness.list().setFocus();  // gaining the focus repaints the whole list
  RepaintedRegion repainted(harness.list().viewport());
  // Throws away the first painting of the window and the repaint caused by the focus.
  repainted.take();
  // The button's place comes from the delegate's own geometry, so the test follows a change of
  // layout.
  const auto parts = LayerRowDelegate::geometry(harness.rowRect("B"));
  QTest::mouseClick(harness.list().viewport(), Qt::LeftButton, {}, parts.lockButton.center());
  // Makes sure the click hit the lock; otherwise the repaint checks would say nothing about an
  // edit.
  ASSERT_TRUE(layerNamed(harness.project, "B").isLocked);
  const QRegion region = repainted.take();
  // The part of a row outside the viewport is not painted, so the expected area is clipped to it.
  const QRect shownB = harness.rowRect("B") & harness.list().viewport()->rect();
  // Nothing of B may be left over once the painted region is taken away, so the full row was
  // repainted, not just its button.
  EXPECT_TRUE((QRegion(shownB) - region).isEmpty());
  EXPECT_FALSE(region.intersects(harness.rowRect("A")));
  EXPECT_FALSE(region.intersects(harness.rowRect("C")));
  // A move, or anything else a row does not show, repaints none.
  for (IconLayer& layer : harness.project.layers)
    if (layer.name == "B") {
      // These values are not shown in a row, so the refresh must find B's row equal to the one it
      // had.
      layer.transform.x += 40;
      layer.opacity = 0.5;
    }
  harness.refresh();
  QApplication::processEvents();
  EXPECT_TRUE(repainted.take().isEmpty());
}

TEST(LayerSidebar, AThumbnailRepaintsItsRowOnlyWhileTheRowIsOnScreen) {
  std::vector<std::string> names;
  // Forty rows are meant to overflow the viewport, so that some stay off screen; an ASSERT below
  // confirms it for the last one.
  for (int layer = 0; layer < 40; ++layer) names.push_back("Layer " + std::to_string(layer));
  SidebarHarness harness(projectWithLayers(names));
  harness.timers.fireAll();  // every thumbnail's delay
  RepaintedRegion repainted(harness.list().viewport());
  repainted.take();
  // Plays the renderer: it calls the callback of each request recorded for the layer, older ones
  // included, with an 8 by 8 image, and returns what was repainted as a result.
  auto answer = [&](const std::string& name) {
    const Uuid id = layerNamed(harness.project, name).id;
    for (auto& [layer, done] : harness.thumbnailRenders)
      if (layer == id)
        done(LayerPreviewBitmap{
            *RenderedImage::draw(8, 8, RenderedImage::Format::opaque, [](cairo_t*) {}), 0});
    return repainted.take();
  };
  // The top of the stack is the first row; the bottom lies far below the viewport.
  ASSERT_FALSE(harness.list().viewport()->rect().intersects(harness.rowRect("Layer 0")));
  EXPECT_TRUE(answer("Layer 0").isEmpty());
  // The regions must be equal, so neither a neighbour nor the rest of the viewport may be
  // repainted.
  EXPECT_EQ(answer("Layer 39"),
            QRegion(harness.rowRect("Layer 39") & harness.list().viewport()->rect()));
  // An edit keeps the rows where they are; a move in the stack does not.
  for (const bool reorder : {false, true}) {
    SCOPED_TRACE(reorder ? "moved to the bottom" : "edited in place");
    const std::size_t index =
        std::size_t(std::find_if(harness.project.layers.begin(), harness.project.layers.end(),
                                 [](const IconLayer& layer) { return layer.name == "Layer 38"; }) -
                    harness.project.layers.begin());
    // The layer is copied before the erase, which would leave a reference to it pointing
    // elsewhere. Putting the copy back at the same index keeps the order; putting it at the start
    // makes it the bottom layer.
    IconLayer edited = harness.project.layers[index];
    edited.opacity = 0.5;
    harness.project.layers.erase(harness.project.layers.begin() + std::ptrdiff_t(index));
    harness.project.layers.insert(reorder ? harness.project.layers.begin()
                                          : harness.project.layers.begin() + std::ptrdiff_t(index),
                                  edited);
    harness.refresh();
    harness.timers.fireAll();
    // Clears the repaints caused by the refresh itself, so that the next region comes from the
    // thumbnail alone.
    repainted.take();
    // Read after the refresh, because the move changes the row's place. In the second pass Layer
    // 38 is the last row, where Layer 0 was off screen, so the expected region is empty. A list
    // still using the old row number would repaint a visible row.
    const QRegion shown = QRegion(harness.rowRect("Layer 38") & harness.list().viewport()->rect());
    EXPECT_EQ(answer("Layer 38"), shown);
  }
}

TEST(LayerSidebar, RowButtonsToggleLockAndVisibilityWithoutSelecting) {
  SidebarHarness harness(projectWithLayers({"A"}));
  // Measured once for both clicks, so locking the layer must not shift the visibility button.
  const auto parts = LayerRowDelegate::geometry(harness.rowRect("A"));
  QTest::mouseClick(harness.list().viewport(), Qt::LeftButton, {}, parts.lockButton.center());
  QTest::mouseClick(harness.list().viewport(), Qt::LeftButton, {}, parts.visibilityButton.center());
  EXPECT_TRUE(harness.project.layers[0].isLocked);
  EXPECT_FALSE(harness.project.layers[0].isVisible);
  // A press on a button is used up by the button and must not also count as a click on the row.
  EXPECT_TRUE(harness.selection.ids.empty());
}

// Gives the open rename field, or null when there is none. processEvents does not deliver deferred
// deletes, so they are sent by type here; otherwise the search could find the field of an earlier
// rename.
QLineEdit* renameField(SidebarHarness& harness) {
  // Fields of ended renames go on the next turn of the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return harness.list().viewport()->findChild<QLineEdit*>();
}

TEST(LayerSidebar, RenameEndsByReturnFocusLossOrEscape) {
  SidebarHarness harness(projectWithLayers({"A", "B"}));
  const Uuid a = harness.project.layers[0].id;
  harness.sidebar->activateWindow();
  // Focus changes reach a field just while its window is active, and the focus-loss part below
  // depends on them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(harness.sidebar.get()));

  // Return commits the typed name.
  harness.sidebar->runRowCommand(LayerRowCommand::rename, a);
  ASSERT_NE(renameField(harness), nullptr);
  // Selecting the old name makes the typed text replace it instead of adding to it.
  renameField(harness)->selectAll();
  QTest::keyClicks(renameField(harness), "Sky");
  QTest::keyClick(renameField(harness), Qt::Key_Return);
  QCoreApplication::processEvents();  // the field commits on the next turn
  EXPECT_EQ(harness.project.layers[0].name, "Sky");
  // Besides storing the name, the commit has to clear the rename state, or the sidebar would still
  // count the row as being edited.
  EXPECT_FALSE(harness.sidebar->renameState().renamingLayerID);

  // Losing focus while renaming commits as well.
  harness.sidebar->runRowCommand(LayerRowCommand::rename, a);
  ASSERT_NE(renameField(harness), nullptr);
  renameField(harness)->selectAll();
  QTest::keyClicks(renameField(harness), "Sea");
  harness.list().setFocus(Qt::MouseFocusReason);  // a click elsewhere
  QCoreApplication::processEvents();
  EXPECT_EQ(harness.project.layers[0].name, "Sea");
  EXPECT_FALSE(harness.sidebar->renameState().renamingLayerID);

  // Escape keeps the old name.
  const auto editsBefore = harness.edits.size();
  harness.sidebar->runRowCommand(LayerRowCommand::rename, a);
  ASSERT_NE(renameField(harness), nullptr);
  // The draft now differs from the stored name, so a commit by mistake would show up in the
  // project.
  QTest::keyClicks(renameField(harness), "Land");
  QTest::keyClick(renameField(harness), Qt::Key_Escape);
  EXPECT_EQ(harness.project.layers[0].name, "Sea");
  EXPECT_FALSE(harness.sidebar->renameState().renamingLayerID);
  // Edits without a project are allowed here, since beginning a rename may change the selection.
  // None of those made since then may carry a project.
  for (auto i = editsBefore; i < harness.edits.size(); ++i)
    EXPECT_FALSE(harness.edits[i].project) << "Escape wrote the project";
}

TEST(LayerSidebar, ClosingTheSidebarDuringARenameWritesNothing) {
  SidebarHarness harness(projectWithLayers({"A", "B"}));
  harness.sidebar->activateWindow();
  // The field needs real focus, so that closing the window truly takes it away.
  ASSERT_TRUE(QTest::qWaitForWindowActive(harness.sidebar.get()));
  harness.sidebar->runRowCommand(LayerRowCommand::rename, harness.project.layers[0].id);
  ASSERT_NE(renameField(harness), nullptr);
  QTest::keyClicks(renameField(harness), "Sky");
  // Counted after the rename began, so an edit made by opening the field does not disturb the
  // comparison.
  const auto editsBefore = harness.edits.size();
  // Destroys the sidebar with its list and field. The edits and the project belong to the harness,
  // so they can still be read afterwards.
  harness.sidebar.reset();  // the field loses its focus as the window goes
  EXPECT_EQ(harness.edits.size(), editsBefore);
  EXPECT_EQ(harness.project.layers[0].name, "A");
}

// Layers bottom first A, B, C, D; the list shows D, C, B, A. The reorder
// threshold is 22, the file threshold 23.
TEST(LayerSidebar, DropsEitherSideOfTheRowThresholds) {
  struct Case {
    double y;
    std::vector<std::string> afterReorder;  // A dragged onto row C
    std::size_t fileIndex;                  // files dropped on row C (index 2)
  };
  // At 21.9 A goes above C, giving B, C, A, D; from 22 on it goes below, giving B, A, C, D. Files
  // switch later: 22.9 still inserts above C at index 3, and 23 inserts below it at index 2.
  for (const Case& c : {Case{21.9, {"B", "C", "A", "D"}, 3}, Case{22, {"B", "A", "C", "D"}, 3},
                        Case{22.9, {"B", "A", "C", "D"}, 3}, Case{23, {"B", "A", "C", "D"}, 2}}) {
    SCOPED_TRACE(c.y);
    SidebarHarness harness(projectWithLayers({"A", "B", "C", "D"}));
    const Uuid a = harness.project.layers[0].id;
    // beginLayerDrag does two things: it returns the mime data and records A as the dragged layer.
    // The drop needs both.
    EXPECT_TRUE(dropOnRow(harness, "C", c.y, harness.list().beginLayerDrag(a)));
    EXPECT_EQ(layerNames(harness.project.layers), c.afterReorder);
    EXPECT_EQ(harness.selection, (LayerSelection{.ids = {a}, .primary = a}));
    // The drop itself has to end the drag, since endLayerDrag is not called here.
    EXPECT_FALSE(harness.list().draggedLayerID());
    EXPECT_FALSE(harness.list().dropIndicator());

    // A second harness, because the reorder above has already changed the first one's order.
    SidebarHarness files(projectWithLayers({"A", "B", "C", "D"}));
    QTemporaryDir folder;
    EXPECT_TRUE(dropOnRow(files, "C", c.y, urlData({artworkFile(folder)})));
    ASSERT_EQ(files.imports.size(), 1u);
    // An import is a pair whose second part is the index at which the files go in.
    EXPECT_EQ(files.imports[0].second, c.fileIndex);
  }
}

TEST(LayerSidebar, DropThatKeepsTheOrderWritesNothingAndClearsTheDrag) {
  SidebarHarness harness(projectWithLayers({"A", "B", "C"}));
  const Uuid c = harness.project.layers[2].id;
  // C onto the upper part of the row beneath it (B) is where C already is.
  EXPECT_FALSE(dropOnRow(harness, "B", 5, harness.list().beginLayerDrag(c)));
  EXPECT_TRUE(harness.edits.empty());
  // A refused drop must clear the drag as well, or a later drop could still act on C.
  EXPECT_FALSE(harness.list().draggedLayerID());
}

TEST(LayerSidebar, ForeignDropsNeverReorder) {
  SidebarHarness harness(projectWithLayers({"A", "B", "C"}));
  const Uuid a = harness.project.layers[0].id;
  const std::string aText = a.text();

  // Plain text naming a layer, while a row drag is in progress.
  delete harness.list().beginLayerDrag(a);
  // Deleting the mime data did not end the drag in the list, so this text arrives while A is
  // recorded as dragged. An open drag is therefore not enough; the payload has to be there too.
  auto* text = new QMimeData;
  text->setText(QString::fromStdString(aText));
  EXPECT_FALSE(dropOnRow(harness, "C", 5, text));

  // This layer's payload, but from another window.
  EXPECT_FALSE(
      dropOnRow(harness, "C", 5, LayerDragPayload{QStringLiteral("window-2"), a}.mimeData()));

  // Our own payload after the drag ended elsewhere (cancelled, outside the list).
  QMimeData* stale = harness.list().beginLayerDrag(a);
  // The payload is still valid and from this window, but the list no longer records a drag, so the
  // payload alone is not enough either.
  harness.list().endLayerDrag();
  EXPECT_FALSE(dropOnRow(harness, "C", 5, stale));

  // Checked once after the three drops, so it covers them together.
  EXPECT_TRUE(harness.edits.empty());
  EXPECT_EQ(layerNames(harness.project.layers), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(LayerSidebar, FilesGoOnTopWhileFilteredAndFoldersOrRemoteURLsAreRefused) {
  SidebarHarness harness(projectWithLayers({"A", "B", "C"}));
  QTemporaryDir folder;
  // The temporary folder itself is local but not a regular file, so it must not become an import.
  EXPECT_FALSE(dropOnRow(harness, "B", 5, urlData({QUrl::fromLocalFile(folder.path())})));
  EXPECT_FALSE(dropOnRow(harness, "B", 5, urlData({QUrl("https://example.com/art.png")})));
  EXPECT_TRUE(harness.imports.empty());

  // While searching, rows take no file drops: the files land on top.
  harness.sidebar->setQuery(" ");
  EXPECT_TRUE(dropOnRow(harness, "B", 5, urlData({artworkFile(folder)})));
  ASSERT_EQ(harness.imports.size(), 1u);
  // Index 3 is past the last of three layers, so the file goes on top. Without the search, 5
  // points into B would give index 2.
  EXPECT_EQ(harness.imports[0].second, 3u);
  // And rows cannot be reordered.
  const Uuid a = harness.project.layers[0].id;
  // The same drop would move A above B in an unfiltered list; here it has to be refused without an
  // edit.
  EXPECT_FALSE(dropOnRow(harness, "B", 5, harness.list().beginLayerDrag(a)));
  EXPECT_TRUE(harness.edits.empty());
}

TEST(LayerSidebar, RowMenuRunsOnTheRowsLayer) {
  SidebarHarness harness(projectWithLayers({"A", "B"}));
  const Uuid b = harness.project.layers[1].id;
  // The menu has no parent, so the test owns it and frees it at the end.
  std::unique_ptr<QMenu> menu(harness.sidebar->rowMenu(b, nullptr));
  // actions() returns a new list on each call, so it is stored once to give begin and end from the
  // same list.
  const auto actions = menu->actions();
  const auto hide = std::find_if(actions.begin(), actions.end(),
                                 [](QAction* action) { return action->text() == "Hide Layer"; });
  ASSERT_NE(hide, actions.end());
  (*hide)->trigger();
  EXPECT_FALSE(harness.project.layers[1].isVisible);
  // The neighbour stays visible, so the command went to the row's layer and not to the whole list,
  // even though nothing was selected first.
  EXPECT_TRUE(harness.project.layers[0].isVisible);
}

}  // namespace
}  // namespace pictova::test
