/*
 * Checks the plain values behind the export sheet: target lists, output rows, the gate for
 * exporting, and the texts for summary, progress and preflight. No window or event loop is
 * involved; a test builds a project, target set or progress report, passes it in and compares the
 * result. Most tests walk a table of cases, so a new rule can often be covered by a new row.
 * Layers with a zero or negative size serve as blocking errors, and an empty target set in a
 * project means the full seven.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "export-ui/ExportGate.h"
#include "export-ui/ExportProgressDisplay.h"
#include "export-ui/ExportSummary.h"
#include "export-ui/ExportTargetList.h"
#include "export-ui/ExportUITestSupport.h"
#include "export-ui/OutputTreeRows.h"
#include "export-ui/ValidationSummary.h"

namespace pictova {
namespace {

using enum ExportTarget;
using test::projectWith;
using test::shapeLayer;

// Keeps the paths in row order and drops the notes, so the tables need not spell notes out; the
// report's note has its own check.
std::vector<std::string> paths(const std::vector<OutputTreeRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.path);
  return out;
}

TEST(ExportTargetList, EmptyMeansAllSevenAndTheListFollowsTheCanonicalOrder) {
  const std::vector<ExportTarget> all{png, iOS, macOS, watchOS, android, windows, website};
  struct Case {
    ExportTargetSet stored;
    std::vector<ExportTarget> listed;
  };
  const Case cases[] = {
      {{}, all},
      {{website, png, android}, {png, android, website}},
      {{watchOS}, {watchOS}},
  };
  for (const auto& c : cases) {
    // The order of naming does not count: website, png, android goes in and png, android, website
    // comes out.
    const ExportTargetSet set = ExportTargetList::targetSet(projectWith({}, c.stored));
    EXPECT_EQ(ExportTargetList::selectedTargets(set), c.listed);
    for (ExportTarget target : c.listed)
      EXPECT_FALSE(ExportTargetList::targetDescription(target).empty());
  }
}

TEST(OutputTreeRows, ListsOneRowPerPackageWithOneAppleSourcesRowAndTheReportLast) {
  struct Case {
    ExportTargetSet targets;
    std::string header;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {allExportTargets(),
       "7 output packages",
       {"PNG", "Apple/Icon Composer Sources", "Apple/iOS Current + Legacy", "Apple/macOS Fallback",
        "Apple/Apple Watch", "Android/app/src/main/res", "Windows", "Website",
        "Export Report.json"}},
      {{png}, "1 output packages", {"PNG", "Export Report.json"}},
      {{android}, "1 output packages", {"Android/app/src/main/res", "Export Report.json"}},
      {{watchOS},
       "1 output packages",
       {"Apple/Icon Composer Sources", "Apple/Apple Watch", "Export Report.json"}},
      {{iOS, macOS},
       "2 output packages",
       {"Apple/Icon Composer Sources", "Apple/iOS Current + Legacy", "Apple/macOS Fallback",
        "Export Report.json"}},
  };
  for (const auto& c : cases) {
    // The header counts targets, the rows count places in the package. watchOS alone is one
    // package but three rows, since an Apple target brings the shared sources row and the report
    // closes the list; all seven targets give 7 + 1 + 1 = 9 rows.
    EXPECT_EQ(OutputTreeRows::header(c.targets), c.header);
    EXPECT_EQ(paths(OutputTreeRows::rows(c.targets)), c.rows);
  }
  EXPECT_EQ(OutputTreeRows::rows({png}).back().note, "Preflight summary");
}

TEST(ExportGate, TakesTheFirstReasonAndRunsThePreflightOnlyWhenTheOthersPass) {
  struct Case {
    bool destination, exporting, errors;
    ExportGate gate;
    int preflights;
  };
  const Case cases[] = {
      {false, true, true, ExportGate::noDestination, 0},
      {false, false, false, ExportGate::noDestination, 0},
      {true, true, true, ExportGate::exporting, 0},
      {true, false, true, ExportGate::blockingErrors, 1},
      {true, false, false, ExportGate::ready, 1},
  };
  for (const auto& c : cases) {
    int preflights = 0;
    // The preflight is passed as a callable so that the gate can skip it. A missing folder wins
    // over a running export, which wins over errors; the counter shows that the first two reasons
    // leave the preflight uncalled.
    const ExportGate gate = exportGate(c.destination, c.exporting, [&] {
      ++preflights;
      return c.errors;
    });
    EXPECT_EQ(gate, c.gate);
    EXPECT_EQ(preflights, c.preflights);
  }
}

TEST(ExportSummary, ShowsTheCountWhenKnownAndTheWarningsAndTheFirstError) {
  IconLayer broken = shapeLayer("Broken");
  broken.transform.width = 0;
  // A second faulty layer, placed after Broken, so that the check on firstError shows the earlier
  // one is reported.
  IconLayer second = shapeLayer("Second");
  second.transform.height = -1;
  const IconProject failing = projectWith({shapeLayer("Star"), broken, second}, {png});
  const ExportSummary blocked = ExportSummary::of(failing, {png}, std::nullopt);
  ASSERT_TRUE(blocked.firstError);
  EXPECT_EQ(blocked.firstError->title, "Invalid transform");
  EXPECT_NE(blocked.firstError->detail.find("Broken"), std::string::npos);
  EXPECT_TRUE(ExportSummary::hasBlockingErrors(failing, {png}));

  // The oversized layer and the missing background together give two warnings and no error, so the
  // export is not blocked.
  IconProject warned = projectWith({shapeLayer("Big", 1400)}, {png});
  warned.backgroundStyle = BackgroundStyle::none;
  // The 7 is simply handed in; of() puts it into the texts and does not count files itself.
  const ExportSummary passing = ExportSummary::of(warned, {png}, 7);
  EXPECT_FALSE(passing.hasBlockingErrors());
  EXPECT_FALSE(ExportSummary::hasBlockingErrors(warned, {png}));
  EXPECT_EQ(passing.warningCount, 2);
  EXPECT_EQ(passing.summaryLine(), "7 files · 2 warnings · sRGB");
  EXPECT_EQ(passing.exportButtonTitle(false), "Export 7 files");
  EXPECT_EQ(passing.exportButtonTitle(true), "Exporting…");

  // While the count is on its way.
  const ExportSummary counting = ExportSummary::of(warned, {png}, std::nullopt);
  EXPECT_EQ(counting.summaryLine(), "… files · 2 warnings · sRGB");
  EXPECT_EQ(counting.exportButtonTitle(false), "Export");
  EXPECT_EQ(counting.exportButtonTitle(true), "Exporting…");
}

TEST(ExportProgressDisplay, FractionPercentCountsAndDetailFollowTheLatestReport) {
  struct Case {
    std::optional<ExportProgress> progress;
    double fraction;
    std::int64_t percent;
    std::optional<std::string> counts;
    std::string detail;
  };
  const Case cases[] = {
      {std::nullopt, 0, 0, std::nullopt, " "},
      {ExportProgress{ExportStage::preparing, "a.png", 0, 0}, 0, 0, std::nullopt, "a.png"},
      {ExportProgress{ExportStage::validating, {}, 12, 140}, 12.0 / 140, 9, "12 / 140", " "},
      {ExportProgress{ExportStage::validating, {}, 1, 8}, 0.125, 13, "1 / 8", " "},
      {ExportProgress{ExportStage::validating, {}, 1, 3}, 1.0 / 3, 33, "1 / 3", " "},
      {ExportProgress{ExportStage::validating, {}, 9, 4}, 1, 100, "9 / 4", " "},
      {ExportProgress{ExportStage::validating, {}, -5, 4}, 0, 0, "-5 / 4", " "},
  };
  for (const auto& c : cases) {
    const ExportProgressDisplay display{c.progress};
    // Completed over total, held between 0 and 1, with 0 for a zero total: 9 of 4 gives 1 and -5
    // of 4 gives 0, though counts() still shows the raw numbers.
    EXPECT_DOUBLE_EQ(display.fraction(), c.fraction);
    // Rounded to the nearest whole: 12 / 140 is 8.57 percent and becomes 9, 1 / 3 becomes 33, and
    // the exact half 12.5 from 1 / 8 goes up to 13.
    EXPECT_EQ(display.percent(), c.percent);
    EXPECT_EQ(display.percentText(), std::to_string(c.percent) + " percent");
    EXPECT_EQ(display.counts(), c.counts);
    EXPECT_EQ(display.detailLine(), c.detail);
  }
  EXPECT_EQ(ExportProgressDisplay{}.stageTitle(), "Preparing");
  const ExportProgressDisplay android{ExportProgress{ExportStage::android, {}, 0, 0}};
  EXPECT_EQ(android.stageTitle(), localizedTitle(ExportStage::android));
}

TEST(ValidationSummary, HeadlineIsSingularPluralOrPassedAndCountsVisibleLayers) {
  IconLayer hidden = shapeLayer("Hidden");
  hidden.isVisible = false;
  IconLayer broken = shapeLayer("Broken");
  broken.transform.width = 0;
  IconLayer alsoBroken = broken;
  // A copied layer carries the original's id, so it needs a new one to be a layer of its own.
  alsoBroken.id = Uuid::generate();
  struct Case {
    IconProject project;
    std::string headline;
    std::int64_t visible;
  };
  const Case cases[] = {
      {projectWith({shapeLayer("Star"), hidden}, {png}), "Preflight passed", 1},
      {projectWith({shapeLayer("Star"), broken}, {png}), "1 export error", 2},
      {projectWith({shapeLayer("Star"), broken, alsoBroken, hidden}, {png}), "2 export errors", 3},
      {projectWith({}, {png}), "1 export error", 0},
  };
  // In the third case Star and both broken layers are visible, so the count is 3 with 2 errors;
  // faulty layers count as visible and hidden ones do not.
  for (const auto& c : cases) {
    const ValidationSummary summary = ValidationSummary::of(c.project);
    EXPECT_EQ(summary.headline(), c.headline);
    EXPECT_EQ(summary.passed(), c.headline == "Preflight passed");
    EXPECT_EQ(summary.visibleLayerCount, c.visible);
    EXPECT_EQ(summary.summaryLine(),
              std::to_string(c.visible) + " visible layers · 1024 px master · sRGB output");
  }
}

TEST(ValidationSummary, ValidatesAllSevenTargetsWhenTheProjectNamesNone) {
  // Without layers every platform's artwork rule fires, so the plural count
  // shows the cross-platform rules ran too.
  const ValidationSummary summary = ValidationSummary::of(projectWith({}, {}));
  // The same empty project with png alone gives exactly one error in the test above, so more than
  // one here means that further targets were checked. The exact number is left open.
  EXPECT_GT(summary.errorCount, 1);
  EXPECT_EQ(summary.headline(), std::to_string(summary.errorCount) + " export errors");
}

}  // namespace
}  // namespace pictova
