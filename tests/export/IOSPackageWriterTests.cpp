/*
 * Checks the two iOS asset catalogs, one with a single 1024 px image and one with a file per
 * device, point size and scale. Some tests only inspect the plan, while others run it and decode
 * the written PNGs. The common thread is that files with equal pixel sizes share one rendering,
 * which affects progress counts, render names and file contents. The final test runs the whole
 * exporter and checks how the catalogs add up with the other iOS output.
 */
#include <gtest/gtest.h>

#include "export/ExportTestSupport.h"
#include "export/IOSPackageWriter.h"
#include "export/IconExporter.h"
#include "export/PlanTestSupport.h"

namespace pictova {
namespace {

using testing::sampleProject;
using testing::variantOf;

// Both folder paths end in a slash because file names are appended to them as plain strings.
const std::string current = "Apple/iOS Current/Assets.xcassets/AppIcon.appiconset/";
const std::string legacy = "Apple/iOS Legacy All Sizes/Assets.xcassets/AppIcon.appiconset/";

TEST(IOSPackageWriterTests, TwoCatalogsFromThirteenRenders) {
  testing::TemporaryDirectory folder;
  ExportPlan plan;
  IOSPackageWriter::plan(sampleProject(), plan);
  // Files outnumber renders: 21 files are written, but only 13 distinct pixel sizes are drawn.
  ASSERT_EQ(plan.fileCount(), 21);
  const auto snapshots = testing::runRecordingProgress(plan, folder.path());

  // One unit per rendering, named by the first file that needed it.
  using Detail = std::pair<std::string, std::int64_t>;
  EXPECT_EQ(testing::progressDetails(snapshots),
            (std::vector<Detail>{{"AppIcon-1024.png", 1},
                                 {"AppIcon-iphone-20x20@2x.png", 1},
                                 {"AppIcon-iphone-20x20@3x.png", 1},
                                 {"AppIcon-iphone-29x29@2x.png", 1},
                                 {"AppIcon-iphone-29x29@3x.png", 1},
                                 {"AppIcon-iphone-40x40@2x.png", 1},
                                 {"AppIcon-iphone-40x40@3x.png", 1},
                                 {"AppIcon-iphone-60x60@3x.png", 1},
                                 {"AppIcon-ipad-20x20@1x.png", 1},
                                 {"AppIcon-ipad-29x29@1x.png", 1},
                                 {"AppIcon-ipad-76x76@1x.png", 1},
                                 {"AppIcon-ipad-76x76@2x.png", 1},
                                 {"AppIcon-ipad-83_5x83_5@2x.png", 1}}));

  const auto files = testing::sortedFiles(folder.path());
  EXPECT_EQ(files.size(), 21u);
  struct Row {
    const char* file;
    int pixels;
  };
  // The side in pixels is points times scale, as in 29 * 3 = 87 and 83.5 * 2 = 167. The file name
  // writes 83.5 with an underscore.
  for (const auto& row :
       {Row{"AppIcon-iphone-20x20@2x.png", 40}, Row{"AppIcon-ipad-20x20@1x.png", 20},
        Row{"AppIcon-iphone-29x29@3x.png", 87}, Row{"AppIcon-ipad-83_5x83_5@2x.png", 167},
        Row{"AppIcon-ios-marketing-1024x1024@1x.png", 1024}}) {
    const auto png = testing::decodePNG(folder.path() / (legacy + row.file));
    EXPECT_EQ(png.width, row.pixels) << row.file;
    EXPECT_EQ(png.height, row.pixels) << row.file;
    EXPECT_EQ(png.colorType, 2) << row.file;  // an opaque canvas gives no alpha channel
  }
  // Rows of one pixel size share the same bytes.
  auto bytes = [&](const std::string& file) { return testing::readText(folder.path() / file); };
  // 40 * 3 and 60 * 2 are both 120 px.
  EXPECT_EQ(bytes(legacy + "AppIcon-iphone-40x40@3x.png"),
            bytes(legacy + "AppIcon-iphone-60x60@2x.png"));
  // This match crosses devices: 40 * 1 for iPad equals 20 * 2 for iPhone.
  EXPECT_EQ(bytes(legacy + "AppIcon-ipad-40x40@1x.png"),
            bytes(legacy + "AppIcon-iphone-20x20@2x.png"));
  // Sharing reaches across the two catalogs as well, since both need 1024 px.
  EXPECT_EQ(bytes(current + "AppIcon-1024.png"),
            bytes(legacy + "AppIcon-ios-marketing-1024x1024@1x.png"));
}

TEST(IOSPackageWriterTests, ContentsFilesOfBothCatalogs) {
  ExportPlan plan;
  IOSPackageWriter::plan(sampleProject(), plan);
  const auto files = testing::plannedFiles(plan);
  ASSERT_EQ(files.size(), 21u);
  // The fixed indexes below depend on the order of planning: the current catalog takes files 0 and
  // 1, and the legacy one follows and ends with its Contents.json at 20.
  EXPECT_EQ(files[0].file, current + "AppIcon-1024.png");
  EXPECT_EQ(files[1].file, current + "Contents.json");
  // Compares the whole text, so key order, indentation, the spaces around colons and the final
  // newline all matter.
  EXPECT_EQ(*files[1].text,
            "{\n"
            "  \"images\" : [\n"
            "    {\n"
            "      \"filename\" : \"AppIcon-1024.png\",\n"
            "      \"idiom\" : \"universal\",\n"
            "      \"platform\" : \"ios\",\n"
            "      \"size\" : \"1024x1024\"\n"
            "    }\n"
            "  ],\n"
            "  \"info\" : {\n"
            "    \"author\" : \"xcode\",\n"
            "    \"version\" : 1\n"
            "  }\n"
            "}\n");

  EXPECT_EQ(files[18].file, legacy + "AppIcon-ipad-83_5x83_5@2x.png");
  EXPECT_EQ(files[20].file, legacy + "Contents.json");
  const auto& legacyText = *files[20].text;
  // The size keeps its decimal point in the JSON, although the file name replaces it.
  EXPECT_NE(legacyText.find("      \"filename\" : \"AppIcon-ipad-83_5x83_5@2x.png\",\n"
                            "      \"idiom\" : \"ipad\",\n"
                            "      \"scale\" : \"2x\",\n"
                            "      \"size\" : \"83.5x83.5\"\n"),
            std::string::npos);
  EXPECT_NE(legacyText.find("\"idiom\" : \"ios-marketing\""), std::string::npos);
  // Unlike the current catalog, the legacy entries carry no platform key.
  EXPECT_EQ(legacyText.find("platform"), std::string::npos);
  EXPECT_EQ(legacyText.find("appearances"), std::string::npos);
}

TEST(IOSPackageWriterTests, ASizedVariantServesEveryRowOfItsSize) {
  IconProject project = sampleProject();
  auto sized = variantOf(project, PreviewPlatform::iOS, IconAppearance::standard);
  // 40 px is needed by several rows, such as 20x20@2x for iPhone and 40x40@1x for iPad.
  sized.pixelSize = 40;
  sized.backgroundTop = sized.backgroundBottom = {1, 1, 0, 1};
  project.variants = {sized};

  ExportPlan plan;
  IOSPackageWriter::plan(project, plan);
  for (const auto& file : testing::plannedFiles(plan)) {
    // Contents.json entries have text and no render, so they are skipped before the pointer is
    // used.
    if (!file.render) continue;
    const bool forty = file.render->pixelSize == 40;
    // Works in both directions: 40 px files must show the variant, and files of other sizes must
    // not.
    EXPECT_EQ(file.render->source->backgroundTop == sized.backgroundTop, forty) << file.file;
    if (forty) {
      // The shared render keeps the name of the first file that asked for it, even when another
      // row uses it.
      EXPECT_EQ(file.render->fileName, "AppIcon-iphone-20x20@2x.png") << file.file;
    }
  }
}

TEST(IOSPackageWriterTests, OpaqueOnlyWhenBaseAndDesignAreBothOpaque) {
  IconProject project = sampleProject();
  auto android = project.layers[0];
  // Both extra layers get fresh ids so that the id set below shows whether either was drawn.
  android.id = Uuid::generate();
  android.exportRole = LayerExportRole::androidBackground;
  auto hidden = project.layers[1];
  hidden.id = Uuid::generate();
  hidden.isVisible = false;
  project.layers.push_back(android);
  project.layers.push_back(hidden);
  project.backgroundStyle.reset();  // unset counts as opaque

  ExportPlan plan;
  IOSPackageWriter::plan(project, plan);
  const auto& first = plan.renders().front();
  EXPECT_EQ(
      first.flags,
      (RenderFlags{
          .drawBackground = true, .opaque = true, .includeEffects = true, .supersample = true}));
  // The Android layer is dropped for its role and the hidden one for its visibility.
  EXPECT_EQ(first.layerIDs, (std::set<Uuid>{project.layers[0].id, project.layers[1].id}));

  // The base background is still unset and so opaque; the transparent iOS design alone must be
  // enough to clear the flag.
  auto transparent = variantOf(project, PreviewPlatform::iOS, IconAppearance::standard);
  transparent.backgroundStyle = BackgroundStyle::none;
  project.variants = {transparent};
  ExportPlan overTransparent;
  IOSPackageWriter::plan(project, overTransparent);
  for (const auto& render : overTransparent.renders()) EXPECT_FALSE(render.flags.opaque);
}

TEST(IOSPackageWriterTests, TheRunReportsThirteenUnitsForTheIOSPackage) {
  IconProject project = sampleProject();
  project.variants = {variantOf(project, PreviewPlatform::iOS, IconAppearance::dark)};
  testing::TemporaryDirectory destination;
  std::vector<ExportProgress> seen;
  ExportProgressReporter reporter(1, [&](const ExportProgress& p) { seen.push_back(p); });
  // Bound before the export starts, so that the snapshots of this run reach the callback.
  ExportProgressReporter::Binding binding(reporter);
  const auto result = IconExporter::exportProject(project, {ExportTarget::iOS}, destination.path());

  // Keeps the completed units of the first and last snapshot in the iOS stage. Their difference is
  // independent of the work finished in earlier stages. If the stage never appeared, both would
  // stay at -1 and the check below would fail with 0.
  std::int64_t before = -1, after = -1;
  for (const auto& p : seen) {
    if (p.stage == ExportStage::appleIOS && before < 0) before = p.completedUnits;
    if (p.stage == ExportStage::appleIOS) after = p.completedUnits;
  }
  EXPECT_EQ(after - before, 13 + 1);  // the catalogs, then the Dark variant
  // Icon Composer sources (2 layers + 2), catalogs (21), Dark and its README, the report.
  EXPECT_EQ(result.files, 4 + 21 + 2 + 1);
  EXPECT_TRUE(std::filesystem::exists(result.location / current / "AppIcon-1024.png"));
}

}  // namespace
}  // namespace pictova
