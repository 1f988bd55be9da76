// A document window closed while a gradient designer over it holds edits
// that were never applied: the designer goes as Cancel does, so nothing the
// user did not apply is saved.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <functional>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "editor/EditorWindow.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditor.h"
#include "inspector/AppearanceBindings.h"
#include "inspector/InspectorLayerPage.h"
#include "inspector/InspectorView.h"
#include "support/DesignerPresets.h"

namespace pictova {
namespace {

using Answer = DocumentPrompts::CloseAnswer;

struct ClosingWithTheDesignerOpen : ::testing::Test {
  testing::TemporaryFolder folder;
  testing::FakePrompts prompts;
  DocumentController controller{prompts, ShellCommands{}};

  // A saved document whose one layer has a gradient fill, shown with the
  // layer selected.
  DocumentWindow& savedWindowWithAGradientLayer(const std::filesystem::path& location) {
    DocumentWindow& window = controller.newDocument();
    IconLayer badge;
    badge.name = "Badge";
    badge.gradient = IconGradient::makeDefault();
    badge.gradientEnabled = true;
    takeGradientIntoUse(badge, false);  // as the Gradient segment leaves it
    IconProject project = window.document().project();
    project.layers = {badge};
    window.editor().editor().setDisplayedProject(project);
    prompts.saveLocations.push_back(location);
    EXPECT_TRUE(controller.save(window));
    window.editor().editor().setSelection({badge.id}, badge.id);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(20);  // the canvas page goes, the layer page is laid out
    return window;
  }
};

TEST_F(ClosingWithTheDesignerOpen, TheUnappliedPresetIsNeitherSavedNorAskedAbout) {
  const struct {
    const char* way;
    std::function<void(DocumentWindow&)> close;
  } ways[] = {
      {"closing the window", [](DocumentWindow& window) { window.close(); }},
      {"quitting", [this](DocumentWindow&) { controller.closeAll(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    const std::filesystem::path location = folder / (std::string(way.way) + ".pictova");
    DocumentWindow& window = savedWindowWithAGradientLayer(location);
    ASSERT_FALSE(window.document().isDirty());
    const IconGradient original = *window.document().project().layers.at(0).gradient;

    auto* page = qobject_cast<InspectorView*>(window.editor().inspector())->layerPage();
    auto* control = page->findChild<GradientEditor*>();
    ASSERT_TRUE(control);
    QTest::mouseClick(control->editButton(), Qt::LeftButton);
    QPointer<GradientDesignerWindow> designer = control->designerController()->window();
    ASSERT_TRUE(designer);
    QWidget* ocean = testing::presetRow(designer, QStringLiteral("Ocean"));
    ASSERT_TRUE(ocean);
    QTest::mouseClick(ocean, Qt::LeftButton);
    ASSERT_NE(*window.document().project().layers.at(0).gradient, original)
        << "Ocean is written live";

    // Asked, the user would answer Save: the preset must not get that far.
    prompts.closeAnswers = {Answer::save};
    prompts.closeQuestions.clear();
    QPointer<DocumentWindow> open = &window;
    way.close(window);
    EXPECT_TRUE(prompts.closeQuestions.empty()) << "the restored document has nothing to save";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open && !designer; }));
    EXPECT_EQ(*OpenDocument::read(location)->project().layers.at(0).gradient, original);
  }
}

}  // namespace
}  // namespace pictova
