/*
 * Checks the Android package at three levels: the adaptive icon XML as text, the plan as a list of
 * files and renders, and the finished images as decoded pixels and raw bytes. The plan tests fill
 * an ExportPlan from a project and read its steps without running it. The pixel tests share one
 * folder, which the fixture fills once by planning and then executing, and they only read from it.
 * The size limit test writes dummy files into a folder of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "export/AndroidPackageWriter.h"
#include "export/ExportError.h"
#include "export/ExportExecutor.h"
#include "export/ExportTestSupport.h"
#include "export/PackageBytes.h"
#include "model/FileError.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::decodePNG;
using testing::TemporaryDirectory;

const fs::path res = AndroidPackageWriter::resourceFolder;

TEST(AndroidPackageWriterTests, AdaptiveIconTexts) {
  const std::string v26 = AndroidPackageWriter::adaptiveIconXML(false);
  const std::string v33 = AndroidPackageWriter::adaptiveIconXML(true);
  EXPECT_EQ(v26,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<adaptive-icon xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
            "    <background android:drawable=\"@drawable/ic_launcher_background\" />\n"
            "    <foreground android:drawable=\"@drawable/ic_launcher_foreground\" />\n"
            "</adaptive-icon>");
  EXPECT_EQ(v26.size(), 272u);
  // The 71 extra bytes are exactly the monochrome line with its indent and line break: 272 + 71 =
  // 343.
  EXPECT_EQ(v33.size(), 343u);
  const std::string monochrome =
      "    <monochrome android:drawable=\"@drawable/ic_launcher_monochrome\" />\n";
  const auto closing = v26.find("</adaptive-icon>");
  // Inserting that one line before the closing tag must turn the v26 text into the v33 text, so
  // the two versions cannot drift apart elsewhere.
  EXPECT_EQ(v33, v26.substr(0, closing) + monochrome + v26.substr(closing));
}

TEST(AndroidPackageWriterTests, PlanWritesThirtyFiveFilesInOrder) {
  ExportPlan plan;
  AndroidPackageWriter::plan(testing::sampleProject(), plan);
  std::vector<std::string> files;
  // Steps are a variant; those that do not write a file are passed over, while the order of the
  // writes is kept.
  for (const auto& step : plan.steps())
    if (const auto* write = std::get_if<ExportPlan::WriteFile>(&step))
      files.push_back(write->file.string());

  std::vector<std::string> expected;
  for (const char* density : {"ldpi", "mdpi", "hdpi", "xhdpi", "xxhdpi", "xxxhdpi"}) {
    const auto mipmap = (res / "mipmap-").string() + density + "/";
    const auto drawable = (res / "drawable-").string() + density + "/";
    expected.insert(expected.end(), {mipmap + "ic_launcher.png", mipmap + "ic_launcher_round.png",
                                     drawable + "ic_launcher_background.png",
                                     drawable + "ic_launcher_foreground.png",
                                     drawable + "ic_launcher_monochrome.png"});
  }
  for (const char* api : {"v26", "v33"})
    for (const char* file : {"ic_launcher.xml", "ic_launcher_round.xml"})
      expected.push_back((res / "mipmap-anydpi-").string() + api + "/" + file);
  expected.push_back("Android/Play Store/icon-512.png");
  EXPECT_EQ(files, expected);
  EXPECT_EQ(plan.fileCount(), 35);
  // Six densities with five images each, plus the store icon, make 31; the four XML files bring
  // the file count to 35.
  EXPECT_EQ(plan.progressUnits(), 31);  // XML files report nothing
}

// The layers each file draws, by export role, and which roles the
// monochrome layer falls back to.
TEST(AndroidPackageWriterTests, LayerRolesPerFile) {
  IconProject project = testing::sampleProject();
  project.layers.clear();
  auto add = [&](const std::string& name, std::optional<LayerExportRole> role, bool visible) {
    auto layer = testing::circleLayer(name, 300, {1, 1, 1, 1});
    layer.exportRole = role;
    layer.isVisible = visible;
    project.layers.push_back(layer);
    return layer.id;
  };
  const auto plain = add("plain", std::nullopt, true);
  const auto apple = add("apple", LayerExportRole::apple, true);
  const auto fore = add("fore", LayerExportRole::androidForeground, true);
  const auto back = add("back", LayerExportRole::androidBackground, true);
  // Universal but invisible: its id is not kept, because it must not turn up in any of the sets
  // below.
  add("hidden", LayerExportRole::universal, false);
  (void)apple;

  // Plans the project and returns the layer ids of the first render written under this file name
  // outside the ldpi folders. No match gives an empty optional, which differs from an empty set,
  // so a missing file cannot pass for one that draws nothing.
  auto layersOf = [](const IconProject& p, const std::string& file) {
    ExportPlan plan;
    AndroidPackageWriter::plan(p, plan);
    for (const auto& step : plan.steps())
      if (const auto* write = std::get_if<ExportPlan::WriteFile>(&step);
          write && write->file.filename() == file &&
          write->file.parent_path().filename() != "mipmap-ldpi" &&
          write->file.parent_path().filename() != "drawable-ldpi")
        return plan.renders().at(std::get<ExportPlan::RenderIndex>(write->content)).layerIDs;
    return std::optional<std::set<Uuid>>{};
  };

  EXPECT_EQ(layersOf(project, "ic_launcher.png"), (std::set<Uuid>{plain, fore, back}));
  EXPECT_EQ(layersOf(project, "icon-512.png"), (std::set<Uuid>{plain, fore, back}));
  EXPECT_EQ(layersOf(project, "ic_launcher_background.png"), (std::set<Uuid>{back}));
  // A layer without a role counts as foreground here, not as background, and the Apple layer
  // appears in none of the Android files.
  EXPECT_EQ(layersOf(project, "ic_launcher_foreground.png"), (std::set<Uuid>{plain, fore}));
  EXPECT_EQ(layersOf(project, "ic_launcher_monochrome.png"), (std::set<Uuid>{plain, fore}));

  // A monochrome layer of its own replaces the fallback, even hidden.
  add("mono", LayerExportRole::androidMonochrome, false);
  // The empty set shows that "plain" and "fore" are no longer used, although the only monochrome
  // layer is hidden.
  EXPECT_EQ(layersOf(project, "ic_launcher_monochrome.png"), (std::set<Uuid>{}));
  const auto mono = add("mono 2", LayerExportRole::androidMonochrome, true);
  EXPECT_EQ(layersOf(project, "ic_launcher_monochrome.png"), (std::set<Uuid>{mono}));
}

// Renders the sample package once for all tests of this fixture, since every test needs the same
// files. The tests must leave the folder unchanged, or their order would begin to matter.
class AndroidPackageFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryDirectory;
    ExportPlan plan;
    AndroidPackageWriter::plan(testing::sampleProject(), plan);
    ExportExecutor::run(plan, folder_->path());
  }
  static void TearDownTestSuite() { delete folder_; }
  static fs::path file(const std::string& relative) { return folder_->path() / relative; }

  static TemporaryDirectory* folder_;
};
TemporaryDirectory* AndroidPackageFiles::folder_ = nullptr;

// The sample's background is opaque everywhere, so only the outlines make
// pixels transparent.
TEST_F(AndroidPackageFiles, LauncherIconsAreCutToTheirOutlines) {
  const auto square = decodePNG(file((res / "mipmap-xxxhdpi/ic_launcher.png").string()));
  const auto round = decodePNG(file((res / "mipmap-xxxhdpi/ic_launcher_round.png").string()));
  ASSERT_EQ(square.width, 192);
  ASSERT_EQ(round.width, 192);
  EXPECT_EQ(square.colorType, 6);

  // Corner radius 184 of 1024 is 34.5 px here.
  for (const auto& [x, y] : {std::pair{0, 0}, {191, 0}, {0, 191}, {191, 191}, {4, 4}}) {
    // The top byte of a pixel is its alpha. At (4,4) the pixel centre lies about 42 px from the
    // centre of the corner arc, beyond the 34.5 px radius.
    EXPECT_EQ(square.pixel(x, y) >> 24, 0u) << x << "," << y;
    EXPECT_EQ(round.pixel(x, y) >> 24, 0u) << x << "," << y;
  }
  // Inside the rounded square but outside the circle.
  for (const auto& [x, y] : {std::pair{20, 20}, {171, 20}, {20, 171}, {171, 171}}) {
    EXPECT_EQ(square.pixel(x, y) >> 24, 0xFFu) << x << "," << y;
    // The centre of pixel (20,20) is about 107 px from the middle of the image, outside a circle
    // of radius 96, but only about 20 px from the centre of the corner arc.
    EXPECT_EQ(round.pixel(x, y) >> 24, 0u) << x << "," << y;
  }
  // Straight edges: the square reaches them, the circle only at their middle.
  EXPECT_EQ(square.pixel(96, 0) >> 24, 0xFFu);
  // Row 1 is used for the circle because its edge only touches row 0, where pixels may be partly
  // covered.
  EXPECT_EQ(round.pixel(96, 1) >> 24, 0xFFu);
  EXPECT_EQ(square.pixel(96, 96), round.pixel(96, 96));
}

TEST_F(AndroidPackageFiles, AdaptiveLayers) {
  const auto background =
      decodePNG(file((res / "drawable-ldpi/ic_launcher_background.png").string()));
  // Adaptive layers measure 108 dp: at ldpi 108 × 0.75 = 81 px, at xhdpi 108 × 2 = 216 px.
  EXPECT_EQ(background.width, 81);
  EXPECT_EQ(background.colorType, 2);                // opaque canvas: no alpha channel
  EXPECT_EQ(background.pixel(40, 40), 0xFF0000FFu);  // the layers are foreground, not here

  const auto foreground =
      decodePNG(file((res / "drawable-ldpi/ic_launcher_foreground.png").string()));
  EXPECT_EQ(foreground.pixel(0, 0) >> 24, 0u);  // no background
  EXPECT_EQ(foreground.pixel(40, 40), 0xFF00FF00u);

  const auto mono = decodePNG(file((res / "drawable-xhdpi/ic_launcher_monochrome.png").string()));
  EXPECT_EQ(mono.width, 216);
  EXPECT_EQ(mono.pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(mono.pixel(108, 108), 0xFFFFFFFFu);  // white silhouette
}

// An uncompressed 512 px RGBA image alone is above the store's limit.
TEST_F(AndroidPackageFiles, PlayStoreIconIsDeflateCompressed) {
  const auto path = file("Android/Play Store/icon-512.png");
  std::ifstream in(path, std::ios::binary);
  const testing::ByteVector bytes((std::istreambuf_iterator<char>(in)), {});
  // Skips the 8-byte PNG signature, then walks the chunks. Each has 4 bytes of length, 4 of type,
  // the data and 4 of checksum, so a step is 12 plus the big-endian length; the 13-byte IHDR moves
  // the position from 8 to 33.
  std::size_t at = 8;
  while (at + 8 <= bytes.size() &&
         std::string(bytes.begin() + at + 4, bytes.begin() + at + 8) != "IDAT")
    at += 12 + (std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                std::size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
  // Fails here if no IDAT chunk was found, before the three zlib bytes are read.
  ASSERT_LT(at + 11, bytes.size());
  const std::uint8_t* zlib = bytes.data() + at + 8;
  EXPECT_EQ(zlib[0] & 0x0F, 8);         // deflate
  // Bits 1 and 2 of the first byte after the two-byte zlib header give the block type, and 0 means
  // stored.
  EXPECT_NE((zlib[2] >> 1) & 0x03, 0);  // the first block is not a stored one
  EXPECT_EQ(decodePNG(path).width, 512);
}

TEST(AndroidPackageWriterTests, PlayStoreIconSizeLimit) {
  TemporaryDirectory package;
  const auto folder = package.path() / AndroidPackageWriter::playStoreFolder;
  fs::create_directories(folder);
  auto writeBytes = [&](std::size_t count) {
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // its size is checked.
    std::ofstream(folder / "icon-512.png", std::ios::binary) << std::string(count, 'x');
  };

  // The limit is inclusive: 1,024 × 1,024 = 1,048,576 bytes pass and one more is rejected.
  writeBytes(1'048'576);
  EXPECT_NO_THROW(AndroidPackageWriter::checkPlayStoreIcon(package.path()));

  writeBytes(1'048'577);
  try {
    AndroidPackageWriter::checkPlayStoreIcon(package.path());
    FAIL() << "an icon above the limit passed";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.kind(), ExportError::Kind::playStoreIconTooLarge);
    EXPECT_EQ(error.description(), "Google Play icon is 1048577 bytes; the maximum is 1,024 KB.");
  }

  fs::remove(folder / "icon-512.png");
  // A missing icon is reported as a FileError, not as an ExportError about its size.
  EXPECT_THROW(AndroidPackageWriter::checkPlayStoreIcon(package.path()), FileError);
}

}  // namespace
}  // namespace pictova
