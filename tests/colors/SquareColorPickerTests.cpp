/*
 * Exercises the colour well, its menu and its chooser against a project-colour environment
 * installed on a parent window. The picker reads and writes one selection through a Binding, takes
 * its swatches and its save and manage actions from the environment, and opens a chooser whose
 * eyedropper asks the sampler. Tests call rebuildMenu before they read or trigger menu items. The
 * fake sampler holds its callback back, which lets a test answer after the popup has closed or the
 * chooser is gone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "colors/ProjectColorChooser.h"
#include "colors/ProjectColorEnvironment.h"
#include "colors/SquareColorPicker.h"
#include "support/PaintCounter.h"

namespace pictova {
namespace {

// A sampler the test answers by hand.
class FakeSampler : public ScreenColorSampler {
 public:
  // Only stores the callback, so a pick stays open until the test calls pending.
  void pick(Result done) override { pending = std::move(done); }
  Result pending;
};

QStringList menuTexts(const QMenu& menu) {
  QStringList texts;
  for (QAction* action : menu.actions())
    texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
  return texts;
}

TEST(ProjectColorEnvironment, IsFoundUpTheParentChainAndReportsRealChanges) {
  QWidget window;
  QWidget panel(&window);
  QWidget inner(&panel);
  EXPECT_EQ(ProjectColorEnvironment::find(&inner), nullptr);
  ProjectColorEnvironment* outer = ProjectColorEnvironment::install(&window);
  EXPECT_EQ(ProjectColorEnvironment::find(&inner), outer);
  // The nearest environment wins: inner now finds the panel's, although the window still has one.
  ProjectColorEnvironment* own = ProjectColorEnvironment::install(&panel);
  EXPECT_EQ(ProjectColorEnvironment::find(&inner), own);

  QSignalSpy changes(own, &ProjectColorEnvironment::colorsChanged);
  const std::vector<ProjectColorSwatch> swatches{{Uuid::generate(), "Brand", {1, 0, 0, 1}}};
  // Setting an equal list again sends no signal, while a new name under the same id and colour
  // does.
  own->setColors(swatches);
  own->setColors(swatches);
  EXPECT_EQ(changes.count(), 1);
  auto renamed = swatches;
  renamed[0].name = "Accent";
  own->setColors(renamed);
  EXPECT_EQ(changes.count(), 2);
}

class SquareColorPickerTest : public ::testing::Test {
 protected:
  QWidget window;
  // Members are initialised in declared order, so window has to stand above this line.
  ProjectColorEnvironment* environment = ProjectColorEnvironment::install(&window);
  RGBAColor selection{0.2, 0.4, 0.6, 0.5};
  std::vector<RGBAColor> saved;
  int manageCalls = 0;
  std::shared_ptr<FakeSampler> sampler = std::make_shared<FakeSampler>();

  void SetUp() override {
    // Save records the colour it is given and manage counts its calls, so a test can tell which
    // action a menu item ran.
    environment->setActions(
        {[this](const RGBAColor& c) { saved.push_back(c); }, [this] { ++manageCalls; }});
  }
  // The window as parent puts the picker below the environment installed there and leaves its
  // deletion to Qt.
  SquareColorPicker* picker(bool supportsOpacity) {
    return new SquareColorPicker("Color", Binding<RGBAColor>::of(selection), supportsOpacity,
                                 sampler, &window);
  }
};

// Every edit of the project refreshes the inspector's pickers: the swatch
// repaints only when its colour changed, and then shows the new one.
TEST_F(SquareColorPickerTest, ARefreshRepaintsTheSwatchOnlyForANewColour) {
  SquareColorPicker* shown = picker(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ColorSquareButton* swatch = shown->swatchButton();
  const auto* counter = new testing::PaintCounter(swatch);
  auto repaints = [&] {
    // Paints already queued are handled before the count is taken, so that they are not put down
    // to refresh.
    QApplication::processEvents();
    const int before = counter->paints();
    shown->refresh();
    QApplication::processEvents();
    return counter->paints() > before;
  };
  EXPECT_FALSE(repaints());
  selection = {1, 0, 0, 1};
  EXPECT_TRUE(repaints());
  EXPECT_EQ(swatch->grab().toImage().pixelColor(swatch->rect().center()), QColor(Qt::red));
  EXPECT_FALSE(repaints());
}

TEST_F(SquareColorPickerTest, AnEmptyListGivesTwoItemsAndNoDivider) {
  SquareColorPicker* row = picker(true);
  row->rebuildMenu();
  EXPECT_EQ(menuTexts(*row->menu()),
            (QStringList{"Save Current Color", QString::fromUtf8("Manage Project Colors…")}));
  EXPECT_EQ(row->swatchButton()->accessibleName(), QStringLiteral("Choose Color"));
  EXPECT_EQ(row->menuButton()->toolTip(), QStringLiteral("Choose or save a project color"));
}

TEST_F(SquareColorPickerTest, SwatchItemsCarryHexTitlesAndFollowTheAlphaRules) {
  environment->setColors(
      {{Uuid::generate(), "Red", {1, 0, 0, 1}}, {Uuid::generate(), "Red", {1, 0, 0, 0.5}}});
  SquareColorPicker* opaque = picker(false);
  opaque->rebuildMenu();
  // The divider takes index 2, so Save is action 3 and Manage action 4 below. An alpha of 0.5 ends
  // the title in 80 (0.5 of 255, rounded to 128), while full opacity adds no digits.
  EXPECT_EQ(menuTexts(*opaque->menu()),
            (QStringList{"Red  #FF0000", "Red  #FF000080", "---", "Save Current Color",
                         QString::fromUtf8("Manage Project Colors…")}));
  opaque->menu()->actions()[1]->trigger();
  EXPECT_EQ(selection, (RGBAColor{1, 0, 0, 1}));  // opacity unsupported: alpha 1

  SquareColorPicker* translucent = picker(true);
  translucent->rebuildMenu();
  translucent->menu()->actions()[1]->trigger();
  EXPECT_EQ(selection, (RGBAColor{1, 0, 0, 0.5}));

  // Save passes the raw selection, even outside what the picker edits.
  selection = {1.2, 0, 0, 0.3};
  opaque->menu()->actions()[3]->trigger();
  opaque->menu()->actions()[4]->trigger();
  EXPECT_EQ(saved, (std::vector<RGBAColor>{{1.2, 0, 0, 0.3}}));
  EXPECT_EQ(manageCalls, 1);
}

TEST_F(SquareColorPickerTest, TheChooserSeesAndWritesLimitedColours) {
  SquareColorPicker* row = picker(false);
  selection = {1.2, -0.1, 0.5, 0.5};
  // Reading limits each channel to 0 to 1 and, without opacity support, gives alpha 1: red 1.2
  // becomes 1 and green -0.1 becomes 0. Writing applies the same limits, so green 2 is stored as
  // 1.
  EXPECT_EQ(row->chooserBinding()(), (RGBAColor{1, 0, 0.5, 1}));
  row->chooserBinding().set({0.5, 2, 0.25, 0.2});
  EXPECT_EQ(selection, (RGBAColor{0.5, 1, 0.25, 1}));
}

TEST_F(SquareColorPickerTest, AnEyedropperResultAfterClosingIsWritten) {
  window.show();
  SquareColorPicker* row = picker(true);
  row->show();
  QTest::mouseClick(row->swatchButton(), Qt::LeftButton);
  ProjectColorChooser* chooser = row->chooser();
  ASSERT_TRUE(chooser && chooser->isVisible());
  QTest::mouseClick(chooser->eyedropper(), Qt::LeftButton);
  // The button stays disabled while a pick is open, and the answer enables it again.
  EXPECT_FALSE(chooser->eyedropper()->isEnabled());
  ASSERT_TRUE(sampler->pending);

  chooser->window()->hide();  // the popup closes while the user picks
  sampler->pending(RGBAColor{0, 1, 0, 1});
  EXPECT_EQ(selection, (RGBAColor{0, 1, 0, 1}));
  EXPECT_TRUE(chooser->eyedropper()->isEnabled());
}

TEST_F(SquareColorPickerTest, APickEndingAfterTheChooserIsGoneTouchesNothing) {
  auto chooser =
      std::make_unique<ProjectColorChooser>(Binding<RGBAColor>::of(selection), true, sampler);
  chooser->show();
  QTest::mouseClick(chooser->eyedropper(), Qt::LeftButton);
  ASSERT_TRUE(sampler->pending);
  // The sampler and its stored callback outlive the chooser here, so the late answer must not
  // reach the binding through it.
  chooser.reset();
  sampler->pending(RGBAColor{0, 1, 0, 1});
  EXPECT_EQ(selection, (RGBAColor{0.2, 0.4, 0.6, 0.5}));
}

}  // namespace
}  // namespace pictova
