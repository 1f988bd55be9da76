/*
 * Drives the canvas inspector's bindings without any widget: a test puts a project into the
 * harness, reads or sets through a binding built over projectBinding(), and compares the stored
 * project afterwards. A set travels back through the harness as a whole project and raises
 * projectWrites, so a write of an equal project can be told from no write. The background tests
 * start from customBackground, whose colours and grid values differ from what a preset stores, so
 * a skipped reset or an unwanted one shows up. The readout test changes the process-wide default
 * locale and has to put it back.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "inspector/CanvasInspectorBindings.h"
#include "inspector/InspectorHarness.h"
#include "ui/NumberText.h"

namespace pictova {
namespace {

using testing::InspectorHarness;

TEST(TargetOutputBinding, EveryWriteStoresAnExplicitSetAndTheLastTargetStaysOn) {
  InspectorHarness editor;
  editor.project.targetOutputs.clear();  // a project that names no target: all seven
  for (ExportTarget target : allCases<ExportTarget>())
    EXPECT_TRUE(targetOutputBinding(editor.projectBinding(), target).get());

  // Starting from an empty set, switching one target off must store the other six by name. Erasing
  // from the empty set would leave it empty, and empty reads as all targets on.
  targetOutputBinding(editor.projectBinding(), ExportTarget::windows).set(false);
  ExportTargetSet six = allExportTargets();
  six.erase(ExportTarget::windows);
  EXPECT_EQ(editor.project.targetOutputs, six);

  // Switching on what is on already still stores the set explicitly.
  editor.project.targetOutputs.clear();
  targetOutputBinding(editor.projectBinding(), ExportTarget::png).set(true);
  EXPECT_EQ(editor.project.targetOutputs, allExportTargets());

  // With website as the one target left, switching it off would produce the empty set, which reads
  // as everything on. The binding keeps {website} instead, and still performs one write.
  editor.project.targetOutputs = {ExportTarget::website};
  editor.projectWrites = 0;
  targetOutputBinding(editor.projectBinding(), ExportTarget::website).set(false);
  EXPECT_EQ(editor.projectWrites, 1);
  EXPECT_EQ(editor.project.targetOutputs, ExportTargetSet{ExportTarget::website});
  targetOutputBinding(editor.projectBinding(), ExportTarget::android).set(true);
  EXPECT_EQ(editor.project.targetOutputs,
            (ExportTargetSet{ExportTarget::android, ExportTarget::website}));
}

const RGBAColor customTop{0.9, 0.1, 0.2, 1};
const RGBAColor customBottom{0.3, 0.8, 0.1, 1};

// A project with colours, a gradient and grid settings of the user's own.
IconProject customBackground(std::optional<BackgroundStyle> style) {
  IconProject project;
  // nullopt is a valid argument and gives a project with no stored style.
  project.backgroundStyle = style;
  project.backgroundTop = customTop;
  project.backgroundBottom = customBottom;
  project.backgroundGradient = IconGradient::makeDefault();
  // Neither grid value is 1.0, the number a preset write stores, so a reset that did not happen
  // fails the comparison.
  project.backgroundGridScale = 1.7;
  project.backgroundGridOpacity = 0.4;
  return project;
}

// Runs each preset against each other style as the starting point, to show that the result depends
// on the chosen style and not on the one before it.
TEST(BackgroundStyleBinding, ANewStyleTakesItsPresetColoursFromAnyPreviousStyle) {
  const struct {
    BackgroundStyle style;
    RGBAColor top;
    RGBAColor bottom;
  } presets[] = {
      {BackgroundStyle::solid, {0.05, 0.32, 0.62, 1}, {0.05, 0.32, 0.62, 1}},
      {BackgroundStyle::gradient, {0.08, 0.12, 0.2, 1}, {0.18, 0.24, 0.38, 1}},
      {BackgroundStyle::precisionCrossgrid, {0.035, 0.47, 0.72, 1}, {0.035, 0.35, 0.58, 1}},
      {BackgroundStyle::microBlueprint, {0.08, 0.61, 0.85, 1}, {0.07, 0.45, 0.72, 1}},
      {BackgroundStyle::luminousGrid, {0.03, 0.46, 0.88, 1}, {0.025, 0.28, 0.62, 1}},
      {BackgroundStyle::technicalMatrix, {0.025, 0.12, 0.32, 1}, {0.05, 0.25, 0.52, 1}},
      {BackgroundStyle::engineeringPaper, {0.16, 0.49, 0.69, 1}, {0.13, 0.36, 0.58, 1}},
      {BackgroundStyle::metricGraph, {0, 0.41, 0.61, 1}, {0, 0.28, 0.49, 1}},
      {BackgroundStyle::framedSchematic, {0.03, 0.48, 0.82, 1}, {0.025, 0.33, 0.66, 1}},
  };
  for (const auto& preset : presets) {
    for (BackgroundStyle previous : allCases<BackgroundStyle>()) {
      // Choosing the style already shown is a no-op with its own test below, so it would keep the
      // custom colours and fail here.
      if (previous == preset.style) continue;
      // From None only the grid styles bring their colours (see below).
      if (previous == BackgroundStyle::none && !isGridStyle(preset.style)) continue;
      SCOPED_TRACE(rawValue(preset.style));
      SCOPED_TRACE(rawValue(previous));
      // A fresh harness for each pair keeps one combination's result from becoming the next one's
      // starting state.
      InspectorHarness editor;
      editor.project = customBackground(previous);
      backgroundStyleBinding(editor.projectBinding()).set(preset.style);
      EXPECT_EQ(editor.project.backgroundStyle, preset.style);
      EXPECT_EQ(editor.project.backgroundTop, preset.top);
      EXPECT_EQ(editor.project.backgroundBottom, preset.bottom);
      // The old gradient has to go: canvasGradientBinding prefers a stored gradient, so a leftover
      // would hide the new preset colours.
      EXPECT_FALSE(editor.project.backgroundGradient);
      EXPECT_EQ(editor.project.backgroundGridScale, 1.0);
      EXPECT_EQ(editor.project.backgroundGridOpacity, 1.0);
    }
  }
}

TEST(BackgroundStyleBinding, NoneChangesOnlyTheStyleAndSolidAfterItKeepsTheColours) {
  InspectorHarness editor;
  editor.project = customBackground(BackgroundStyle::gradient);
  // The expected project is a copy in which the test edits just the fields that may change, so the
  // comparison also catches side effects elsewhere.
  IconProject expected = editor.project;

  backgroundStyleBinding(editor.projectBinding()).set(BackgroundStyle::none);
  expected.backgroundStyle = BackgroundStyle::none;
  EXPECT_EQ(editor.project, expected);

  backgroundStyleBinding(editor.projectBinding()).set(BackgroundStyle::solid);
  expected.backgroundStyle = BackgroundStyle::solid;
  // Solid still drops the gradient after None, but top and bottom stay customTop and customBottom
  // instead of becoming the preset's {0.05, 0.32, 0.62, 1}.
  expected.backgroundGradient.reset();
  EXPECT_EQ(editor.project, expected);  // colours and grid settings as before None
}

TEST(BackgroundStyleBinding, ChoosingTheShownStyleAgainChangesNothing) {
  // An absent style shows as Gradient: choosing Gradient keeps its gradient.
  for (std::optional<BackgroundStyle> shown :
       {std::optional<BackgroundStyle>{}, std::optional{BackgroundStyle::gradient},
        std::optional{BackgroundStyle::solid}, std::optional{BackgroundStyle::metricGraph}}) {
    InspectorHarness editor;
    editor.project = customBackground(shown);
    const IconProject before = editor.project;
    backgroundStyleBinding(editor.projectBinding()).set(shown.value_or(BackgroundStyle::gradient));
    EXPECT_EQ(editor.project, before);
    // Equal projects alone would not reveal a write of the same content; the counter does.
    EXPECT_EQ(editor.projectWrites, 0);
  }
}

TEST(CanvasGradientBinding, ReadsABuiltGradientWithoutStoringItAndStoresWrites) {
  InspectorHarness editor;
  editor.project = customBackground(std::nullopt);
  editor.project.backgroundGradient.reset();
  editor.project.backgroundAngle = 30;
  // One binding serves the whole test: it looks at the project at each read, so it switches from
  // the built gradient to the stored one after the write below.
  const Binding<IconGradient> gradient = canvasGradientBinding(editor.projectBinding());

  const IconGradient built = gradient.get();
  EXPECT_EQ(built.name, "Canvas Gradient");
  EXPECT_EQ(built.kind, GradientKind::linear);
  EXPECT_EQ(built.angle, 30);
  EXPECT_EQ(built.radius, 0.7);
  EXPECT_FALSE(built.scaleX);
  ASSERT_EQ(built.stops.size(), 2u);
  EXPECT_EQ(built.stops[0].location, 0);
  EXPECT_EQ(built.stops[0].color, customTop);
  EXPECT_EQ(built.stops[1].location, 1);
  EXPECT_EQ(built.stops[1].color, customBottom);
  EXPECT_FALSE(built.stops[0].x);
  EXPECT_NE(gradient.get().id, built.id);  // built afresh at every read
  EXPECT_EQ(editor.projectWrites, 0);

  // The edit keeps the id of the built copy. Once stored, reads return this gradient with a stable
  // id instead of building a new one.
  IconGradient edited = built;
  edited.angle = 90;
  gradient.set(edited);
  EXPECT_EQ(editor.project.backgroundGradient, edited);
  EXPECT_EQ(gradient.get(), edited);
}

TEST(GridReadoutText, OneFractionDigitWithAPeriodInEveryLocale) {
  // A default-constructed QLocale takes on the current default, so this remembers what to restore
  // at the end.
  const QLocale previous;
  for (const char* locale : {"en_US", "de_DE"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    // 1.26 rounds to 1.3; with de_DE as the default it must not turn into 1,3.
    EXPECT_EQ(gridReadoutText(1.26), "1.3×");
    EXPECT_EQ(gridReadoutText(2), "2.0×");
    EXPECT_EQ(gridReadoutText(0.5), "0.5×");
    EXPECT_EQ(gridReadoutText(std::nullopt), "1.0×");
  }
  // The German locale is in effect: the numeric fields write a comma.
  EXPECT_EQ(formatNumberText(1.5), "1,5");
  // The EXPECT checks above do not leave the test when they fail, so this line still runs and
  // later tests keep their locale.
  QLocale::setDefault(previous);
}

}  // namespace
}  // namespace pictova
