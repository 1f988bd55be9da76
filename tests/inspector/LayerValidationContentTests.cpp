#include <gtest/gtest.h>

#include <QLabel>

#include "inspector/InspectorHarness.h"
#include "inspector/LayerValidationContent.h"
#include "ui/AppLabel.h"

namespace pictova {
namespace {

using std::chrono::milliseconds;
using testing::InspectorHarness;

ValidationIssue finding(ValidationSeverity severity, const char* title,
                        std::optional<Uuid> layerID) {
  ValidationIssue issue;
  issue.severity = severity;
  issue.title = title;
  issue.detail = std::string(title) + " in detail";
  issue.layerID = layerID;
  return issue;
}

QStringList shownTitles(const LayerValidationContent& content) {
  QStringList titles;
  for (const AppLabel* row : content.findChildren<AppLabel*>()) titles << row->title();
  return titles;
}

struct LayerValidation : ::testing::Test {
  InspectorHarness editor;
  Uuid shown = editor.addLayer(LayerKind::shape, "Shown");
  Uuid other = editor.addLayer(LayerKind::text, "Other");
  InspectorInputs inputs = editor.inputs();
  LayerValidationContent content{editor.project, shown, inputs.validate, inputs.timers};

  void edit(double x) {
    editor.layer(shown).transform.x = x;
    content.setProject(editor.project);
  }
};

TEST_F(LayerValidation, ABurstOfEditsCostsOneValidationFilteredForTheLayer) {
  editor.findings = {finding(ValidationSeverity::warning, "Whole project", std::nullopt),
                     finding(ValidationSeverity::error, "Other layer", other),
                     finding(ValidationSeverity::info, "Shown layer", shown)};
  content.show();
  editor.timers.advance(milliseconds(0));
  EXPECT_EQ(editor.validations, 1);  // on coming on screen, without delay

  for (int i = 0; i < 5; ++i) {
    edit(100 + i);
    editor.timers.advance(milliseconds(30));
  }
  EXPECT_EQ(editor.validations, 1);
  editor.timers.advance(milliseconds(159 - 30));  // 159 ms after the last edit
  EXPECT_EQ(editor.validations, 1);
  editor.timers.advance(milliseconds(1));
  EXPECT_EQ(editor.validations, 2);

  ASSERT_EQ(content.issues().size(), 2u);
  EXPECT_EQ(content.issues()[0].title, "Whole project");
  EXPECT_EQ(content.issues()[1].title, "Shown layer");
  EXPECT_EQ(shownTitles(content), (QStringList{"Whole project", "Shown layer"}));
  EXPECT_EQ(content.findChildren<AppLabel*>()[0]->toolTip(), "Whole project in detail");

  // Another layer's page shows the same findings for that layer at once.
  content.setLayerID(other);
  EXPECT_EQ(shownTitles(content), (QStringList{"Whole project", "Other layer"}));
  EXPECT_EQ(editor.validations, 2);
}

TEST_F(LayerValidation, NoFindingsShowOneNoIssuesLine) {
  editor.findings = {finding(ValidationSeverity::error, "Other layer", other)};
  content.show();
  editor.timers.advance(milliseconds(0));
  EXPECT_TRUE(content.issues().empty());
  EXPECT_EQ(shownTitles(content), QStringList{"No issues"});
}

TEST_F(LayerValidation, LeavingTheScreenWithdrawsAPendingValidation) {
  content.show();
  editor.timers.advance(milliseconds(0));
  editor.findings = {finding(ValidationSeverity::error, "Late", shown)};
  edit(300);
  content.hide();
  editor.timers.advance(milliseconds(500));
  EXPECT_EQ(editor.validations, 1);
  EXPECT_TRUE(content.issues().empty());
}

}  // namespace
}  // namespace pictova
