/*
 * Drives a shown editor window through its preview strip: clicks on the target control or a tile
 * and triggered menu entries change the editor's state, and the tests read the result back from
 * that state, the status label, the menu titles and the drawn pixels. The menu is rebuilt before
 * its titles are read, as it shows the state of its last rebuild. Images arrive asynchronously, so
 * tests that look at icon pixels first wait for rendering to end. The last two tests leave the
 * editor out and feed a single tile directly, counting its paint events to see when and where it
 * repaints.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <functional>

#include "EditorTestSupport.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewOptionsMenu.h"
#include "editor/PreviewStrip.h"
#include "editor/PreviewTile.h"
#include "support/PaintCounter.h"

namespace pictova {
namespace {

using testing::RecoverySetup;
using A = IconAppearance;
using P = PreviewPlatform;

// A shown editor window on a document the test holds.
struct Window {
  explicit Window(IconProject project = {}) : document(std::move(project)) {
    // The binding points at the document member, so edits made in the window show up there and
    // tests can read them without asking the editor.
    window = std::make_unique<EditorWindow>(
        Binding<IconProject>::of(document), [] { return std::nullopt; },
        recovery.editorEnvironment());
    window->resize(1400, 900);
    window->show();
  }
  PreviewStrip& strip() { return *window->previewStrip(); }
  EditorView& editor() { return window->editor(); }
  // Finds a button of the target control by its object name. The result is null when that target
  // is not offered, which tests also use to check that a segment is gone.
  QAbstractButton* segment(const char* id) {
    return strip().targetControl()->findChild<QAbstractButton*>(id);
  }
  bool imagesArrived() {
    // Keeps the event loop running until the model reports no rendering. After 20 seconds it gives
    // up and returns false, so callers assert the result before they look at any pixels.
    return QTest::qWaitFor([&] { return !strip().model().isRendering(); }, 20000);
  }

  // The order of these members matters: the window is declared last and so destroyed first, while
  // the document it is bound to and the recovery setup still exist.
  RecoverySetup recovery;
  IconProject document;
  std::unique_ptr<EditorWindow> window;
};

// The titles of a menu's items, submenus as "title >", separators as "-",
// chosen items marked with "*".
std::vector<std::string> titles(QMenu* menu) {
  std::vector<std::string> out;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      out.push_back("-");
      continue;
    }
    std::string title = action->text().toStdString();
    // The submenu sign comes before the check mark, so a checked item with a submenu would read
    // "title > *".
    if (action->menu()) title += " >";
    if (action->isChecked()) title += " *";
    out.push_back(title);
  }
  return out;
}

// Searches the menu's own items for an exact title and does not descend into submenus; nested
// menus are reached by calling it again on the result. Null means that no item with that title
// opens a submenu.
QMenu* submenu(QMenu* menu, const char* title) {
  for (QAction* action : menu->actions())
    if (action->menu() && action->text() == title) return action->menu();
  return nullptr;
}

TEST(PreviewStrip, TheTargetControlAndTheTilesEditTheEditorsDesign) {
  Window window;
  EXPECT_EQ(window.strip().statusLabel()->text(), "Base design · all variants");
  ASSERT_TRUE(window.segment("Android"));
  QTest::mouseClick(window.segment("Android"), Qt::LeftButton);
  EXPECT_EQ(window.editor().state().previewTarget, EditorPreviewTarget::of(P::android));
  EXPECT_EQ(window.strip().statusLabel()->text(), "Android design · all sizes");

  const auto tiles = window.strip().tiles();
  // Ends the test here if the count is wrong, since tiles[2] is used below.
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[2]->objectName(), "Preview 96 px");
  QTest::mouseClick(tiles[2], Qt::LeftButton);
  EXPECT_EQ(window.editor().state().variantPixelSize, 96);
  // Read through the pointer fetched before the click, so selecting a size has to update the
  // existing tile and not replace it.
  EXPECT_TRUE(tiles[2]->tile().isSelected);
  EXPECT_EQ(window.strip().statusLabel()->text(), "Android design · 96 px");

  // Android no longer exported: the strip and the editor return to the base design.
  IconProject project = window.document;
  // The change is made on a copy and handed in through setDisplayedProject, the way a project
  // changed outside the strip would arrive.
  project.targetOutputs.erase(ExportTarget::android);
  window.editor().setDisplayedProject(project);
  EXPECT_EQ(window.editor().state().previewTarget, EditorPreviewTarget::baseDesign());
  // findChild also finds hidden widgets, so the button must really be gone from the control.
  EXPECT_FALSE(window.segment("Android"));
  EXPECT_TRUE(window.segment("base-design")->isChecked());
}

TEST(PreviewStrip, TheOptionsMenuOffersTheVariantsOfTheShownPlatform) {
  Window window;
  PreviewOptionsMenu& menu = window.strip().optionsMenu();
  menu.rebuild();
  EXPECT_EQ(titles(&menu),
            (std::vector<std::string>{"Design variant >", "-", "Evaluation background >"}));
  EXPECT_EQ(titles(submenu(&menu, "Design variant")), (std::vector<std::string>{"All variants *"}));
  EXPECT_EQ(titles(submenu(&menu, "Evaluation background")),
            (std::vector<std::string>{"90% gray *", "50% neutral gray", "75% neutral gray"}));

  window.editor().setPreviewTarget(EditorPreviewTarget::of(P::iOS));
  // Switching the target does not refill the menu for this test; the rebuild does, and submenus
  // are looked up again after it.
  menu.rebuild();
  EXPECT_EQ(titles(&menu), (std::vector<std::string>{"Design variant >", "Size variant >", "-",
                                                     "Evaluation background >"}));
  QMenu* variants = submenu(&menu, "Design variant");
  EXPECT_EQ(titles(variants),
            (std::vector<std::string>{"iOS design *", "-", "New appearance variant >"}));
  EXPECT_EQ(titles(submenu(variants, "New appearance variant")),
            (std::vector<std::string>{"Dark", "Clear", "Tinted", "Mono"}));
  // Each title gives pixels as points times scale: 20 pt at 2× is 40 px, and 60 pt at 3× is 180
  // px.
  EXPECT_EQ(titles(submenu(&menu, "Size variant")),
            (std::vector<std::string>{"All sizes *", "-", "40 px · 20 pt @2×", "60 px · 20 pt @3×",
                                      "120 px · 60 pt @2×", "180 px · 60 pt @3×"}));

  // A new Dark variant: one undo step, shown at once, offered for reset.
  submenu(variants, "New appearance variant")->actions().at(0)->trigger();
  EXPECT_EQ(window.editor().state().appearance, A::dark);
  EXPECT_TRUE(window.document.hasVariant(P::iOS, A::dark, std::nullopt));
  EXPECT_EQ(window.strip().statusLabel()->text(), "Dark variant · all sizes");
  menu.rebuild();
  // The reset entry takes index 2, directly after the two variant submenus, where the separator
  // stood before the variant existed.
  EXPECT_EQ(titles(&menu).at(2), "Reset Current Variant");
  EXPECT_EQ(titles(submenu(&menu, "Design variant")).at(1), "Dark *");
  window.editor().undo();
  // A single undo has to bring the list back to empty; a creation split over two steps would leave
  // something behind.
  EXPECT_TRUE(window.document.variants.empty());
}

// Whether the strip of a menu item left of its text, where the check mark
// goes, is drawn in one colour.
bool markColumnIsBlank(QMenu* menu, QAction* action) {
  // The menu is never popped up here, so it is polished and sized by hand; otherwise the item
  // rectangles and the grabbed picture might not be laid out yet.
  menu->ensurePolished();
  menu->adjustSize();
  const QImage image = menu->grab().toImage();
  const QRect item = menu->actionGeometry(action);
  // One pixel inside the item's top left corner serves as the background colour for the
  // comparison.
  const QRgb background = image.pixel(item.left() + 1, item.top() + 1);
  // The column is taken to be one font height plus 4 pixels wide. With a font height of 16 the
  // scan covers x from left + 1 to left + 19.
  const int textLeft = item.left() + menu->fontMetrics().height() + 4;
  for (int y = item.top() + 1; y < item.bottom(); ++y)
    for (int x = item.left() + 1; x < textLeft; ++x)
      if (image.pixel(x, y) != background) return false;
  return true;
}

TEST(PreviewStrip, OnlyTheChosenOptionCarriesAMark) {
  Window window;
  PreviewOptionsMenu& menu = window.strip().optionsMenu();
  window.editor().setPreviewTarget(EditorPreviewTarget::of(P::iOS));
  menu.rebuild();
  for (const char* title : {"Evaluation background", "Size variant"}) {
    SCOPED_TRACE(title);
    QMenu* choices = submenu(&menu, title);
    ASSERT_TRUE(choices);
    for (QAction* action : choices->actions()) {
      // The size menu has a separator below "All sizes"; it carries no mark, and its line could be
      // taken for one.
      if (action->isSeparator()) continue;
      SCOPED_TRACE(action->text().toStdString());
      // Checks both directions at once: a chosen item must show something in the column, and an
      // item not chosen must leave it blank.
      EXPECT_EQ(markColumnIsBlank(choices, action), !action->isChecked());
    }
  }
}

TEST(PreviewStrip, TilesShowTheRenderedIconClippedToThePlatformsMask) {
  IconProject red;
  // Equal top and bottom colours make the background flat, so a sample anywhere inside the icon
  // can be compared with exact red.
  red.backgroundTop = red.backgroundBottom = {1, 0, 0, 1};
  Window window(red);
  ASSERT_TRUE(window.imagesArrived());
  for (auto target : {EditorPreviewTarget::baseDesign(), EditorPreviewTarget::of(P::iOS)}) {
    SCOPED_TRACE(target.id());
    window.editor().setPreviewTarget(target);
    // Waits again after the switch, because the tiles now need images for another target.
    ASSERT_TRUE(window.imagesArrived());
    PreviewTile* tile = window.strip().tiles().at(3);
    ASSERT_FALSE(tile->tile().image.isNull());
    const QImage picture = tile->grab().toImage();
    const double ratio = picture.devicePixelRatio();
    const QRectF image = tile->imageRect();
    // The grabbed picture is measured in device pixels and imageRect in logical ones. At a ratio
    // of 2 the logical point (10, 20) is read from pixel (20, 40).
    auto at = [&](QPointF point) { return picture.pixelColor((point * ratio).toPoint()); };
    EXPECT_EQ(at(image.center()), QColor(255, 0, 0));
    // The iOS mask rounds the corners away; the base design keeps its square.
    const bool cornerIsRed = at(image.topLeft() + QPointF(2, 2)) == QColor(255, 0, 0);
    EXPECT_EQ(cornerIsRed, target.isBaseDesign());
  }
}

TEST(PreviewStrip, AndroidMonoTilesHoldTheMonochromeLayersAsTheExportDrawsThem) {
  // A red background, a foreground on the left and monochrome artwork on the right.
  IconProject project;
  project.backgroundTop = project.backgroundBottom = {1, 0, 0, 1};
  IconLayer foreground = testing::namedLayer("Foreground");
  // The two layers lie around x 256 and x 768 of a 1024 wide canvas, so each can be sampled
  // without touching the other.
  foreground.transform = {256, 512, 300, 300, 0};
  IconLayer mono = testing::namedLayer("Mono");
  mono.exportRole = LayerExportRole::androidMonochrome;
  mono.transform = {768, 512, 300, 300, 0};
  project.layers = {foreground, mono};
  Window window(project);
  QTest::mouseClick(window.segment("Android"), Qt::LeftButton);
  PreviewOptionsMenu& menu = window.strip().optionsMenu();
  menu.rebuild();
  QMenu* appearances = submenu(submenu(&menu, "Design variant"), "New appearance variant");
  ASSERT_TRUE(appearances);
  // The entry is triggered by position, so its title is confirmed first.
  ASSERT_EQ(appearances->actions().at(3)->text(), "Mono");
  appearances->actions().at(3)->trigger();
  ASSERT_EQ(window.editor().state().appearance, A::monochrome);
  ASSERT_TRUE(window.imagesArrived());

  for (PreviewTile* tile : window.strip().tiles()) {
    const QImage& image = tile->tile().image;
    SCOPED_TRACE(tile->objectName().toStdString());
    ASSERT_FALSE(image.isNull());
    auto at = [&](double x, double y) {
      // Scales canvas coordinates to the tile's image: x 768 in an image 96 pixels wide reads
      // column 768 / 1024 × 96 = 72.
      return image.pixelColor(int(x / 1024 * image.width()), int(y / 1024 * image.height()));
    };
    // The monochrome layer in white; neither the foreground nor the background.
    EXPECT_EQ(at(768, 512), QColor(255, 255, 255));
    EXPECT_EQ(at(256, 512).alpha(), 0);
    // This point lies outside both layers, so the red background alone could have coloured it.
    EXPECT_EQ(at(512, 100).alpha(), 0);
  }
}

// A tile given what it shows already is not repainted (an edit brings every
// tile again long before the new images); anything it draws differently is.
TEST(PreviewStrip, ATileRepaintsOnlyWhenItWouldLookDifferent) {
  PreviewTile tile([](std::int64_t) {});
  PreviewStripModel::Tile shown{.pixels = 60,
                                .caption = "60 px",
                                .detail = "30 pt @2×",
                                .imageSide = 60,
                                .width = 96,
                                .placeholderRadius = 12,
                                .toolTip = "60 px",
                                .imageLabel = "Preview",
                                .image = QImage(60, 60, QImage::Format_ARGB32_Premultiplied)};
  tile.setTile(shown, P::iOS);
  tile.show();
  // A widget that is not exposed gets no paint events, and each count below would stay the same.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
  const auto* counter = new testing::PaintCounter(&tile);
  auto repaints = [&](const PreviewStripModel::Tile& next, std::optional<P> mask) {
    // Delivers paints still queued from earlier calls before the count is taken, or they would be
    // credited to this change. The second round delivers those the change itself asked for.
    QApplication::processEvents();
    const int before = counter->paints();
    tile.setTile(next, mask);
    QApplication::processEvents();
    return counter->paints() > before;
  };

  PreviewStripModel::Tile again = shown;
  again.image = shown.image;  // the same pixels
  again.toolTip = "only a tool tip";
  EXPECT_FALSE(repaints(again, P::iOS));
  // Each case alters one thing. The mask stays iOS unless given, so the last case leaves the tile
  // untouched and changes the mask alone.
  struct Case {
    const char* change;
    std::function<void(PreviewStripModel::Tile&)> edit;
    std::optional<P> mask = P::iOS;
  };
  for (const Case& c :
       std::initializer_list<Case>{{"caption", [](auto& t) { t.caption = "61 px"; }},
                                   {"detail", [](auto& t) { t.detail = "31 pt"; }},
                                   {"selection", [](auto& t) { t.isSelected = true; }},
                                   {"smoothing", [](auto& t) { t.smoothScaling = true; }},
                                   {"image side", [](auto& t) { t.imageSide = 50; }},
                                   {"placeholder", [](auto& t) { t.placeholderRadius = 4; }},
                                   {"mask", [](auto&) {}, P::android}}) {
    SCOPED_TRACE(c.change);
    // Returns to the starting tile, so that changes from earlier cases do not add up. The repaint
    // this causes is drained inside repaints().
    tile.setTile(shown, P::iOS);
    PreviewStripModel::Tile next = shown;
    c.edit(next);
    EXPECT_TRUE(repaints(next, c.mask));
    EXPECT_EQ(counter->lastRegion(), QRegion(tile.rect()));
  }
}

// The image that a render brings repaints only itself, and leaves on screen
// what a repaint of the whole tile would: the captions and border beside it
// kept, the mask's corners clipped as before.
TEST(PreviewStrip, ANewImageRepaintsOnlyTheImage) {
  QWidget window;
  window.resize(120, 260);
  PreviewTile& tile = *new PreviewTile([](std::int64_t) {}, &window);
  QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  PreviewStripModel::Tile shown{.pixels = 120,
                                .caption = "120 px",
                                .detail = "60 pt @2×",
                                .imageSide = 80,
                                .width = 108,
                                .isSelected = true,
                                .smoothScaling = true,
                                .placeholderRadius = 12,
                                .toolTip = "120 px",
                                .imageLabel = "Preview",
                                .image = image};
  // Runs once from a red image to a blue one and once from the placeholder to the blue image.
  for (const bool placeholderFirst : {false, true}) {
    SCOPED_TRACE(placeholderFirst ? "after the placeholder" : "after an image");
    PreviewStripModel::Tile first = shown;
    if (placeholderFirst) first.image = QImage();
    tile.setTile(first, P::iOS);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets the first full paint finish before the counter exists, so that the count of 1 below
    // belongs to the new image.
    QApplication::processEvents();
    const auto* counter = new testing::PaintCounter(&tile);
    PreviewStripModel::Tile next = shown;
    next.image = image.copy();
    next.image.fill(Qt::blue);
    tile.setTile(next, P::iOS);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter->paints() == 1; }));
    const QRect imageArea = tile.imageRect().toAlignedRect();
    // toAlignedRect rounds outwards and one more pixel is added on each side for blended edges. An
    // image from x 14.5 to 94.5 becomes 14 to 95, 81 pixels wide, and 83 with the margin.
    EXPECT_EQ(counter->lastRegion(), QRegion(imageArea.adjusted(-1, -1, 1, 1)));
    // Reads the screen and not tile.grab(), which would draw the whole tile anew and hide whatever
    // the partial repaint left behind.
    const QImage afterImage = window.screen()->grabWindow(window.winId()).toImage();
    tile.repaint();
    const QImage whole = window.screen()->grabWindow(window.winId()).toImage();
    EXPECT_EQ(afterImage, whole);
    // Two equal grabs could both show the old image, so the new colour is checked as well.
    EXPECT_EQ(whole.pixelColor(tile.geometry().topLeft() + imageArea.center()), QColor(Qt::blue));
    // The next round adds its own counter, which starts again from zero.
    delete counter;
  }
}

}  // namespace
}  // namespace pictova
