/*
 * Operates the real controls of an EffectsSection and checks both what reaches the layer and which
 * rows the section then shows. EffectsFixture connects the section to the layer, project and style
 * bindings of its base, and its helpers find controls by their row title. Slider publishes run
 * inside the call that causes them, so a test can check the layer on the next line. Most checks
 * compare against an expected copy of the layer, which catches extra stored fields, while
 * projectWrites tells whether an action was a single write. A test that changes presets or groups
 * calls menuTitles() before it picks the new entry, since that announces the menu as about to
 * open.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "LayerSectionFixture.h"
#include "SectionRows.h"
#include "colors/SquareColorPicker.h"
#include "inspector/EffectsSection.h"
#include "inspector/InspectorChoicePicker.h"
#include "inspector/InspectorSliderRow.h"
#include "inspector/NumberField.h"

namespace pictova {
namespace {

using test::LayerSectionFixture;
using test::rowControl;
using test::shownRowTitles;
using Titles = std::vector<std::string>;

// Slider publishes run at once in these tests.
EffectsSection::Options immediateOptions() {
  // The delay is ignored and the callback runs before scheduleAfter returns, so no test has to
  // wait or advance a clock.
  return {.sliderCallbacks = {},
          .scheduleAfter = [](std::chrono::milliseconds, std::function<void()> run) { run(); }};
}

struct EffectsFixture : LayerSectionFixture {
  EffectsSection section;
  // The base is constructed before the section member, so the layer and project exist by the time
  // the bindings to them are handed over.
  explicit EffectsFixture(IconLayer layer = test::layerOfKind(LayerKind::shape))
      : LayerSectionFixture(std::move(layer)),
        section(layerBinding(), projectBinding(), stylesBinding(), immediateOptions()) {}

  // click() emits clicked as a user's press does, which setChecked would not. A failed ASSERT
  // leaves just this helper, and the calling test goes on.
  void toggle(const std::string& title) {
    auto* box = rowControl<QCheckBox>(section, title);
    ASSERT_TRUE(box) << title;
    box->click();
  }
  // A missing row gives "(none)", so the comparison fails with a readable text instead of a null
  // dereference.
  std::string fieldText(const std::string& title) {
    auto* field = rowControl<NumberField>(section, title);
    return field ? field->lineEdit()->text().toStdString() : "(none)";
  }
  // Emits aboutToShow as opening the menu would, then reads the entries, so the list reflects the
  // project at the time of the call. Separators come back as "—".
  std::vector<std::string> menuTitles() {
    std::vector<std::string> titles;
    emit section.layerStylesMenu()->aboutToShow();
    for (QAction* action : section.layerStylesMenu()->actions())
      titles.push_back(action->isSeparator() ? "—" : action->text().toStdString());
    return titles;
  }
  // Returns the first entry with exactly this title, or null. Callers trigger the result directly,
  // so the entry has to exist.
  QAction* menuAction(QMenu* menu, const std::string& title) {
    for (QAction* action : menu->actions())
      if (action->text().toStdString() == title) return action;
    return nullptr;
  }
};

const Titles everyEffectOff = {
    "Layer Styles", "Blend mode", "Layer opacity", "—", "Shadow", "—", "Inner shadow", "—",
    "Glow",         "—",          "Gaussian blur", "—", "Glass"};

TEST(EffectsSection, ANewLayerShowsEveryEffectOffAndStoresNothing) {
  EffectsFixture f;
  // Taken before any row is read, so a default that leaked into the layer on display or on
  // refresh() would make the final comparison fail.
  const IconLayer before = f.layer();
  EXPECT_EQ(shownRowTitles(f.section), everyEffectOff);
  EXPECT_EQ(rowControl<InspectorChoicePicker>(f.section, "Blend mode")->currentText(), "Normal");
  EXPECT_EQ(rowControl<InspectorSliderRow>(f.section, "Gaussian blur")->readout()->text(), "0 px");
  EXPECT_EQ(rowControl<InspectorSliderRow>(f.section, "Layer opacity")->readout()->text(), "100%");
  f.section.refresh();
  EXPECT_EQ(f.projectWrites, 0);
  EXPECT_EQ(f.layer(), before);
}

TEST(EffectsSection, TheShadowToggleWritesOnlyTheOpacityAndShowsTheDefaults) {
  EffectsFixture f;
  IconLayer expected = f.layer();
  f.toggle("Shadow");
  // The shadow has no flag of its own: on is stored as an opacity of 0.3, and off, further down,
  // as 0.
  expected.shadowOpacity = 0.3;
  EXPECT_EQ(f.layer(), expected);
  EXPECT_EQ(f.projectWrites, 1);

  Titles shadowOn = everyEffectOff;
  // In everyEffectOff index 4 is "Shadow" and index 5 the divider after it, so the five detail
  // rows land between the two.
  shadowOn.insert(shadowOn.begin() + 5, {"Shadow color", "Blur", "X", "Y", "Opacity"});
  EXPECT_EQ(shownRowTitles(f.section), shadowOn);
  // The first call fetches the picker's binding, the second reads the colour through it.
  EXPECT_EQ(rowControl<SquareColorPicker>(f.section, "Shadow color")->chooserBinding()(),
            (RGBAColor{0, 0, 0, 1}));
  EXPECT_EQ(f.fieldText("Blur"), "16");
  EXPECT_EQ(f.fieldText("Y"), "10");
  EXPECT_EQ(rowControl<InspectorSliderRow>(f.section, "Opacity")->readout()->text(), "30%");
  EXPECT_EQ(f.layer(), expected);  // showing the defaults stored nothing

  f.toggle("Shadow");
  expected.shadowOpacity = 0;
  EXPECT_EQ(f.layer(), expected);
  EXPECT_EQ(shownRowTitles(f.section), everyEffectOff);
}

TEST(EffectsSection, EffectTogglesStoreOnlyTheirFlagAndShowTheirDefaults) {
  IconLayer red = test::layerOfKind(LayerKind::shape);
  // A fill chosen by the test makes it visible that the glow's default colour is taken from the
  // layer's fill.
  red.fill = {1, 0, 0, 1};
  EffectsFixture f(red);
  IconLayer expected = f.layer();

  f.toggle("Inner shadow");
  expected.innerShadowEnabled = true;
  EXPECT_EQ(f.layer(), expected);
  EXPECT_EQ(rowControl<SquareColorPicker>(f.section, "Inner color")->chooserBinding()(),
            (RGBAColor{0, 0, 0, 0.45}));
  // The drop shadow is off here, so the title "Blur" finds the inner shadow's field, with 18 and
  // not the 16 of the drop shadow.
  EXPECT_EQ(f.fieldText("Blur"), "18");
  EXPECT_EQ(f.fieldText("Y"), "8");

  f.toggle("Glow");
  expected.glowEnabled = true;
  EXPECT_EQ(f.layer(), expected);
  EXPECT_EQ(rowControl<SquareColorPicker>(f.section, "Glow color")->chooserBinding()(), red.fill);
  EXPECT_EQ(f.fieldText("Radius"), "24");
  EXPECT_EQ(rowControl<InspectorSliderRow>(f.section, "Intensity")->readout()->text(), "65%");

  f.toggle("Glass");
  expected.glassEnabled = true;
  EXPECT_EQ(f.layer(), expected);
  const std::vector<std::pair<std::string, std::string>> glassReadouts = {
      {"Glass opacity", "18%"},
      {"Refraction", "50%"},
      {"Specular", "55%"},
      {"Light direction", "135°"}};
  for (const auto& [title, readout] : glassReadouts)
    EXPECT_EQ(rowControl<InspectorSliderRow>(f.section, title)->readout()->text().toStdString(),
              readout);

  // Switching a flag off stores false, never absence.
  f.toggle("Glow");
  // An empty optional does not equal false, so this fails on absence as well as on true.
  EXPECT_EQ(f.layer().glowEnabled, false);
  // Inner shadow, glow on, glass and glow off: one write for each click.
  EXPECT_EQ(f.projectWrites, 4);
}

TEST(EffectsSection, SlidersAndFieldsStoreWhatTheUserSets) {
  EffectsFixture f;
  // The slider has 1000 steps over 0 to 64, so 7.9 becomes position 123 and comes back as 7.872.
  // That is why the check allows 0.04, a little over half a step.
  rowControl<InspectorSliderRow>(f.section, "Gaussian blur")
      ->slider()
      ->setValue(SliderScale{0, 64}.position(7.9));
  ASSERT_TRUE(f.layer().blurRadius);
  EXPECT_NEAR(*f.layer().blurRadius, 7.9, 0.04);
  // The readout cuts the fraction off: 7.872 shows as 7 px, where rounding would give 8.
  EXPECT_EQ(rowControl<InspectorSliderRow>(f.section, "Gaussian blur")->readout()->text(), "7 px");

  auto* blend = rowControl<InspectorChoicePicker>(f.section, "Blend mode");
  blend->setCurrentIndex(4);
  // Changing the index in code does not emit activated, which Qt keeps for a choice by the user,
  // so the test emits it itself.
  emit blend->activated(4);
  EXPECT_EQ(f.layer().blendMode, LayerBlendMode::softLight);
}

TEST(EffectsSection, TheStylesMenuOffersPresetsAndTheGroupOnlyWhenThereAreBoth) {
  IconLayer grouped = test::layerOfKind(LayerKind::shape);
  LayerGroup group;
  grouped.groupID = group.id;
  EffectsFixture f(grouped);
  f.project.groups = {group};
  // The layer is in a group, but with no preset there is nothing to apply, so the group entry
  // stays out.
  EXPECT_EQ(f.menuTitles(), (Titles{"Save Current Layer Style"}));

  LayerStylePreset a, b;
  a.name = "Soft";
  b.name = "Hard";
  f.project.layerStyles = {a, b};
  EXPECT_EQ(f.menuTitles(),
            (Titles{"Soft", "Hard", "—", "Save Current Layer Style", "—", "Apply Style to Group"}));

  // Presets remain, but the layer has left its group, so the submenu and the separator before it
  // go.
  f.layer().groupID.reset();
  EXPECT_EQ(f.menuTitles(), (Titles{"Soft", "Hard", "—", "Save Current Layer Style"}));
}

TEST(EffectsSection, SavingAStyleAppendsStyleNAndLeavesTheLayer) {
  EffectsFixture f;
  LayerStylePreset named;
  named.name = "Style 7";
  // Two presets with the same name show that the new number is the preset count plus one, giving
  // "Style 3", and is not derived from "Style 7".
  f.project.layerStyles = {named, named};
  const IconLayer before = f.layer();
  f.menuAction(f.section.layerStylesMenu(), "Save Current Layer Style")->trigger();
  ASSERT_EQ(f.project.layerStyles.size(), 3u);
  EXPECT_EQ(f.project.layerStyles[2].name, "Style 3");
  EXPECT_EQ(f.layer(), before);
  EXPECT_EQ(f.projectWrites, 1);
}

TEST(EffectsSection, ChoosingAPresetAppliesItInOneWrite) {
  EffectsFixture f;
  f.layer().shadowOpacity = 0.8;
  f.layer().shadowRadius = 40;
  LayerStylePreset stroke;
  stroke.name = "Outline";
  // The preset sets a stroke and says nothing about shadows. Applying it must therefore put the
  // custom shadow back to its defaults, not leave 0.8 and 40 in place.
  stroke.strokeWidth = 6;
  f.project.layerStyles = {stroke};
  // Called for its aboutToShow signal; the titles are not needed. The preset was added after the
  // section was built.
  f.menuTitles();
  f.menuAction(f.section.layerStylesMenu(), "Outline")->trigger();
  EXPECT_EQ(f.layer().strokeWidth, 6);
  EXPECT_EQ(f.layer().shadowRadius, 16);
  EXPECT_EQ(f.layer().shadowOpacity, 0);  // the shadow reads as off
  EXPECT_EQ(f.layer().stylePresetID, stroke.id);
  EXPECT_EQ(f.projectWrites, 1);
  EXPECT_EQ(shownRowTitles(f.section), everyEffectOff);
}

TEST(EffectsSection, ApplyingAStyleToTheGroupIsOneWrite) {
  IconLayer grouped = test::layerOfKind(LayerKind::shape);
  LayerGroup group;
  grouped.groupID = group.id;
  EffectsFixture f(grouped);
  // The copy shares groupID with the first layer and needs an id of its own to count as a separate
  // layer.
  IconLayer sibling = grouped;
  sibling.id = Uuid::generate();
  IconLayer outsider = test::layerOfKind(LayerKind::text);
  f.project.layers.push_back(sibling);
  f.project.layers.push_back(outsider);
  f.project.groups = {group};
  LayerStylePreset glass;
  glass.name = "Glassy";
  glass.glassEnabled = true;
  f.project.layerStyles = {glass};

  f.menuTitles();
  QAction* submenu = f.menuAction(f.section.layerStylesMenu(), "Apply Style to Group");
  ASSERT_TRUE(submenu && submenu->menu());
  f.menuAction(submenu->menu(), "Glassy")->trigger();
  // The group's preset id and the changes to both members arrive together in this one write.
  EXPECT_EQ(f.projectWrites, 1);
  EXPECT_EQ(f.project.groups[0].stylePresetID, glass.id);
  EXPECT_EQ(f.project.layers[0].glassEnabled, true);
  EXPECT_EQ(f.project.layers[1].stylePresetID, glass.id);
  // The layer that was not put in the group must come through untouched.
  EXPECT_EQ(f.project.layers[2], outsider);
  EXPECT_EQ(rowControl<InspectorSliderRow>(f.section, "Light direction")->readout()->text(),
            "135°");
}

}  // namespace
}  // namespace pictova
