/*
 * Checks what the exporter intends to write without rendering anything, by reading the steps and
 * render requests of a plan. A helper flattens the file-writing steps into a list, which the tests
 * compare with expected names, texts, layers and flags. The tests go from single parts, the Icon
 * Composer sources and the appearance variants, to whole plans: file and progress counts, sharing
 * of resolved designs, and the order of stages.
 */
#include <gtest/gtest.h>

#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"

namespace pictova {
namespace {

using testing::circleLayer;
using testing::sampleProject;
using testing::variantOf;

// Exactly one of the two pointers is set. Both point into the plan, so the plan must outlive this
// value and must not grow in the meantime.
struct PlannedWrite {
  std::string file;
  const RenderRequest* render;  // null for text
  const std::string* text;
};

std::vector<PlannedWrite> writes(const ExportPlan& plan) {
  std::vector<PlannedWrite> out;
  for (const auto& step : plan.steps()) {
    const auto* write = std::get_if<ExportPlan::WriteFile>(&step);
    // Folder and stage steps write no file and are passed over, so indexes into the result count
    // files only.
    if (!write) continue;
    if (const auto* index = std::get_if<ExportPlan::RenderIndex>(&write->content))
      out.push_back({write->file.string(), &plan.renders()[*index], nullptr});
    else
      out.push_back({write->file.string(), nullptr, &std::get<std::string>(write->content)});
  }
  return out;
}

TEST(IconExporterPlanTests, IconComposerSourcesNumberTheExportedLayersWithoutGaps) {
  IconProject project = sampleProject();
  auto hidden = circleLayer("Hidden", 100, {1, 1, 1, 1});
  hidden.isVisible = false;
  auto android = circleLayer("Droid", 100, {1, 1, 1, 1});
  android.exportRole = LayerExportRole::androidForeground;
  auto slash = circleLayer("A/B", 100, {1, 1, 1, 1});
  slash.exportRole = LayerExportRole::apple;
  // The two layers that must be left out sit between exported ones, so numbering by position in
  // the project would leave a gap: 01, 04, 05 instead of 01, 02, 03.
  project.layers = {project.layers[0], hidden, android, slash,
                    circleLayer("Sun", 50, {1, 1, 1, 1})};

  ExportPlan plan;
  IconExporter::planIconComposerSources(project, plan);
  const auto files = writes(plan);
  std::vector<std::string> names;
  for (const auto& w : files) names.push_back(w.file);
  const std::string folder = "Apple/Icon Composer Sources/";
  // Both layers called Sun keep separate files thanks to their numbers. The slash in A/B turns
  // into a dash, as it would otherwise act as a folder separator in the path.
  EXPECT_EQ(names, (std::vector<std::string>{folder + "Background-1024.png", folder + "01-Sun.png",
                                             folder + "02-A-B.png", folder + "03-Sun.png",
                                             folder + "README.txt"}));

  const auto& background = *files[0].render;
  // An empty set of ids means that the background is drawn alone.
  EXPECT_EQ(background.layerIDs, std::set<Uuid>{});
  EXPECT_EQ(background.flags, (RenderFlags{.drawBackground = true, .opaque = true}));
  const auto& second = *files[2].render;
  // Each numbered file holds a single layer, here the third file and so the second exported layer.
  EXPECT_EQ(second.layerIDs, std::set<Uuid>{slash.id});
  EXPECT_EQ(second.flags, RenderFlags{});  // no background, no effects, alpha kept
  EXPECT_EQ(second.pixelSize, 1024);
  EXPECT_EQ(second.fileName, "02-A-B.png");
}

TEST(IconExporterPlanTests, IconComposerReadmeFollowsTheBaseBackground) {
  IconProject project = sampleProject();
  project.backgroundStyle = BackgroundStyle::none;
  project.layers.clear();
  // An opaque iOS design over a transparent base: opaque image, placeholder sentence.
  auto variant = variantOf(project, PreviewPlatform::iOS, IconAppearance::standard);
  variant.backgroundStyle = BackgroundStyle::solid;
  project.variants = {variant};

  ExportPlan plan;
  IconExporter::planIconComposerSources(project, plan);
  const auto files = writes(plan);
  // With the layers cleared, only the background image and the README remain.
  ASSERT_EQ(files.size(), 2u);
  // Image and text follow different designs: the flag comes from the iOS variant, which is solid,
  // while the README sentence comes from the base project, which has no background.
  EXPECT_TRUE(files[0].render->flags.opaque);
  EXPECT_EQ(*files[1].text,
            "APPLE LIQUID GLASS SOURCES\n\nThese are square, unmasked 1024 x 1024 px layers for "
            "Apple Icon Composer.\nBackground-1024.png is a transparent placeholder. Import the "
            "numbered PNG files as foreground layers.\nIcon Composer is the supported Apple tool "
            "that creates the multilayer .icon file for iOS, iPadOS and macOS.\nThe fallback "
            "asset catalogs in sibling folders are provided for projects that don't use a .icon "
            "file.");

  project.backgroundStyle.reset();  // unset counts as opaque
  ExportPlan opaquePlan;
  IconExporter::planIconComposerSources(project, opaquePlan);
  // Only the sentence about the background is compared here, as the full text was checked above.
  EXPECT_NE(writes(opaquePlan)[1].text->find(
                "Import Background-1024.png as the full-bleed opaque background. Import the "
                "numbered PNG files as foreground layers.\n"),
            std::string::npos);
}

TEST(IconExporterPlanTests, AppearanceVariantsOfOnePlatform) {
  IconProject project = sampleProject();
  auto dark = variantOf(project, PreviewPlatform::iOS, IconAppearance::dark);
  dark.pixelSize = 64;  // a sized variant still makes Dark an exported appearance
  auto android = project.layers[0];
  android.exportRole = LayerExportRole::androidBackground;
  project.layers.push_back(android);
  // The variants are listed as Mono, Dark, Clear, yet the files must come out as Dark, Clear,
  // Mono, so the order can't come from the project. The standard iOS variant and the macOS one
  // must add nothing to this plan.
  project.variants = {variantOf(project, PreviewPlatform::iOS, IconAppearance::monochrome), dark,
                      variantOf(project, PreviewPlatform::iOS, IconAppearance::clear),
                      variantOf(project, PreviewPlatform::iOS, IconAppearance::standard),
                      variantOf(project, PreviewPlatform::macOS, IconAppearance::tinted)};

  ExportPlan plan;
  IconExporter::planAppearanceVariants(project, PreviewPlatform::iOS, plan);
  const auto files = writes(plan);
  ASSERT_EQ(files.size(), 4u);
  const std::string folder = "Apple/Appearance Variants/iOS/";
  EXPECT_EQ(files[0].file, folder + "AppIcon-Dark.png");
  EXPECT_EQ(files[1].file, folder + "AppIcon-Clear.png");
  EXPECT_EQ(files[2].file, folder + "AppIcon-Mono.png");
  // The README lists the same appearances in the same order as the files.
  EXPECT_EQ(*files[3].text,
            "Appearance-specific 1024 px sources for Icon Composer: Dark, Clear, Mono.");

  // Dark is the only one of the three with the opaque flag, and none of them asks for
  // supersampling, unlike the catalog icons.
  const RenderFlags dark1024{.drawBackground = true, .opaque = true, .includeEffects = true};
  EXPECT_EQ(files[0].render->flags, dark1024);
  EXPECT_EQ(files[1].render->flags, (RenderFlags{.drawBackground = true, .includeEffects = true}));
  // Mono: the white silhouette of the artwork on transparency, not a white square.
  EXPECT_EQ(files[2].render->flags, (RenderFlags{.includeEffects = true, .silhouette = true}));
  EXPECT_EQ(files[2].render->layerIDs,
            (std::set<Uuid>{project.layers[0].id, project.layers[1].id}));

  ExportPlan macPlan;
  IconExporter::planAppearanceVariants(project, PreviewPlatform::macOS, macPlan);
  // One image and its README; the iOS variants in the same project stay out of the macOS folder.
  ASSERT_EQ(writes(macPlan).size(), 2u);
  EXPECT_EQ(writes(macPlan)[0].file, "Apple/Appearance Variants/macOS/AppIcon-Tinted.png");

  // The standard appearance is not a variant to export, so a project with nothing else produces no
  // steps.
  project.variants = {variantOf(project, PreviewPlatform::iOS, IconAppearance::standard)};
  ExportPlan none;
  IconExporter::planAppearanceVariants(project, PreviewPlatform::iOS, none);
  EXPECT_TRUE(none.steps().empty());  // not even a folder
}

TEST(IconExporterPlanTests, CountsComeFromThePlan) {
  IconProject project = sampleProject();
  project.variants = {variantOf(project, PreviewPlatform::iOS, IconAppearance::dark)};
  const ExportTargetSet targets{ExportTarget::png, ExportTarget::iOS};
  // report + master + (background, 2 layers, README) + 21 catalog files + (Dark, README)
  EXPECT_EQ(IconExporter::expectedFileCount(project, targets), 29);
  // every image, once per rendering for the catalogs (13), and nothing for text
  EXPECT_EQ(IconExporter::expectedProgressUnits(project, targets), 18);

  // Without targets the report is still written, and as text it counts as a file but not as a unit
  // of progress.
  EXPECT_EQ(IconExporter::expectedFileCount(project, {}), 1);
  EXPECT_EQ(IconExporter::expectedProgressUnits(project, {}), 0);
}

// A plan copies the project once per design its images draw, not once per
// image; each image still draws the design resolved for its own size.
TEST(IconExporterPlanTests, ImagesThatResolveToOneDesignShareOneCopy) {
  IconProject project = sampleProject();
  auto sized = variantOf(project, PreviewPlatform::iOS, IconAppearance::standard);
  // 120 px is a size the iOS catalogs really draw; with a size no image uses, this design would
  // never enter the plan.
  sized.pixelSize = 120;
  sized.backgroundTop = {1, 0, 0, 1};
  auto dark = variantOf(project, PreviewPlatform::iOS, IconAppearance::dark);
  dark.backgroundTop = {0, 0, 0, 1};
  project.variants = {sized, dark};

  const ExportPlan plan = IconExporter::plan(project, {ExportTarget::png, ExportTarget::iOS});
  // Collects addresses, not values, so two equal copies of one design would count as two and be
  // noticed.
  std::set<const IconProject*> sources;
  for (const RenderRequest& render : plan.renders()) {
    sources.insert(render.source.get());
    if (render.pixelSize == 120) {
      // Compares the whole design, since sharing would be wrong if a 120 px image were handed the
      // base copy.
      EXPECT_EQ(*render.source,
                project.resolvedDesign(PreviewPlatform::iOS, IconAppearance::standard, 120));
    }
  }
  std::set<std::vector<double>> backgrounds;
  for (const IconProject* source : sources)
    backgrounds.insert(
        {source->backgroundTop.red, source->backgroundTop.green, source->backgroundTop.blue});
  EXPECT_EQ(sources.size(), 3u);  // the base design, the 120 px one and Dark
  // Three addresses could still hold equal designs, so the distinct top colours confirm that each
  // copy stands for a different one.
  EXPECT_EQ(backgrounds.size(), 3u);
}

TEST(IconExporterPlanTests, WritersRunInTheirFixedOrderUnderTheirStages) {
  IconProject project = sampleProject();
  project.variants = {variantOf(project, PreviewPlatform::macOS, IconAppearance::dark)};
  // macOS is named before png, but the stages below must begin with the PNG master. The Icon
  // Composer sources come between them without being asked for.
  const auto plan = IconExporter::plan(project, {ExportTarget::macOS, ExportTarget::png});
  std::vector<ExportStage> stages;
  for (const auto& step : plan.steps())
    if (const auto* s = std::get_if<ExportPlan::BeginStage>(&step)) stages.push_back(s->stage);
  EXPECT_EQ(stages, (std::vector<ExportStage>{ExportStage::pngMaster, ExportStage::appleSources,
                                              ExportStage::appleMac}));

  // Apple Watch alone still brings the Icon Composer sources.
  const auto watch = IconExporter::plan(project, {ExportTarget::watchOS});
  ASSERT_FALSE(watch.steps().empty());
  // The stage must be the very first step, since std::get throws if the plan opens with any other
  // kind.
  EXPECT_EQ(std::get<ExportPlan::BeginStage>(watch.steps()[0]).stage, ExportStage::appleSources);
}

}  // namespace
}  // namespace pictova
