// Every format the program writes and reads back has one size limit: what
// the writer accepts, the reader opens, and one byte more fails the write at
// once, before anything is written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "model/ColorPaletteFormatError.h"
#include "model/ColorPaletteTransferDocument.h"
#include "model/FileError.h"
#include "model/GradientTransferDocument.h"
#include "model/LayerClipboardPayload.h"
#include "model/PictovaDocument.h"
#include "model/ProjectJson.h"
#include "model/ProjectJsonFixtures.h"
#include "model/ProjectRecoveryStore.h"
#include "model/SizeLimit.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// The padding that makes `written(padding)` exactly `limit` bytes long, for
// a format in which each character of padding adds one byte. (Palette and
// gradient names are padded from one character: an empty one is replaced.)
std::size_t paddingForSize(std::size_t limit,
                           const std::function<std::size_t(std::size_t)>& written) {
  const std::size_t empty = written(0);
  EXPECT_EQ(written(1), empty + 1);
  return limit - empty;
}

// Expects `attempt` to be refused as too large: a write by default.
void expectTooLarge(const std::function<void()>& attempt,
                    FileError::Code code = FileError::Code::writeTooLarge) {
  try {
    attempt();
    ADD_FAILURE() << "it should be refused";
  } catch (const FileError& error) {
    EXPECT_EQ(error.code(), code);
  }
}

void expectReadTooLarge(const std::function<void()>& read) {
  expectTooLarge(read, FileError::Code::readTooLarge);
}

// Snapshots and clipboard payloads are checked at a small limit of the same
// rule: at their real 256 MiB every pass through JSON takes seconds.
constexpr std::size_t smallLimit = 64 * 1024;

TEST(SizeLimits, RecoverySnapshot) {
  TemporaryFolder data;
  const ProjectRecoveryStore store({data.path(), {}, [] { return ReferenceDate{1}; }, smallLimit});
  const Uuid id = Uuid::generate();
  auto snapshotWith = [&](std::size_t padding) {
    IconProject project;
    project.name = std::string(padding, 'x');
    return store.snapshot(id, std::move(project));
  };
  const std::size_t padding = paddingForSize(smallLimit, [&](std::size_t n) {
    return jsonText(encodeJson(snapshotWith(n)), JsonStyle::compact).size();
  });

  const auto largest = snapshotWith(padding);
  store.saveRecoverySnapshot(largest);
  const auto file = *store.recoveryFolder() / (id.text() + ".json");
  EXPECT_EQ(fs::file_size(file), smallLimit);
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), largest);

  // The earlier snapshot stays as it was.
  expectTooLarge([&] { store.saveRecoverySnapshot(snapshotWith(padding + 1)); });
  EXPECT_EQ(fs::file_size(file), smallLimit);
}

TEST(SizeLimits, PackageAssetsAndDocument) {
  TemporaryFolder folder;
  IconProject project;
  project.layers = {IconLayer{}};
  project.layers[0].kind = LayerKind::image;
  project.layers[0].imageData =
      Bytes(std::vector<std::uint8_t>(PictovaDocument::maxAssetBytes, 0x5A));
  const auto package = folder / "Large.pictova";
  PictovaDocument::writePackage(project, package);
  EXPECT_EQ(PictovaDocument::readProject(package), project);

  project.layers[0].imageData =
      Bytes(std::vector<std::uint8_t>(PictovaDocument::maxAssetBytes + 1, 0x5A));
  expectTooLarge([&] { PictovaDocument::writePackage(project, folder / "Larger.pictova"); });
  EXPECT_FALSE(fs::exists(folder / "Larger.pictova"));

  // "document.json" alone.
  auto named = [](std::size_t padding) {
    IconProject p;
    p.name = std::string(padding, 'x');
    return p;
  };
  const std::size_t padding =
      paddingForSize(PictovaDocument::maxDocumentJsonBytes, [&](std::size_t n) {
        return PictovaDocument::packageContents(named(n)).documentJson.size();
      });
  PictovaDocument::writePackage(named(padding), package);
  EXPECT_EQ(PictovaDocument::readProject(package).name.size(), padding);
  expectTooLarge([&] { PictovaDocument::writePackage(named(padding + 1), package); });
  EXPECT_EQ(fs::file_size(package / "document.json"), PictovaDocument::maxDocumentJsonBytes);
}

TEST(SizeLimits, ClipboardPayload) {
  auto payloadWith = [](std::size_t padding) {
    LayerClipboardPayload payload;
    payload.layers = {IconLayer{}};
    payload.layers[0].name = std::string(padding, 'x');
    return payload;
  };
  const std::size_t padding = paddingForSize(
      smallLimit, [&](std::size_t n) { return payloadWith(n).encoded(smallLimit).size(); });
  const auto largest = payloadWith(padding);
  EXPECT_EQ(LayerClipboardPayload::decode(largest.encoded(smallLimit), smallLimit), largest);
  expectTooLarge([&] { payloadWith(padding + 1).encoded(smallLimit); });
}

