/*
 * Plans the macOS package for the sample project, runs the plan into a temporary folder and
 * compares the written files byte by byte. The plan holds 22 files: ten PNGs in an asset catalog,
 * the same ten in an iconset, the catalog's Contents.json and one ICNS container. Seven renders,
 * from 16 to 1024 pixels, feed all of them, so equal bytes in different places show that a render
 * was shared. The other tests inspect the planned entries, the reach of a sized variant and the
 * progress units of a full export.
 */
#include <gtest/gtest.h>

#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"
#include "export/MacOSPackageWriter.h"
#include "export/PlanTestSupport.h"

namespace pictova {
namespace {

using testing::sampleProject;
using testing::variantOf;

// These prefixes are relative to the export folder and end in a slash, so a file name can be
// appended as it is.
const std::string package = "Apple/macOS Fallback/";
const std::string macCatalog = package + "Assets.xcassets/AppIcon.appiconset/";
const std::string iconset = package + "AppIcon.iconset/";

// Shifts in four bytes, most significant first: 00 00 01 2C gives 300. The cast keeps bytes from
// 0x80 up from being sign-extended over the higher bits, and at() throws if the data ends early.
std::uint32_t bigEndian32(const std::string& data, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(data.at(offset + i));
  return value;
}

TEST(MacOSPackageWriterTests, CatalogIconsetAndICNSShareSevenRenders) {
  testing::TemporaryDirectory folder;
  ExportPlan plan;
  MacOSPackageWriter::plan(sampleProject(), plan);
  EXPECT_EQ(plan.fileCount(), 22);
  const auto snapshots = testing::runRecordingProgress(plan, folder.path());

  using Detail = std::pair<std::string, std::int64_t>;
  EXPECT_EQ(testing::progressDetails(snapshots), (std::vector<Detail>{{"icon_16x16.png", 1},
                                                                      {"icon_16x16@2x.png", 1},
                                                                      {"icon_32x32@2x.png", 1},
                                                                      {"icon_128x128.png", 1},
                                                                      {"icon_128x128@2x.png", 1},
                                                                      {"icon_256x256@2x.png", 1},
                                                                      {"icon_512x512@2x.png", 1},
                                                                      {"AppIcon.icns", 1}}));
  EXPECT_EQ(testing::sortedFiles(folder.path()).size(), 22u);

  auto bytes = [&](const std::string& file) { return testing::readText(folder.path() / file); };
  for (const char* name : {"icon_16x16.png", "icon_32x32@2x.png", "icon_512x512@2x.png"})
    EXPECT_EQ(bytes(macCatalog + name), bytes(iconset + name)) << name;
  // Size times scale decides the pixels: 16 at 2x and 32 at 1x are both 32 pixels wide. The next
  // two lines do the same for 256 and 512.
  EXPECT_EQ(bytes(macCatalog + "icon_16x16@2x.png"), bytes(macCatalog + "icon_32x32.png"));
  EXPECT_EQ(bytes(macCatalog + "icon_128x128@2x.png"), bytes(macCatalog + "icon_256x256.png"));
  EXPECT_EQ(bytes(macCatalog + "icon_256x256@2x.png"), bytes(macCatalog + "icon_512x512.png"));
  EXPECT_EQ(testing::decodePNG(folder.path() / (macCatalog + "icon_32x32@2x.png")).width, 64);

  // The container carries the very bytes of the iconset, in type order.
  const auto icns = bytes(package + "AppIcon.icns");
  // The file header takes 8 bytes, the magic and a big-endian length that counts the whole file,
  // header included.
  ASSERT_GE(icns.size(), 8u);
  EXPECT_EQ(icns.substr(0, 4), "icns");
  EXPECT_EQ(bigEndian32(icns, 4), icns.size());
  struct Element {
    const char* type;
    const char* file;
  };
  // The walk below compares by position, so the order of this table matters. Ten elements hold
  // seven distinct images: icp5 and ic11, ic08 and ic13, ic09 and ic14 are pairs of equal pixel
  // size.
  const Element expected[] = {{"icp4", "icon_16x16.png"},      {"icp5", "icon_32x32.png"},
                              {"ic11", "icon_16x16@2x.png"},   {"ic12", "icon_32x32@2x.png"},
                              {"ic07", "icon_128x128.png"},    {"ic08", "icon_256x256.png"},
                              {"ic13", "icon_128x128@2x.png"}, {"ic09", "icon_512x512.png"},
                              {"ic14", "icon_256x256@2x.png"}, {"ic10", "icon_512x512@2x.png"}};
  std::size_t offset = 8;
  // An element's length includes its own 8-byte header. A first PNG of 100 bytes gives length 108,
  // so its data starts at offset 16 and the next element at 116.
  for (const auto& element : expected) {
    ASSERT_LE(offset + 8, icns.size());
    EXPECT_EQ(icns.substr(offset, 4), element.type);
    const auto length = bigEndian32(icns, offset + 4);
    EXPECT_EQ(icns.substr(offset + 8, length - 8), bytes(iconset + element.file)) << element.type;
    offset += length;
  }
  // Ending exactly at the file size rules out an eleventh element or trailing bytes.
  EXPECT_EQ(offset, icns.size());
}

TEST(MacOSPackageWriterTests, ContentsListsTheTenMacEntries) {
  ExportPlan plan;
  MacOSPackageWriter::plan(sampleProject(), plan);
  const auto files = testing::plannedFiles(plan);
  // Fatal on a mismatch, because the fixed indices below need all 22 entries.
  ASSERT_EQ(files.size(), 22u);
  EXPECT_EQ(files[0].file, macCatalog + "icon_16x16.png");
  EXPECT_EQ(files[1].file, iconset + "icon_16x16.png");
  EXPECT_EQ(files[20].file, macCatalog + "Contents.json");
  EXPECT_EQ(files[21].file, package + "AppIcon.icns");
  ASSERT_NE(files[21].assembled, nullptr);
  // The container's ten elements are assembled from seven parts, one for each pixel size.
  EXPECT_EQ(files[21].assembled->parts.size(), 7u);

  const auto& text = *files[20].text;
  // Indentation, key order and the spaces around the colons are part of the match. So is the comma
  // after the brace, which means this entry cannot be the last.
  EXPECT_NE(text.find("    {\n"
                      "      \"filename\" : \"icon_16x16@2x.png\",\n"
                      "      \"idiom\" : \"mac\",\n"
                      "      \"scale\" : \"2x\",\n"
                      "      \"size\" : \"16x16\"\n"
                      "    },\n"),
            std::string::npos);
  EXPECT_EQ(text.find("platform"), std::string::npos);
  std::size_t entries = 0;
  // Restarting one character past each hit finds the next one and ends the loop at npos.
  for (auto at = text.find("\"idiom\" : \"mac\""); at != std::string::npos;
       at = text.find("\"idiom\" : \"mac\"", at + 1))
    ++entries;
  EXPECT_EQ(entries, 10u);
}

TEST(MacOSPackageWriterTests, ASizedVariantChangesOnlyItsRowsAndAlphaIsKept) {
  IconProject project = sampleProject();
  project.backgroundStyle = BackgroundStyle::none;
  auto android = project.layers[0];
  // With an id of its own the copied layer can be told from its original in the set comparison
  // below, where it must not appear.
  android.id = Uuid::generate();
  android.exportRole = LayerExportRole::androidMonochrome;
  project.layers.push_back(android);
  auto sized = variantOf(project, PreviewPlatform::macOS, IconAppearance::standard);
  sized.pixelSize = 512;
  sized.backgroundStyle = BackgroundStyle::solid;
  project.variants = {sized};

  ExportPlan plan;
  MacOSPackageWriter::plan(project, plan);
  for (const auto& file : testing::plannedFiles(plan)) {
    // Contents.json and the container have no render of their own.
    if (!file.render) continue;
    // Comparing the two conditions checks both directions: the 512-pixel render is solid, and a
    // render of another size is not.
    EXPECT_EQ(file.render->source->backgroundStyle == BackgroundStyle::solid,
              file.render->pixelSize == 512)
        << file.file;
    EXPECT_FALSE(file.render->flags.opaque) << file.file;
    EXPECT_EQ(file.render->layerIDs, (std::set<Uuid>{project.layers[0].id, project.layers[1].id}));
  }

  // The writer itself never refuses a transparent canvas.
  testing::TemporaryDirectory folder;
  ExportExecutor::run(plan, folder.path());
  const auto png = testing::decodePNG(folder.path() / (macCatalog + "icon_128x128.png"));
  // Colour type 6 is RGB with alpha. With no background the pixel near the corner must have zero
  // in its top byte, the alpha.
  EXPECT_EQ(png.colorType, 6);
  EXPECT_EQ(png.pixel(1, 1) >> 24, 0u);
}

TEST(MacOSPackageWriterTests, TheRunReportsEightUnitsForTheMacPackage) {
  testing::TemporaryDirectory destination;
  std::vector<ExportProgress> seen;
  ExportProgressReporter reporter(1, [&](const ExportProgress& p) { seen.push_back(p); });
  // The binding stays in scope across the export, so the run's progress reaches `seen`.
  ExportProgressReporter::Binding binding(reporter);
  const auto result =
      IconExporter::exportProject(sampleProject(), {ExportTarget::macOS}, destination.path());

  // `before` keeps the first count of the macOS stage and `after` is overwritten up to the last.
  // If the stage is never reported, both stay -1 and the difference of 0 fails the check.
  std::int64_t before = -1, after = -1;
  for (const auto& p : seen) {
    if (p.stage == ExportStage::appleMac && before < 0) before = p.completedUnits;
    if (p.stage == ExportStage::appleMac) after = p.completedUnits;
  }
  // Seven renders and the container make eight units.
  EXPECT_EQ(after - before, 8);
  EXPECT_EQ(result.files, 4 + 22 + 1);
}

}  // namespace
}  // namespace pictova
