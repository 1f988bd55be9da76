/*
 * These tests pin what WatchPackageWriter adds to an export plan: numbered layer sources with
 * their background and README, then an asset catalog holding the finished icon. The first two
 * tests inspect the plan without drawing anything, checking names, order, texts and render
 * settings. The last one runs the plan into temporary folders and decodes the PNGs, since only
 * real pixels show scaling and alpha.
 */
#include <gtest/gtest.h>

#include "export/ExportTestSupport.h"
#include "export/PlanTestSupport.h"
#include "export/WatchPackageWriter.h"

namespace pictova {
namespace {

using testing::circleLayer;
using testing::sampleProject;

const std::string sources = "Apple/Apple Watch/Icon Composer Sources/";
const std::string root = "Apple/Apple Watch/Assets.xcassets/";
// Built from root, so it must stay below it: constants in one source file are initialised from top
// to bottom.
const std::string watchCatalog = root + "AppIcon.appiconset/";

TEST(WatchPackageWriterTests, NumbersTheExportedLayersAndWritesTheFixedTexts) {
  IconProject project = sampleProject();
  auto hidden = circleLayer("Hidden", 100, {1, 1, 1, 1});
  hidden.isVisible = false;
  auto android = circleLayer("Droid", 100, {1, 1, 1, 1});
  android.exportRole = LayerExportRole::androidForeground;
  auto logo = circleLayer("Logo", 100, {1, 1, 1, 1});
  logo.exportRole = LayerExportRole::apple;
  // Hidden and Droid sit between exported layers on purpose. The numbers count exported layers
  // only, so Logo, fourth in the list, still becomes 02 and the sequence has no gaps.
  project.layers = {project.layers[0], hidden, android, logo, circleLayer("Sun", 50, {1, 1, 1, 1})};

  ExportPlan plan;
  WatchPackageWriter::plan(project, plan);
  EXPECT_EQ(testing::plannedNames(plan),
            (std::vector<std::string>{sources + "Background-1088.png", sources + "01-Sun-1088.png",
                                      sources + "02-Logo-1088.png", sources + "03-Sun-1088.png",
                                      sources + "README.txt", watchCatalog + "AppIcon-watchOS-1024.png",
                                      watchCatalog + "Contents.json", root + "Contents.json"}));
  // Three layer sources plus five fixed files: background, README, watch icon and two
  // Contents.json.
  EXPECT_EQ(plan.fileCount(), 3 + 5);
  // Only rendered images count as progress: three layers, the background and the icon. The three
  // text files add nothing.
  EXPECT_EQ(plan.progressUnits(), 3 + 2);

  const auto files = testing::plannedFiles(plan);
  const std::string readme =
      "APPLE WATCH ICON COMPOSER SOURCES\n\nSquare, unmasked 1088 x 1088 px sources for the "
      "circular watchOS icon.\nKeep the background opaque and import the numbered foreground "
      "layers in order.";
  EXPECT_EQ(*files[4].text, readme);
  // Pins the literal itself, so an accidental edit made to both the writer and this test still
  // shows up.
  EXPECT_EQ(readme.size(), 184u);
  EXPECT_EQ(*files[6].text,
            "{\n"
            "  \"images\" : [\n"
            "    {\n"
            "      \"filename\" : \"AppIcon-watchOS-1024.png\",\n"
            "      \"idiom\" : \"universal\",\n"
            "      \"platform\" : \"watchos\",\n"
            "      \"scale\" : \"1x\",\n"
            "      \"size\" : \"1024x1024\"\n"
            "    }\n"
            "  ],\n"
            "  \"info\" : {\n"
            "    \"author\" : \"xcode\",\n"
            "    \"version\" : 1\n"
            "  }\n"
            "}\n");
  EXPECT_EQ(*files[7].text, "{\n  \"info\" : { \"author\" : \"xcode\", \"version\" : 1 }\n}\n");

  // Sources: background alone or one layer alone, no effects; the watchCatalog icon
  // shows every visible layer, Android roles too, with effects.
  EXPECT_EQ(files[0].render->layerIDs, std::set<Uuid>{});
  EXPECT_EQ(files[0].render->flags, (RenderFlags{.drawBackground = true, .opaque = true}));
  EXPECT_EQ(files[2].render->layerIDs, std::set<Uuid>{logo.id});
  EXPECT_EQ(files[2].render->flags, RenderFlags{});
  EXPECT_EQ(files[2].render->pixelSize, 1088);
  // No filter is not the same as an empty one: nullopt lets every visible layer through, while the
  // empty set of the background source lets none through.
  EXPECT_EQ(files[5].render->layerIDs, std::nullopt);
  EXPECT_EQ(files[5].render->pixelSize, 1024);
  EXPECT_EQ(files[5].render->flags,
            (RenderFlags{.drawBackground = true, .opaque = true, .includeEffects = true}));
}

TEST(WatchPackageWriterTests, OnlyTheFixedFilesWithoutExportedLayersAndLongListsGrowDigits) {
  IconProject project = sampleProject();
  for (auto& layer : project.layers) layer.exportRole = LayerExportRole::androidBackground;
  ExportPlan bare;
  WatchPackageWriter::plan(project, bare);
  EXPECT_EQ(bare.fileCount(), 5);

  // A hundred layers with the same name stay apart through their numbers alone. Numbers are padded
  // to two digits and then widen, so 99 is followed by 100. The background takes index 0, which
  // makes names[i] the i-th layer.
  project.layers.clear();
  for (int i = 0; i < 100; ++i) project.layers.push_back(circleLayer("L", 10, {1, 1, 1, 1}));
  ExportPlan many;
  WatchPackageWriter::plan(project, many);
  const auto names = testing::plannedNames(many);
  EXPECT_EQ(names[1], sources + "01-L-1088.png");
  EXPECT_EQ(names[99], sources + "99-L-1088.png");
  EXPECT_EQ(names[100], sources + "100-L-1088.png");
}

TEST(WatchPackageWriterTests, SourcesEnlargeTheArtboardAndAlphaFollowsTheCanvas) {
  IconProject project = sampleProject();
  project.layers = {circleLayer("Disc", 512, {1, 0, 0, 1})};
  testing::TemporaryDirectory folder;
  ExportPlan plan;
  WatchPackageWriter::plan(project, plan);
  ExportExecutor::run(plan, folder.path());

  // 512 units centred become 544 px centred in 1088: columns 272...815.
  const auto disc = testing::decodePNG(folder.path() / (sources + "01-Disc-1088.png"));
  // The scale is 544 / 512 = 1.0625, and (1088 - 544) / 2 = 272 gives the left edge. The samples
  // lie two columns inside and three outside the disc, clear of the softened edge pixels. The top
  // byte of a pixel is its alpha.
  ASSERT_EQ(disc.width, 1088);
  EXPECT_EQ(disc.pixel(274, 544) >> 24, 0xFFu);
  EXPECT_EQ(disc.pixel(813, 544) >> 24, 0xFFu);
  EXPECT_EQ(disc.pixel(269, 544) >> 24, 0u);
  EXPECT_EQ(disc.pixel(818, 544) >> 24, 0u);

  // PNG colour type 2 is RGB without an alpha channel, which a solid canvas allows; type 6,
  // expected further down, is RGB with alpha.
  EXPECT_EQ(testing::decodePNG(folder.path() / (sources + "Background-1088.png")).colorType, 2);
  EXPECT_EQ(testing::decodePNG(folder.path() / (watchCatalog + "AppIcon-watchOS-1024.png")).colorType,
            2);

  project.backgroundStyle = BackgroundStyle::none;
  // A second folder keeps the files of the first run from being mistaken for the output of this
  // one.
  testing::TemporaryDirectory transparent;
  ExportPlan transparentPlan;
  WatchPackageWriter::plan(project, transparentPlan);
  ExportExecutor::run(transparentPlan, transparent.path());
  for (const auto& file : {sources + "Background-1088.png", watchCatalog + "AppIcon-watchOS-1024.png"}) {
    const auto png = testing::decodePNG(transparent.path() / file);
    EXPECT_EQ(png.colorType, 6) << file;
    EXPECT_EQ(png.pixel(2, 2) >> 24, 0u) << file;
  }
}

}  // namespace
}  // namespace pictova
