/*
 * Feeds a clean project, one with warnings and one with an error through a single popover, and
 * after each compares the headline, symbol, summary line and issue rows.
 */
#include <gtest/gtest.h>

#include "export-ui/ExportUITestSupport.h"
#include "export-ui/ValidationPopover.h"
#include "export-ui/ValidationSummary.h"
#include "ui/AppLabel.h"

namespace pictova {
namespace {

using enum ExportTarget;
using test::projectWith;
using test::shapeLayer;

TEST(ValidationPopover, ShowsTheHeadlineTheSummaryAndEveryIssue) {
  IconLayer hidden = shapeLayer("Hidden");
  hidden.isVisible = false;
  IconLayer broken = shapeLayer("Broken");
  // A zero width makes this layer an export error, yet it still counts as visible, which is why
  // its case expects 2 visible layers.
  broken.transform.width = 0;
  IconProject warned = projectWith({shapeLayer("Big", 1400), hidden}, {png});
  warned.backgroundStyle = BackgroundStyle::none;

  struct Case {
    const char* label;
    IconProject project;
    QString headline;
    const char* symbol;
    QString summary;
  };
  const Case cases[] = {
      {"clean", projectWith({shapeLayer("Star"), hidden}, {png}), "Preflight passed",
       "checkmark.seal.fill", "1 visible layers · 1024 px master · sRGB output"},
      {"warnings pass", warned, "Preflight passed", "checkmark.seal.fill",
       "1 visible layers · 1024 px master · sRGB output"},
      {"one error", projectWith({shapeLayer("Star"), broken}, {png}), "1 export error",
       "xmark.octagon.fill", "2 visible layers · 1024 px master · sRGB output"},
  };
  ValidationPopover popover;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The popover is reused on purpose: each call must replace what the previous project left
    // behind.
    popover.setProject(c.project);
    EXPECT_EQ(popover.headline(), c.headline);
    EXPECT_EQ(popover.findChild<AppLabel*>()->systemName(), c.symbol);
    EXPECT_EQ(popover.summary(), c.summary);
    QStringList titles;
    // Expected titles come from ValidationSummary itself, so this loop tests that the rows show
    // its issues in order, not which issues it finds.
    for (const auto& issue : ValidationSummary::of(c.project).issues)
      titles << QString::fromStdString(issue.title);
    EXPECT_EQ(popover.rows(), titles.isEmpty() ? QStringList{"No issues found"} : titles);
  }
  EXPECT_EQ(popover.width(), ValidationPopover::contentWidth);
}

}  // namespace
}  // namespace pictova