TEST(SizeLimits, PaletteAndGradientFiles) {
  auto palette = [](std::size_t padding) {
    return ColorPaletteTransferDocument(ProjectColorPalette{std::string(padding, 'x'), {}}, {});
  };
  const std::size_t palettePadding =
      paddingForSize(ColorPaletteTransferDocument::maxFileBytes,
                     [&](std::size_t n) { return palette(n + 1).fileData().size(); });
  const auto largest = palette(palettePadding + 1);
  EXPECT_EQ(ColorPaletteTransferDocument::decodePalette(largest.fileData()), largest);
  expectTooLarge([&] { palette(palettePadding + 2).fileData(); });

  // More colours than a reader takes are not written either.
  ColorPaletteTransferDocument crowded(
      ProjectColorPalette{
          "Crowded", std::vector<ProjectColorSwatch>(ColorPaletteTransferDocument::maxColors + 1)},
      {});
  EXPECT_THROW(crowded.fileData(), ColorPaletteFormatError);

  auto gradient = [](std::size_t padding) {
    GradientTransferDocument document{IconGradient::makeDefault()};
    document.gradient.name = std::string(padding, 'x');
    return document;
  };
  const std::size_t gradientPadding =
      paddingForSize(GradientTransferDocument::maxFileBytes,
                     [&](std::size_t n) { return gradient(n + 1).fileData().size(); });
  const auto widest = gradient(gradientPadding + 1);
  EXPECT_EQ(GradientTransferDocument::decodeGradient(widest.fileData()).name, widest.gradient.name);
  expectTooLarge([&] { gradient(gradientPadding + 2).fileData(); });
}

// Layers and text: the writers refuse one layer or one byte of text more
// than the readers open, in the base design and in every variant alike, in
// project files, clipboard payloads and recovery snapshots.
TEST(SizeLimits, LayersAndText) {
  TemporaryFolder folder;
  const auto package = folder / "Crowded.pictova";
  const ProjectRecoveryStore store({folder / "data", {}, [] { return ReferenceDate{1}; }});
  const auto layers = [](std::size_t count, std::size_t textBytes) {
    std::vector<IconLayer> list(count);
    for (auto& layer : list) layer.kind = LayerKind::shape;
    list.back().kind = LayerKind::text;
    list.back().text = std::string(textBytes, 'x');
    return list;
  };
  const auto inBase = [](std::vector<IconLayer> list) {
    IconProject project;
    project.layers = std::move(list);
    return project;
  };
  const auto inVariant = [](std::vector<IconLayer> list) {
    IconProject project;
    project.variants = {IconDesignVariant{}};
    project.variants[0].layers = std::move(list);
    return project;
  };
  // Each written as another program could, past the writer's check.
  const auto writeDocumentJson = [&](const IconProject& project) {
    std::filesystem::create_directories(package);
    std::ofstream(package / "document.json") << encodeProjectJson(project, JsonStyle::pretty);
  };
  const auto writeSnapshotFile = [&](const ProjectRecoverySnapshot& snapshot) {
    const std::string text = jsonText(encodeJson(snapshot), JsonStyle::compact);
    testing::writeFile(*store.recoveryFolder() / (snapshot.id.text() + ".json"), text);
    return text;
  };
  for (const auto& design : {std::function<IconProject(std::vector<IconLayer>)>(inBase),
                             std::function<IconProject(std::vector<IconLayer>)>(inVariant)}) {
    const IconProject largest = design(layers(maxDesignLayers, maxLayerTextBytes));
    PictovaDocument::writePackage(largest, package);
    EXPECT_EQ(PictovaDocument::readProject(package), largest);
    LayerClipboardPayload payload{largest.layers, {}};
    EXPECT_EQ(LayerClipboardPayload::decode(payload.encoded()), payload);
    const ProjectRecoverySnapshot fullest = store.snapshot(Uuid::generate(), largest);
    store.saveRecoverySnapshot(fullest);
    EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), fullest);

    for (const IconProject& beyond :
         {design(layers(maxDesignLayers + 1, 1)), design(layers(1, maxLayerTextBytes + 1))}) {
      expectTooLarge([&] { PictovaDocument::writePackage(beyond, package); });
      writeDocumentJson(beyond);
      expectReadTooLarge([&] { PictovaDocument::readProject(package); });

      // A snapshot beyond the limits in the recovery folder, hostile or
      // corrupt, is refused and passed over, though it is the latest.
      ProjectRecoverySnapshot snapshot = store.snapshot(Uuid::generate(), beyond);
      snapshot.savedAt = ReferenceDate{2};
      expectTooLarge([&] { store.saveRecoverySnapshot(snapshot); });
      const std::string snapshotText = writeSnapshotFile(snapshot);
      expectReadTooLarge([&] { decodeJsonDocument<ProjectRecoverySnapshot>(snapshotText); });
      EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), fullest);
      store.deleteRecoverySnapshot(snapshot.id);

      if (beyond.layers.empty()) continue;
      expectTooLarge([&] { LayerClipboardPayload{beyond.layers, {}}.encoded(); });
      const std::string bytes =
          "{\"groups\":[],\"layers\":" + encodeLayersJson(beyond.layers, JsonStyle::compact) + "}";
      expectReadTooLarge([&] { LayerClipboardPayload::decode(bytes); });
    }
    store.deleteRecoverySnapshot(fullest.id);
  }
}

}  // namespace
}  // namespace pictova
