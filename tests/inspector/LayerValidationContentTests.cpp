/*
 * Tests the validation list of a layer's page: when it validates, which findings it shows and that
 * the UI thread stays free meanwhile. The LayerValidation tests use the harness's hand-driven
 * timers, so delays are exact and need no real waiting. The last test builds the content with its
 * default timers and background runner, and holds the validation back on purpose with an atomic
 * flag. In both, setProject() starts the delay, a run delivers findings for the whole project, and
 * the content filters them for its layer.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <thread>

#include "inspector/InspectorHarness.h"
#include "inspector/LayerValidationContent.h"
#include "ui/AppLabel.h"

namespace pictova {
namespace {

using std::chrono::milliseconds;
using testing::InspectorHarness;

// An empty layerID marks a finding about the whole project, which is shown for whichever layer is
// inspected.
ValidationIssue finding(ValidationSeverity severity, const char* title,
                        std::optional<Uuid> layerID) {
  ValidationIssue issue;
  issue.severity = severity;
  issue.title = title;
  issue.detail = std::string(title) + " in detail";
  issue.layerID = layerID;
  return issue;
}

// The "No issues" line is an AppLabel too, so it turns up here as a title when there are no
// findings.
QStringList shownTitles(const LayerValidationContent& content) {
  QStringList titles;
  for (const AppLabel* row : content.findChildren<AppLabel*>()) titles << row->title();
  return titles;
}

struct LayerValidation : ::testing::Test {
  InspectorHarness editor;
  Uuid shown = editor.addLayer(LayerKind::shape, "Shown");
  Uuid other = editor.addLayer(LayerKind::text, "Other");
  // The content is built from these inputs and therefore declared after them; members are
  // destroyed in reverse, so it also goes before the harness whose timers it uses.
  InspectorInputs inputs = editor.inputs();
  LayerValidationContent content{editor.project, shown, inputs.validate, inputs.timers,
                                 inputs.runInBackground};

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

  // Each edit comes 30 ms after the one before and starts the delay again, so the burst runs no
  // validation of its own.
  for (int i = 0; i < 5; ++i) {
    edit(100 + i);
    editor.timers.advance(milliseconds(30));
  }
  EXPECT_EQ(editor.validations, 1);
  // The loop has already advanced 30 ms past the last edit; 129 more make 159, and the single
  // millisecond after that completes the delay of 160.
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
  // 500 ms is well past the delay, so a validation still pending after hide() would have run and
  // shown "Late".
  editor.timers.advance(milliseconds(500));
  EXPECT_EQ(editor.validations, 1);
  EXPECT_TRUE(content.issues().empty());
}

// Preflight may wait for artwork that another thread is decoding, such as a
// PDF page converted for the canvas; a slow decoder stands in for it here.
// The inspector goes on serving events meanwhile, keeps showing the last
// findings, and shows the new ones once they arrive.
TEST(LayerValidationOffTheUIThread, ASlowDecoderNeverBlocksTheUIThread) {
  InspectorHarness editor;
  const Uuid shown = editor.addLayer(LayerKind::image, "Slow artwork");
  std::atomic<bool> released{false};
  std::atomic<int> finished{0};
  std::vector<ValidationIssue> findings;
  std::mutex findingsLock;
  const auto validate = [&](const IconProject&) {
    // Gives up after 500 * 10 ms = 5 s, so a failing test ends instead of hanging on a flag that
    // is never set.
    for (int i = 0; i < 500 && !released; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::lock_guard lock(findingsLock);
    ++finished;
    return findings;
  };
  const auto decoded = [&](std::vector<ValidationIssue> next) {
    {
      // The findings are stored before `released` is set, so a validation that sees the flag
      // returns the new ones. The lock is needed because the validation reads them on another
      // thread.
      const std::lock_guard lock(findingsLock);
      findings = std::move(next);
    }
    released = true;
  };
  // Events are served while the validation waits for the decoder.
  const auto servesEventsWhileValidating = [&] {
    const int before = finished;
    bool served = false;
    QTimer::singleShot(20, [&] { served = true; });
    const bool answered = QTest::qWaitFor([&] { return served; }, 2000);
    // An unchanged count shows that the validation was still waiting when the timer fired; an
    // event served after it had finished would prove nothing.
    return answered && finished == before;
  };

  {
    auto content = std::make_unique<LayerValidationContent>(editor.project, shown, validate);
    content->show();
    EXPECT_TRUE(servesEventsWhileValidating());
    EXPECT_EQ(shownTitles(*content), QStringList{"No issues"});
    decoded({finding(ValidationSeverity::warning, "First", shown)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !content->issues().empty(); }));
    EXPECT_EQ(shownTitles(*content), QStringList{"First"});

    // An edit: the first findings stay until the next ones arrive.
    released = false;
    editor.layer(shown).transform.x = 300;
    content->setProject(editor.project);
    // The delay plus 50 ms of slack lets the run begin before the checks.
    QTest::qWait(int(LayerValidationContent::validationDelay.count()) + 50);
    EXPECT_TRUE(content->isValidationPending());
    EXPECT_TRUE(servesEventsWhileValidating());
    EXPECT_EQ(shownTitles(*content), QStringList{"First"});
    decoded({finding(ValidationSeverity::error, "Second", shown)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTitles(*content) == QStringList{"Second"}; }));

    // Closed while a run goes on: its findings have nowhere to go.
    released = false;
    // Starts the third run; the content is destroyed at the end of this block while that run still
    // waits for the flag.
    content->setProject(IconProject{});
    QTest::qWait(int(LayerValidationContent::validationDelay.count()) + 50);
  }
  released = true;
  // validate refers to locals of this test, so all three runs must finish before they go out of
  // scope.
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 3; }));
  // Serves events a little longer, so that whatever the last run posts back arrives while the
  // content is already gone.
  QTest::qWait(20);
}

}  // namespace
}  // namespace pictova
