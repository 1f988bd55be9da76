/*
 * Runs one complete export through the real sheet and engine and checks what lands on disk. The
 * test clicks as a user would: it picks a folder from a queued answer, waits for the file count to
 * reach the button, then exports and pumps events until the sheet is idle. The promised count is
 * compared with the files found in the package, and those with the completion text, so planning,
 * writing and reporting must agree.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "export-ui/ExportProgressSection.h"
#include "export-ui/ExportSheet.h"
#include "export-ui/ExportUITestSupport.h"
#include "fixtures/EffectsHeavyProject.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;

// The whole road a designer takes: the effects-heavy icon, every target,
// a folder chosen in the sheet, the real engine, the package revealed.
TEST(ExportSheetAllTargets, ExportsTheEffectsHeavyIconForAllSevenTargets) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path destination = folder.path().toStdString();
  IconProject project = testing::effectsHeavyProject();
  project.name = "Effects";
  // An empty set stands for the full list of seven targets.
  project.targetOutputs.clear();

  auto revealer = std::make_shared<test::RecordingRevealer>();
  auto folders = std::make_shared<test::QueuedFolderChooser>();
  folders->answers.push_back(destination);
  std::vector<std::string> completions;
  ExportSheet::Inputs inputs;
  inputs.project = [&] { return project; };
  inputs.completion = [&](const std::string& text) { completions.push_back(text); };
  inputs.revealer = revealer;
  inputs.folders = folders;
  ExportSheet sheet(std::move(inputs));
  sheet.show();
  ASSERT_EQ(sheet.targetRows().size(), 7);
  sheet.chooseButton()->click();
  // The count on the button, once it has arrived, is what the export writes.
  const QRegularExpression countTitle("^Export (\\d+) files$");
  // The count is worked out in the background. The anchored pattern matches neither the plain
  // Export shown meanwhile nor Exporting…, so a match means that the number is there.
  ASSERT_TRUE(test::processEventsUntil(
      [&] { return countTitle.match(sheet.exportButton()->text()).hasMatch(); }));
  const std::int64_t promised =
      countTitle.match(sheet.exportButton()->text()).captured(1).toLongLong();
  ASSERT_TRUE(sheet.exportButton()->isEnabled()) << sheet.firstErrorDetail().toStdString();
  sheet.exportButton()->click();
  ASSERT_TRUE(test::processEventsUntil([&] { return !sheet.isExporting(); }));

  ASSERT_TRUE(sheet.errorText().isEmpty()) << sheet.errorText().toStdString();
  ASSERT_EQ(revealer->revealed, std::vector<fs::path>{destination / "Effects Assets"});
  const fs::path package = revealer->revealed.front();
  for (const char* part : {"PNG", "Apple", "Android", "Windows", "Website", "Export Report.json"})
    EXPECT_TRUE(fs::exists(package / part)) << part;
  std::int64_t files = 0;
  // The bool adds 1 for a file and 0 for a directory. Export Report.json lies in the package, so
  // the promised number includes it.
  for (const auto& entry : fs::recursive_directory_iterator(package))
    files += entry.is_regular_file();
  EXPECT_EQ(files, promised);
  EXPECT_EQ(completions, std::vector<std::string>{"Exported " + std::to_string(files) + " assets"});
  // Only the package: no hidden work folder stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(destination), fs::directory_iterator{}), 1);
  EXPECT_FALSE(sheet.isVisible());
}

}  // namespace
}  // namespace pictova
