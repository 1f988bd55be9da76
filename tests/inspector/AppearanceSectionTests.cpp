/*
 * Drives the appearance section through its controls by clicking, typing and choosing, then checks
 * which rows are shown, what the layer holds and how many writes the project received. The fixture
 * wraps one layer and hands the section bindings to it, so f.layer() shows what was really stored.
 * The write count matters because showing a section must leave the project alone, and one action
 * should arrive as one change even when it sets several fields.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "LayerSectionFixture.h"
#include "SectionRows.h"
#include "gradients/GradientEditor.h"
#include "inspector/AppearanceSection.h"
#include "inspector/InspectorChoicePicker.h"
#include "inspector/NumberField.h"
#include "ui/ElidedLabel.h"

namespace pictova {
namespace {

using test::LayerSectionFixture;
using test::rowControl;
using test::shownRowTitles;
using Titles = std::vector<std::string>;

// The base is built before the section and destroyed after it, so the fixture behind the section's
// bindings is there for the section's whole life.
struct AppearanceFixture : LayerSectionFixture {
  AppearanceSection section;
  explicit AppearanceFixture(IconLayer layer, AppearanceSection::Options options = {})
      : LayerSectionFixture(std::move(layer)),
        section(layerBinding(), projectBinding(), gradientsBinding(), std::move(options)) {}
};

TEST(AppearanceSection, EachKindShowsItsRowsAndStoresNothingByShowingThem) {
  IconLayer svg = test::layerOfKind(LayerKind::image);
  svg.sourceFilename = "Badge.SVG";
  IconLayer png = test::layerOfKind(LayerKind::image);
  png.sourceFilename = "photo.png";
  // An image gets a source row once it has a file name, and the colour row and vector note when
  // that name has an SVG extension.
  const std::vector<std::pair<IconLayer, Titles>> cases = {
      {test::layerOfKind(LayerKind::shape),
       {"Fill", "Color", "Shape", "Radius", "Stroke", "Export role"}},
      {test::layerOfKind(LayerKind::symbol), {"Fill", "Color", "SF Symbol", "Export role"}},
      {test::layerOfKind(LayerKind::text),
       {"Fill", "Color", "Text", "Font", "Size", "Export role"}},
      {svg,
       {"Fill", "Color", "Source", "Vector SVG · rendered at every target size", "Export role"}},
      {png, {"Fill", "Source", "Export role"}},
      {test::layerOfKind(LayerKind::image), {"Fill", "Export role"}},
  };
  for (const auto& [layer, titles] : cases) {
    SCOPED_TRACE(testing::Message() << int(layer.kind) << layer.sourceFilename.value_or(""));
    AppearanceFixture f(layer);
    EXPECT_EQ(shownRowTitles(f.section), titles);
    EXPECT_EQ(rowControl<InspectorChoicePicker>(f.section, "Export role")->currentText(),
              "All platforms");
    EXPECT_EQ(f.projectWrites, 0);
    EXPECT_EQ(f.layer(), layer);
  }
}

TEST(AppearanceSection, TheChosenFillSegmentStandsOut) {
  AppearanceFixture f(test::layerOfKind(LayerKind::shape));
  // The buttons are numbered by LayerPaintMode, so a segment is found by its mode and not by its
  // text.
  auto* segments = rowControl<QWidget>(f.section, "Fill")->findChild<QButtonGroup*>();
  ASSERT_TRUE(segments);
  f.section.resize(280, f.section.sizeHint().height());
  f.section.show();
  // A point of each segment's own fill, clear of its text and border.
  auto fill = [&](LayerPaintMode mode) {
    QAbstractButton* segment = segments->button(int(mode));
    return QColor(segment->grab().toImage().pixel(segment->width() / 2, 3));
  };
  const QColor chosen = fill(LayerPaintMode::solid), other = fill(LayerPaintMode::gradient);
  // The sum over three channels runs from 0 to 765. Asking for more than 150 keeps a faint change
  // of shade from passing.
  const int difference = std::abs(chosen.red() - other.red()) +
                         std::abs(chosen.green() - other.green()) +
                         std::abs(chosen.blue() - other.blue());
  EXPECT_GT(difference, 150) << chosen.name().toStdString() << " against "
                             << other.name().toStdString();
}

TEST(AppearanceSection, SwitchingToAGradientReplacesTheSwatchInOneWrite) {
  AppearanceFixture f(test::layerOfKind(LayerKind::symbol));
  auto* segments = rowControl<QWidget>(f.section, "Fill")->findChild<QButtonGroup*>();
  ASSERT_TRUE(segments);
  EXPECT_TRUE(segments->button(int(LayerPaintMode::solid))->isChecked());
  segments->button(int(LayerPaintMode::gradient))->click();
  // The flag, the gradient, the backup and the cleared fill all change with this click, and they
  // have to arrive together.
  EXPECT_EQ(f.projectWrites, 1);
  EXPECT_TRUE(f.layer().usesGradientFill());
  // The gradient editor's row shows the gradient's name.
  EXPECT_EQ(shownRowTitles(f.section),
            (Titles{"Fill", "Layer Gradient", "SF Symbol", "Export role"}));
}

TEST(AppearanceSection, TheGradientEditorShowsTheDefaultAndItsFirstEditTakesItIntoUse) {
  IconLayer layer = test::layerOfKind(LayerKind::shape);
  // Just the flag is set, with no gradient given, so the editor has to show the default one.
  layer.gradientEnabled = true;
  AppearanceFixture f(layer);
  IconGradient library = IconGradient::makeDefault();
  library.name = "Sunset";
  // Placed in the project directly, which does not count as a write. The section exists by now, so
  // the choice below has to find the library as it is at that moment.
  f.project.globalGradients = {library};
  auto* editor = f.section.findChild<GradientEditor*>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->nameLabel()->fullText(), "Layer Gradient");
  EXPECT_EQ(f.projectWrites, 0);

  editor->chooseLibraryGradient(library.id);
  EXPECT_EQ(f.projectWrites, 1);
  ASSERT_TRUE(f.layer().gradient);
  EXPECT_EQ(f.layer().gradient->stops.size(), library.stops.size());
  EXPECT_EQ(f.layer().solidFillBackup, (RGBAColor{1, 1, 1, 1}));
  EXPECT_EQ(f.layer().fill, (RGBAColor{1, 1, 1, 0}));
}

TEST(AppearanceSection, TurningTheStrokeOnShowsItsColourAndWidth) {
  AppearanceFixture f(test::layerOfKind(LayerKind::shape));
  rowControl<QCheckBox>(f.section, "Stroke")->click();
  EXPECT_EQ(shownRowTitles(f.section), (Titles{"Fill", "Color", "Shape", "Radius", "Stroke",
                                               "Stroke color", "Width", "Export role"}));
  EXPECT_EQ(rowControl<NumberField>(f.section, "Width")->lineEdit()->text(), "8");
  rowControl<QCheckBox>(f.section, "Stroke")->click();
  EXPECT_FALSE(f.layer().strokeColor);
  // The width outlives the stroke. Switching on stores a colour and a width yet makes one write,
  // and switching off makes the second.
  EXPECT_EQ(f.layer().strokeWidth, 8);
  EXPECT_EQ(f.projectWrites, 2);
}

TEST(AppearanceSection, TypingATextSizeKeepsTheFieldAndGrowsTheFrame) {
  AppearanceSection::Options options;
  options.measureText = [](const IconLayer& layer) {
    return Size{3 * layer.fontSize.value_or(0), layer.fontSize.value_or(0)};
  };
  AppearanceFixture f(test::layerOfKind(LayerKind::text), options);
  f.section.show();
  QApplication::setActiveWindow(&f.section);
  QLineEdit* size = rowControl<NumberField>(f.section, "Size")->lineEdit();
  EXPECT_EQ(size->text(), "320");
  size->setFocus();
  // Without the selection the digits would be added to the 320 already there.
  size->selectAll();
  // The field passes through 2, 25 and 250, and each is stored. The small sizes leave the frame as
  // it was, since it grows but does not shrink.
  QTest::keyClicks(size, "250");
  // Every keystroke wrote, and the same field is still being typed in.
  EXPECT_EQ(f.projectWrites, 3);
  // Rebuilding the rows on a write would replace this field after the first digit, so the same
  // pointer shows that the section updates in place.
  EXPECT_EQ(rowControl<NumberField>(f.section, "Size")->lineEdit(), size);
  EXPECT_EQ(size->text(), "250");
  EXPECT_EQ(f.layer().fontSize, 250);
  EXPECT_EQ(f.layer().transform.width, 810);  // ceil(1.08 x 750)
  // The text asks for a height of 270, ceil(1.08 x 250), which the frame already exceeds.
  EXPECT_EQ(f.layer().transform.height, 520);
}

TEST(AppearanceSection, ChoosingTheDefaultExportRoleStoresIt) {
  AppearanceFixture f(test::layerOfKind(LayerKind::shape));
  auto* role = rowControl<InspectorChoicePicker>(f.section, "Export role");
  // Emitting the signal stands for picking the first entry, without opening the list; that entry
  // has to map to the universal role.
  emit role->activated(0);
  EXPECT_EQ(f.layer().exportRole, LayerExportRole::universal);
}

}  // namespace
}  // namespace pictova
