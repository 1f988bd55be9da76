/*
 * Drives the inspector's widgets from a harness that holds the project, the selection and a count
 * of project writes. Changes made directly in the harness are followed by refresh() on the view,
 * while input to the widgets travels back through the bindings from editor.inputs() into
 * editor.project, where the tests read the result. The fixture's makeView() swaps in fake
 * appearance and effects sections, whose counters and plain labels show when content is built and
 * for which layer. Layout, focus and visibility checks need the view to be shown first.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "colors/SquareColorPicker.h"
#include "gradients/GradientEditor.h"
#include "inspector/AppearanceSection.h"
#include "inspector/CanvasInspector.h"
#include "inspector/EffectsSection.h"
#include "inspector/InspectorHarness.h"
#include "inspector/InspectorHeader.h"
#include "inspector/InspectorLayerPage.h"
#include "inspector/InspectorSection.h"
#include "inspector/InspectorSliderRow.h"
#include "inspector/InspectorView.h"
#include "inspector/NumberField.h"
#include "ui/ElidedLabel.h"

namespace pictova {
namespace {

using testing::InspectorHarness;

// A stand-in for a section built in another file: a label naming the layer it
// was built for, counting its refreshes.
struct FakeSection {
  QString name;
  int builds = 0;
  int refreshes = 0;

  // The returned function captures this, so the FakeSection must outlive the views built with it;
  // the fixture holds both fakes as members while the views are locals of the tests.
  LayerSectionFactory factory() {
    return [this](const LayerSectionInputs& inputs) {
      ++builds;
      // The layer's name is read when the content is built, so the text goes on telling which
      // layer that was after later refreshes.
      auto* label = new QLabel(name + QStringLiteral(" of ") +
                               QString::fromStdString(inputs.layer.get().name));
      return InspectorSectionContent{label, [this] { ++refreshes; }};
    };
  }
};

// Members are initialised from top to bottom: editor comes first because shape and text are ids
// that its addLayer returns.
struct InspectorViewTest : ::testing::Test {
  InspectorHarness editor;
  Uuid shape = editor.addLayer(LayerKind::shape, "Badge", {300, 400, 200, 100, 0});
  Uuid text = editor.addLayer(LayerKind::text, "Title");
  FakeSection appearance{QStringLiteral("Appearance")};
  FakeSection effects{QStringLiteral("Effects")};

  std::unique_ptr<InspectorView> makeView() {
    InspectorInputs inputs = editor.inputs();
    inputs.appearanceSection = appearance.factory();
    inputs.effectsSection = effects.factory();
    auto view = std::make_unique<InspectorView>(std::move(inputs));
    // A fixed size and show() give the layout real geometry, which the comparison of the sections'
    // y positions needs.
    view->resize(300, 900);
    view->show();
    return view;
  }

  // Gives an empty string when the content is not a QLabel, so a comparison fails instead of
  // dereferencing null.
  static QString contentText(InspectorLayerPage* page, InspectorSection* section) {
    auto* label = qobject_cast<QLabel*>(page->sectionContent(section));
    return label ? label->text() : QString();
  }
};

TEST_F(InspectorViewTest, ShowsTheCanvasPageUnlessTheSelectionNamesALayerOfTheShownProject) {
  auto view = makeView();
  EXPECT_TRUE(view->canvasPage());
  EXPECT_FALSE(view->layerPage());

  editor.select(shape);
  view->refresh();
  ASSERT_TRUE(view->layerPage());
  EXPECT_FALSE(view->canvasPage());
  EXPECT_EQ(view->layerPage()->header()->title(), "Badge");
  EXPECT_EQ(view->layerPage()->header()->subtitle(), "Shape");
  EXPECT_EQ(view->layerPage()->header()->icon(), "square.on.circle");

  // A deleted layer.
  const IconProject withLayer = editor.project;
  // The selection still holds the id of the erased layer, so the view has to look the id up in the
  // project and not go by a selection being set.
  editor.project.layers.eraseIf([&](const IconLayer& l) { return l.id == shape; });
  view->refresh();
  EXPECT_TRUE(view->canvasPage());
  EXPECT_FALSE(view->inspectedLayerID());

  // A variant shown that lacks the layer, then the base design again.
  editor.project = withLayer;
  view->refresh();
  ASSERT_TRUE(view->layerPage());
  IconProject variant = withLayer;
  variant.layers = {variant.layers[1]};
  // After the swap `variant` holds the full project, so the second swap below brings it back.
  std::swap(editor.project, variant);
  view->refresh();
  EXPECT_TRUE(view->canvasPage());
  std::swap(editor.project, variant);
  view->refresh();
  EXPECT_TRUE(view->layerPage());
}

TEST_F(InspectorViewTest, TheLayerPagePlacesItsSectionsInOrderAndKeepsThemAcrossLayers) {
  editor.select(shape);
  auto view = makeView();
  InspectorLayerPage* page = view->layerPage();
  ASSERT_TRUE(page);
  const std::vector<InspectorSection*> order{page->transformSection(), page->appearanceSection(),
                                             page->alignSection(), page->effectsSection(),
                                             page->validationSection()};
  QStringList titles;
  // Starts below 0 so that a first section at y 0 passes the strict comparison.
  int previousY = -1;
  for (InspectorSection* section : order) {
    titles << section->header()->text();
    EXPECT_GT(section->y(), previousY);
    previousY = section->y();
  }
  EXPECT_EQ(titles,
            (QStringList{"Transform", "Appearance", "Align to canvas", "Effects", "Validation"}));
  EXPECT_EQ(contentText(page, page->appearanceSection()), "Appearance of Badge");
  EXPECT_EQ(contentText(page, page->effectsSection()), "Effects of Badge");

  // Another layer: the same page and section states, contents for the new layer.
  page->transformSection()->setExpanded(false);
  editor.select(text);
  view->refresh();
  EXPECT_EQ(view->layerPage(), page);
  EXPECT_FALSE(page->transformSection()->isExpanded());
  EXPECT_EQ(contentText(page, page->appearanceSection()), "Appearance of Title");
  EXPECT_EQ(page->header()->icon(), "textformat");
  // One build for Badge and one for Title. Another refresh() with the same layer must leave the
  // count at 2, updating the content and not rebuilding it.
  EXPECT_EQ(appearance.builds, 2);
  view->refresh();
  EXPECT_EQ(appearance.builds, 2);
  EXPECT_GE(effects.refreshes, 2);

  // Through the canvas page and back: a new page, every section expanded.
  editor.select(std::nullopt);
  view->refresh();
  editor.select(text);
  view->refresh();
  ASSERT_TRUE(view->layerPage());
  // The collapsed state lasts as long as the page does: the section was collapsed on the page that
  // the canvas page replaced.
  EXPECT_TRUE(view->layerPage()->transformSection()->isExpanded());
}

TEST_F(InspectorViewTest, ByDefaultAppearanceAndEffectsAreTheInspectorsOwnSections) {
  editor.select(shape);
  // The inputs go in without the fakes. The view is not shown either, so the contents must exist
  // from construction on.
  InspectorView view(editor.inputs());
  InspectorLayerPage* page = view.layerPage();
  ASSERT_TRUE(page);
  EXPECT_TRUE(qobject_cast<AppearanceSection*>(page->sectionContent(page->appearanceSection())));
  EXPECT_TRUE(qobject_cast<EffectsSection*>(page->sectionContent(page->effectsSection())));
}

TEST_F(InspectorViewTest, ALockedLayersWholePageIsDisabled) {
  editor.layer(shape).isLocked = true;
  editor.select(shape);
  auto view = makeView();
  InspectorLayerPage* page = view->layerPage();
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->isEnabled());
  // QWidget::isEnabled() is false for a child of a disabled parent, so disabling the page is
  // enough to meet these checks.
  for (QWidget* part : std::initializer_list<QWidget*>{
           page->header(), page->alignSection(), page->transformSection(), page->effectsSection()})
    EXPECT_FALSE(part->isEnabled());
  for (QLineEdit* field : page->findChildren<QLineEdit*>()) EXPECT_FALSE(field->isEnabled());

  editor.layer(shape).isLocked = false;
  view->refresh();
  EXPECT_TRUE(page->isEnabled());
}

TEST_F(InspectorViewTest, TransformFieldsWriteWhatIsTypedAndAlignButtonsMoveTheSelection) {
  editor.select(shape);
  auto view = makeView();
  // Keyboard focus needs an active window, so the test waits for it before it types.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  // Index 0 writes x, 2 the width and 4 the rotation; the check of the count guards these fixed
  // indexes.
  auto fields = view->layerPage()->transformSection()->findChildren<NumberField*>();
  ASSERT_EQ(fields.size(), 5);
  auto type = [&](int field, const char* text) {
    QLineEdit* line = fields[field]->lineEdit();
    line->setFocus();
    // With everything selected the typed characters replace the old number and do not join it.
    line->selectAll();
    QTest::keyClicks(line, QString::fromUtf8(text));
    QTest::keyClick(line, Qt::Key_Return);
  };
  type(0, "12,5");
  type(2, "0");
  // The second entry replaces the first, so the transform below checks -15, which is stored
  // without being wrapped into 0 to 360.
  type(4, "370");
  type(4, "-15");
  EXPECT_EQ(editor.layer(shape).transform, (LayerTransform{12.5, 400, 0, 100, -15}));

  auto* alignLeft = view->layerPage()->alignSection()->findChild<QToolButton*>(
      QStringLiteral("align.horizontal.left"));
  ASSERT_TRUE(alignLeft);
  editor.layer(shape).transform = {12.5, 400, 200, 100, 0};
  // The typing above has already written to the project, so the count starts again before the
  // click.
  editor.projectWrites = 0;
  alignLeft->click();
  EXPECT_EQ(editor.projectWrites, 1);
  // x is the centre of the frame: a layer 200 wide touches the left edge at 200 / 2 = 100.
  EXPECT_EQ(editor.layer(shape).transform.x, 100);
}

TEST_F(InspectorViewTest, TargetTogglesKeepTheLastTargetOn) {
  auto view = makeView();
  CanvasInspector* canvas = view->canvasPage();
  ASSERT_TRUE(canvas);
  for (ExportTarget target : allCases<ExportTarget>()) {
    EXPECT_TRUE(canvas->targetToggle(target)->isChecked());
    EXPECT_TRUE(canvas->targetToggle(target)->isEnabled());
  }
  // Qt draws "&&" in a button's text as one "&"; the object name is not drawn and has the single
  // form.
  EXPECT_EQ(canvas->targetToggle(ExportTarget::iOS)->objectName(), "Target Output iOS & iPadOS");
  EXPECT_EQ(canvas->targetToggle(ExportTarget::iOS)->text(), "iOS && iPadOS");  // no mnemonic

  // With the others off, website is the last target: its toggle stays checked but is disabled, so
  // a click cannot empty the set. The toggles switched off stay enabled and can be chosen again.
  for (ExportTarget target : allCases<ExportTarget>())
    if (target != ExportTarget::website) canvas->targetToggle(target)->click();
  view->refresh();
  EXPECT_EQ(editor.project.targetOutputs, ExportTargetSet{ExportTarget::website});
  EXPECT_TRUE(canvas->targetToggle(ExportTarget::website)->isChecked());
  EXPECT_FALSE(canvas->targetToggle(ExportTarget::website)->isEnabled());
  EXPECT_FALSE(canvas->targetToggle(ExportTarget::android)->isChecked());
  EXPECT_TRUE(canvas->targetToggle(ExportTarget::android)->isEnabled());
}

TEST_F(InspectorViewTest, TheBackgroundRowsFollowTheStoredStyle) {
  InspectorView view(editor.inputs());
  // isVisible() is true when the widget and its ancestors are shown, so the row checks need a
  // shown view.
  view.show();
  CanvasInspector* canvas = view.canvasPage();
  EXPECT_EQ(canvas->stylePicker()->currentText(), "Gradient");
  EXPECT_TRUE(canvas->gradientRow()->isVisible());
  EXPECT_EQ(canvas->gradientRow()->nameLabel()->fullText(), "Canvas Gradient");
  EXPECT_EQ(editor.projectWrites, 0);  // showing the built gradient stores nothing

  const struct {
    BackgroundStyle style;
    bool note, color, gradient, grid;
  } rows[] = {
      {BackgroundStyle::none, true, false, false, false},
      {BackgroundStyle::solid, false, true, false, false},
      {BackgroundStyle::gradient, false, false, true, false},
      {BackgroundStyle::technicalMatrix, false, false, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(rawValue(row.style));
    // Chosen in the picker as the user does.
    const int index = canvas->stylePicker()->findData(static_cast<int>(row.style));
    ASSERT_GE(index, 0);
    // QComboBox sends activated for a user's choice but not for setCurrentIndex(), so the signal
    // is emitted by hand.
    emit canvas->stylePicker()->activated(index);
    view.refresh();
    EXPECT_EQ(editor.project.backgroundStyle, row.style);
    EXPECT_EQ(canvas->transparencyNote()->isVisible(), row.note);
    EXPECT_EQ(canvas->colorRow()->isVisible(), row.color);
    EXPECT_EQ(canvas->gradientRow()->isVisible(), row.gradient);
    EXPECT_EQ(canvas->gridRows()->isVisible(), row.grid);
  }
  // The loop ends on technicalMatrix, so the grid rows are showing here. The readout rounds to one
  // decimal: 1.26 reads 1.3.
  editor.project.backgroundGridScale = 1.26;
  view.refresh();
  EXPECT_EQ(canvas->gridDensityRow()->readout()->text(), "1.3×");
  EXPECT_EQ(canvas->lineIntensityRow()->readout()->text(), "1.0×");

  // One click flips each flag, so the results also pin the starting state: grid off, safe area on.
  canvas->pixelGridToggle()->click();
  canvas->safeAreaToggle()->click();
  EXPECT_TRUE(editor.project.showGrid);
  EXPECT_FALSE(editor.project.showSafeArea);
}

}  // namespace
}  // namespace pictova
