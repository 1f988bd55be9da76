/*
 * Checks ICO files at three levels: the bytes assembled from ready frames, the renders and steps
 * that planning adds, and a real file written by running a plan. A shared parser reads the
 * directory back and checks its fixed fields, so each test only has to compare sizes and offsets.
 * Bad frame sizes are tried on both the assembling and the planning path, which must fail with the
 * same message.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "export/ExportError.h"
#include "export/ExportTestSupport.h"
#include "export/ICOWriter.h"
#include "export/PlanTestSupport.h"

namespace pictova {
namespace {

using testing::sampleProject;
using testing::variantOf;

// Starts at the highest byte and shifts down to the lowest, so the bytes 36 00 give 0x36, or 54.
// The bytes argument may be at most 4, the width of the result.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& data, std::size_t offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | data.at(offset + i);
  return value;
}

// PNG numbers are big-endian, unlike those of the ICO directory around them, hence a second
// reader.
std::int64_t pngHeaderNumber(const std::vector<std::uint8_t>& data, std::size_t offset) {
  std::int64_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | data.at(offset + i);
  return value;
}

// Holds width and height as the raw directory bytes, so a 256 px frame shows up here as 0.
struct DirectoryEntry {
  int width, height;
  std::uint32_t size, offset;
};

// Expects the 6-byte header of reserved 0, type 1 and a frame count, then one 16-byte entry per
// frame. The checks don't stop the walk, but at() throws if the count promises more entries than
// the file holds.
std::vector<DirectoryEntry> directory(const std::vector<std::uint8_t>& ico) {
  EXPECT_EQ(littleEndian(ico, 0, 2), 0u);
  EXPECT_EQ(littleEndian(ico, 2, 2), 1u);
  std::vector<DirectoryEntry> entries;
  for (std::uint32_t i = 0; i < littleEndian(ico, 4, 2); ++i) {
    // The third entry, for example, starts at 6 + 32 = 38.
    const std::size_t at = 6 + 16 * i;
    EXPECT_EQ(ico.at(at + 2), 0);                 // palette
    EXPECT_EQ(ico.at(at + 3), 0);                 // reserved
    EXPECT_EQ(littleEndian(ico, at + 4, 2), 1u);  // planes
    EXPECT_EQ(littleEndian(ico, at + 6, 2), 32u);
    entries.push_back(
        {ico.at(at), ico.at(at + 1), littleEndian(ico, at + 8, 4), littleEndian(ico, at + 12, 4)});
  }
  return entries;
}

TEST(ICOWriterTests, HeaderDirectoryAndFramesBackToBack) {
  const std::vector<std::uint8_t> a(100, 0xA), b(200, 0xB), c(50, 0xC);
  const std::array<ICOWriter::Frame, 3> frames{{{16, a}, {32, b}, {48, c}}};
  const auto ico = ICOWriter::makeICO(frames, "favicon.ico");

  // The header and three entries take 6 + 3 * 16 = 54 bytes, and the frames add 100 + 200 + 50.
  // Each offset below is the previous one plus the previous frame's size: 54, 154, 354.
  ASSERT_EQ(ico.size(), 54u + 350u);
  const auto entries = directory(ico);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].width, 16);
  EXPECT_EQ(entries[0].height, 16);
  EXPECT_EQ(entries[0].size, 100u);
  EXPECT_EQ(entries[0].offset, 54u);
  EXPECT_EQ(entries[1].offset, 154u);
  EXPECT_EQ(entries[2].width, 48);
  EXPECT_EQ(entries[2].offset, 354u);
  EXPECT_EQ(ico[54], 0xA);
  EXPECT_EQ(ico[153], 0xA);
  EXPECT_EQ(ico[154], 0xB);
  EXPECT_EQ(ico[354], 0xC);
  EXPECT_EQ(ico.back(), 0xC);
}

TEST(ICOWriterTests, KeepsTheCallersOrderAndWrites256AsZero) {
  const std::vector<std::uint8_t> a(10, 1), b(20, 2);
  // The sizes are neither ascending nor descending, so a writer that sorted them would fail. 256
  // doesn't fit in one byte, and the format uses 0 for it.
  const std::array<ICOWriter::Frame, 3> frames{{{256, a}, {32, b}, {1, a}}};
  const auto entries = directory(ICOWriter::makeICO(frames, "app.ico"));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].width, 0);
  EXPECT_EQ(entries[0].height, 0);
  EXPECT_EQ(entries[1].width, 32);
  EXPECT_EQ(entries[2].width, 1);
  // Header, three entries, then the 10 bytes of the first frame: 64.
  EXPECT_EQ(entries[1].offset, 6u + 48u + 10u);
}

TEST(ICOWriterTests, SizesOutsideOneTo256FailNamingTheFile) {
  const std::vector<std::uint8_t> png(10, 1);
  // Cut down to one byte, 0 would read back as 256 and 300 as 44, so these sizes must be refused
  // rather than stored.
  for (const std::int64_t bad : {0, 300, -16}) {
    SCOPED_TRACE(bad);
    // The bad size comes second, so checking only the first frame would not be enough.
    const std::array<ICOWriter::Frame, 2> frames{{{16, png}, {bad, png}}};
    try {
      ICOWriter::makeICO(frames, "favicon.ico");
      FAIL() << "accepted a frame size of " << bad;
    } catch (const ExportError& error) {
      EXPECT_EQ(error.description(), "Could not render favicon.ico.");
    }

    // Planning refuses it before anything is rendered.
    ExportPlan plan;
    const std::vector<std::int64_t> sizes{16, bad};
    try {
      ICOWriter::plan(sampleProject(), sizes, {LayerExportRole::universal},
                      PreviewPlatform::website, "Website/favicon.ico", plan);
      FAIL() << "planned a frame size of " << bad;
    } catch (const ExportError& error) {
      // The message names just the file, although planning was given a path with a folder.
      EXPECT_EQ(error.description(), "Could not render favicon.ico.");
    }
    // The valid 16 px frame must not leave a step behind either.
    EXPECT_TRUE(plan.steps().empty());
  }
}

TEST(ICOWriterTests, EachFrameIsDrawnFromTheDesignForItsOwnSize) {
  IconProject project = sampleProject();
  auto android = project.layers[0];
  // Needs its own id, or the set of layer ids compared below could not tell the copy from the
  // original.
  android.id = Uuid::generate();
  android.exportRole = LayerExportRole::androidForeground;
  project.layers.push_back(android);
  auto variant = variantOf(project, PreviewPlatform::website, IconAppearance::standard);
  // Ties the variant to one pixel size, so the 16 and 48 px frames must fall back to the base
  // design.
  variant.pixelSize = 32;
  variant.backgroundTop = variant.backgroundBottom = {1, 1, 0, 1};
  project.variants = {variant};

  ExportPlan plan;
  const std::vector<std::int64_t> sizes{16, 32, 48};
  ICOWriter::plan(project, sizes, {LayerExportRole::universal}, PreviewPlatform::website,
                  "Website/favicon.ico", plan);
  ASSERT_EQ(plan.renders().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& render = plan.renders()[i];
    const auto side = std::to_string(sizes[i]);
    EXPECT_EQ(render.pixelSize, sizes[i]);
    EXPECT_EQ(render.fileName, "favicon.ico " + side + "x" + side);
    EXPECT_EQ(render.flags,
              (RenderFlags{.drawBackground = true, .includeEffects = true, .supersample = true}));
    // Only the two sample layers are drawn; the Android one is left out because the plan was asked
    // for the universal role.
    EXPECT_EQ(render.layerIDs, (std::set<Uuid>{project.layers[0].id, project.layers[1].id}));
    // Only the 32 px frame shows the variant made for 32 px.
    EXPECT_EQ(render.source->backgroundTop == variant.backgroundTop, sizes[i] == 32);
  }
  // Three renders still make one file and one unit of progress, as the frames end up in a single
  // ICO.
  EXPECT_EQ(plan.fileCount(), 1);
  EXPECT_EQ(plan.progressUnits(), 1);
}

TEST(ICOWriterTests, WrittenFileHoldsRealPNGFramesAndReportsEachFrame) {
  testing::TemporaryDirectory folder;
  ExportPlan plan;
  // The path given to the writer lies inside Website, so the folder step has to come first in the
  // plan.
  plan.createFolder("Website");
  const std::vector<std::int64_t> sizes{16, 256, 48};
  ICOWriter::plan(sampleProject(), sizes, {LayerExportRole::universal}, PreviewPlatform::website,
                  "Website/favicon.ico", plan);
  const auto snapshots = testing::runRecordingProgress(plan, folder.path());

  using Detail = std::pair<std::string, std::int64_t>;
  // Each frame is reported before any unit is complete; the single unit is counted when the file
  // itself is reported. The frames follow the caller's order, with 256 in the middle.
  EXPECT_EQ(testing::progressDetails(snapshots),
            (std::vector<Detail>{{"favicon.ico \u00B7 16 px", 0},
                                 {"favicon.ico \u00B7 256 px", 0},
                                 {"favicon.ico \u00B7 48 px", 0},
                                 {"favicon.ico", 1}}));

  const auto text = testing::readText(folder.path() / "Website/favicon.ico");
  const std::vector<std::uint8_t> ico(text.begin(), text.end());
  const auto entries = directory(ico);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].width, 0);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& entry = entries[i];
    // Guards the direct indexing below, which has no bounds check of its own.
    ASSERT_LE(entry.offset + entry.size, ico.size());
    // A PNG signature, then the IHDR width and height of the frame's own size.
    EXPECT_EQ(ico[entry.offset + 1], 'P');
    EXPECT_EQ(ico[entry.offset + 2], 'N');
    EXPECT_EQ(ico[entry.offset + 3], 'G');
    // The PNG signature takes 8 bytes and the chunk's length and type another 8, which puts the
    // width at 16, the height at 20 and the colour type at 25.
    EXPECT_EQ(pngHeaderNumber(ico, entry.offset + 16), sizes[i]);  // IHDR width
    EXPECT_EQ(pngHeaderNumber(ico, entry.offset + 20), sizes[i]);  // IHDR height
    EXPECT_EQ(ico[entry.offset + 25], 6) << "frames keep their alpha channel";
  }
  // The last frame ends exactly where the file does, so nothing trails it.
  EXPECT_EQ(entries[2].offset + entries[2].size, ico.size());
}

}  // namespace
}  // namespace pictova
