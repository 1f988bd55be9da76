/*
 * These tests cover the website package, from the planned file list down to decoded pixels. Most
 * of them have WebsitePackageWriter fill a plan and then look at its names, texts and render
 * settings, and one executes the plan to check transparency in the real images. The last test goes
 * through IconExporter instead, to see where the watch and website packages fall within a full
 * export. Several checks address files by their position in the plan, so a change of order there
 * means updating the indices here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"
#include "export/PlanTestSupport.h"
#include "export/WebsitePackageWriter.h"

namespace pictova {
namespace {

using testing::sampleProject;
using testing::variantOf;

const std::string site = "Website/";

TEST(WebsitePackageWriterTests, ElevenFilesNineUnitsAndTheFixedTexts) {
  IconProject project = sampleProject();
  // The name mixes a non-ASCII letter, a slash and double quotes. Only the quotes need escaping in
  // JSON, so the manifest must keep the é and the plain slash.
  project.name = "Café / \"Beta\"";
  ExportPlan plan;
  WebsitePackageWriter::plan(project, plan);
  EXPECT_EQ(testing::plannedNames(plan),
            (std::vector<std::string>{
                site + "favicon.ico", site + "favicon-16x16.png", site + "favicon-32x32.png",
                site + "favicon-48x48.png", site + "apple-touch-icon.png",
                site + "icon-192x192.png", site + "icon-512x512.png",
                site + "icon-maskable-512x512.png", site + "icon-monochrome-512x512.png",
                site + "manifest.webmanifest", site + "favicon-snippet.html"}));
  EXPECT_EQ(plan.fileCount(), 11);
  // The nine images each count as one unit, favicon.ico included; the manifest and the snippet are
  // text and add none.
  EXPECT_EQ(plan.progressUnits(), 9);

  const auto files = testing::plannedFiles(plan);
  const std::string snippet =
      "<!-- Put these files in your website root or public folder. -->\n"
      "<link rel=\"manifest\" href=\"/manifest.webmanifest\">\n"
      "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"16x16 32x32 48x48\">\n"
      "<link rel=\"icon\" type=\"image/png\" sizes=\"32x32\" href=\"/favicon-32x32.png\">\n"
      "<link rel=\"apple-touch-icon\" sizes=\"180x180\" href=\"/apple-touch-icon.png\">";
  EXPECT_EQ(*files[10].text, snippet);
  EXPECT_EQ(snippet.size(), 328u);

  // The name as typed, escaped only as JSON requires.
  EXPECT_EQ(*files[9].text,
            "{\n"
            "  \"display\" : \"standalone\",\n"
            "  \"icons\" : [\n"
            "    {\n"
            "      \"purpose\" : \"any\",\n"
            "      \"sizes\" : \"192x192\",\n"
            "      \"src\" : \"/icon-192x192.png\",\n"
            "      \"type\" : \"image/png\"\n"
            "    },\n"
            "    {\n"
            "      \"purpose\" : \"any\",\n"
            "      \"sizes\" : \"512x512\",\n"
            "      \"src\" : \"/icon-512x512.png\",\n"
            "      \"type\" : \"image/png\"\n"
            "    },\n"
            "    {\n"
            "      \"purpose\" : \"maskable\",\n"
            "      \"sizes\" : \"512x512\",\n"
            "      \"src\" : \"/icon-maskable-512x512.png\",\n"
            "      \"type\" : \"image/png\"\n"
            "    },\n"
            "    {\n"
            "      \"purpose\" : \"monochrome\",\n"
            "      \"sizes\" : \"512x512\",\n"
            "      \"src\" : \"/icon-monochrome-512x512.png\",\n"
            "      \"type\" : \"image/png\"\n"
            "    }\n"
            "  ],\n"
            "  \"name\" : \"Café / \\\"Beta\\\"\",\n"
            "  \"short_name\" : \"Café / \\\"Beta\\\"\"\n"
            "}\n");
}

// Gives one layer a role for another platform and one image a design of its own, then checks both
// effects on each rendered file. Layer 1 becomes Apple-only, so the filter must name layer 0
// alone.
TEST(WebsitePackageWriterTests, UniversalLayersOnlyAndEachImageFromItsOwnDesign) {
  IconProject project = sampleProject();
  project.layers[1].exportRole = LayerExportRole::apple;
  auto touch = variantOf(project, PreviewPlatform::website, IconAppearance::standard);
  // The size ties this variant to the 180 px apple-touch-icon.png. Its yellow background serves as
  // a marker that shows which design an image was drawn from.
  touch.pixelSize = 180;
  touch.backgroundTop = touch.backgroundBottom = {1, 1, 0, 1};
  project.variants = {touch};

  ExportPlan plan;
  WebsitePackageWriter::plan(project, plan);
  for (const auto& file : testing::plannedFiles(plan)) {
    // Files without a render, such as the manifest, have no layer filter or source to compare.
    if (!file.render) continue;
    EXPECT_EQ(file.render->layerIDs, std::set<Uuid>{project.layers[0].id}) << file.file;
    // The comparison is expected to be true for the touch icon and false for the others, so this
    // catches a variant that is ignored as well as one that leaks into other sizes.
    EXPECT_EQ(file.render->source->backgroundTop == touch.backgroundTop,
              file.file == site + "apple-touch-icon.png")
        << file.file;
  }
}

TEST(WebsitePackageWriterTests, TransparentCanvasKeepsAlphaExceptInTheMaskableIcon) {
  IconProject project = sampleProject();
  project.backgroundStyle = BackgroundStyle::none;
  testing::TemporaryDirectory folder;
  ExportPlan plan;
  WebsitePackageWriter::plan(project, plan);
  ExportExecutor::run(plan, folder.path());

  struct Expected {
    const char* file;
    int pixels;
  };
  // The maskable icon is missing from this list because it must come out opaque; it is checked
  // separately below.
  for (const auto& e : {Expected{"favicon-16x16.png", 16}, Expected{"favicon-32x32.png", 32},
                        Expected{"favicon-48x48.png", 48}, Expected{"apple-touch-icon.png", 180},
                        Expected{"icon-192x192.png", 192}, Expected{"icon-512x512.png", 512},
                        Expected{"icon-monochrome-512x512.png", 512}}) {
    const auto png = testing::decodePNG(folder.path() / (site + e.file));
    EXPECT_EQ(png.width, e.pixels) << e.file;
    EXPECT_EQ(png.colorType, 6) << e.file;
    // The corner lies outside the artwork, so its alpha shows whether the clear canvas survived.
    EXPECT_EQ(png.pixel(0, 0) >> 24, 0u) << e.file;
  }

  const auto maskable = testing::decodePNG(folder.path() / (site + "icon-maskable-512x512.png"));
  // Colour type 2 has no alpha channel at all, so the clear canvas must have been filled before
  // writing. Pixels read as alpha, red, green, blue from the top byte down, which makes 0xFF00FF00
  // opaque green.
  EXPECT_EQ(maskable.colorType, 2);
  EXPECT_EQ(maskable.pixel(2, 2), 0xFFFFFFFFu);                // white where the canvas was clear
  EXPECT_EQ(maskable.pixel(256, 256), 0xFF00FF00u);            // the green core
  EXPECT_EQ(maskable.pixel(256, 130) & 0xFFFFFFu, 0xFF0000u);  // the red sun

  // The monochrome icon is the white silhouette of the artwork alone.
  const auto mono = testing::decodePNG(folder.path() / (site + "icon-monochrome-512x512.png"));
  // The same two points that are green and red in the maskable icon are both plain white here: the
  // silhouette keeps the shape and drops the colours. The point near the corner stays fully clear.
  EXPECT_EQ(mono.pixel(256, 256), 0xFFFFFFFFu);
  EXPECT_EQ(mono.pixel(256, 130), 0xFFFFFFFFu);
  EXPECT_EQ(mono.pixel(10, 10), 0u);
}

// Counterpart to the clear canvas: when the project already has a solid background, the maskable
// icon must keep that blue and not replace it with white.
TEST(WebsitePackageWriterTests, OpaqueCanvasStaysAsDrawnInTheMaskableIcon) {
  ExportPlan plan;
  WebsitePackageWriter::plan(sampleProject(), plan);
  const auto files = testing::plannedFiles(plan);
  const auto& maskable = *files[7].render;
  EXPECT_EQ(maskable.source->backgroundStyle, BackgroundStyle::solid);
  EXPECT_EQ(maskable.source->backgroundTop, (RGBAColor{0, 0, 1, 1}));
  EXPECT_TRUE(maskable.flags.opaque);
  // Indices 1 to 6 are the PNGs from favicon-16x16 to icon-512x512. They are not flagged opaque
  // even though this canvas is solid; only the maskable icon asks for that.
  for (std::size_t i = 1; i < 7; ++i) EXPECT_FALSE(files[i].render->flags.opaque) << files[i].file;
  // drawBackground is left out, since a solid canvas would otherwise turn the whole silhouette
  // into a filled square.
  EXPECT_EQ(files[8].render->flags,
            (RenderFlags{.includeEffects = true, .silhouette = true, .supersample = true}));
}

TEST(WebsitePackageWriterTests, TheWatchAndWebsitePackagesRunUnderTheirStages) {
  const auto plan = IconExporter::plan(sampleProject(), allExportTargets());
  std::vector<ExportStage> stages;
  // Steps of several kinds share one list; keeping only the stage starts gives the stages in the
  // order they will run.
  for (const auto& step : plan.steps())
    if (const auto* s = std::get_if<ExportPlan::BeginStage>(&step)) stages.push_back(s->stage);
  // A stage that is not found gets the position stages.size(), one past the last valid index.
  auto position = [&](ExportStage stage) {
    return std::find(stages.begin(), stages.end(), stage) - stages.begin();
  };
  EXPECT_EQ(position(ExportStage::appleWatch), position(ExportStage::appleMac) + 1);
  // Has to come before the next check: a missing website stage would get the largest position and
  // so pass as being after Android.
  ASSERT_LT(position(ExportStage::website), static_cast<std::ptrdiff_t>(stages.size()));
  EXPECT_GT(position(ExportStage::website), position(ExportStage::android));

  const auto names = testing::plannedNames(plan);
  EXPECT_EQ(names.back(), site + "favicon-snippet.html");
  EXPECT_NE(std::find(names.begin(), names.end(),
                      "Apple/Apple Watch/Assets.xcassets/AppIcon.appiconset/Contents.json"),
            names.end());
}

}  // namespace
}  // namespace pictova
