/*
 * Tests saving and opening projects as packages: a folder holding document.json and an Assets
 * folder with the bytes of image layers. Most tests work in a TemporaryFolder, save with
 * writePackage or lay out a package by hand, then compare what readProject returns with the
 * project that went in. Others list the folder afterwards, because a save must leave neither old
 * assets nor its own working folder behind. The refusal tests use thrownBy to get at the error and
 * check its kind and message.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>

#include "model/FileError.h"
#include "model/PictovaDocument.h"
#include "model/ProjectFormatError.h"
#include "model/ProjectJson.h"
#include "model/ProjectJsonFixtures.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::bytesOf;
using testing::everyFieldProject;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Sorted because directory iteration has no defined order, so tests can compare whole lists.
std::vector<std::string> entryNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A package folder written by hand: "document.json" with `json`.
fs::path handMadePackage(const TemporaryFolder& folder, std::string_view json) {
  const auto package = folder / "Hand.pictova";
  fs::create_directories(package / "Assets");
  writeFile(package / "document.json", json);
  return package;
}

// Runs the action and returns a copy of the error, so that a test can check several of its
// properties. An error of another type passes through, and an action that throws nothing raises a
// runtime_error; both fail the test.
template <class E>
E thrownBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& error) {
    return error;
  }
  throw std::runtime_error("expected error was not thrown");
}

// The smallest project that puts a file in Assets: the layer's bytes are stored under its
// identifier, with the extension taken from "logo.png".
IconProject oneImageLayerProject() {
  IconProject project;
  project.layers = {IconLayer{}};
  project.layers[0].kind = LayerKind::image;
  project.layers[0].name = "Logo";
  project.layers[0].imageData = bytesOf("logo bytes");
  project.layers[0].sourceFilename = "logo.png";
  return project;
}

TEST(PictovaDocument, EveryFieldRoundTripsThroughPackageAndSingleFile) {
  TemporaryFolder folder;
  const IconProject project = everyFieldProject();
  const auto package = folder / "Every.pictova";
  PictovaDocument::writePackage(project, package);
  EXPECT_EQ(PictovaDocument::readProject(package), project);
  EXPECT_EQ(entryNames(package), (std::vector<std::string>{"Assets", "document.json"}));

  const std::string document = readFile(package / "document.json");
  // Image bytes live only in Assets; the package's JSON must not carry them a second time.
  EXPECT_EQ(document.find("imageData"), std::string::npos);
  EXPECT_EQ(document, PictovaDocument::packageContents(project).documentJson);
  std::vector<std::string> assets{"11111111-1111-4111-8111-111111111111.svg",
                                  "33333333-3333-4333-8333-333333333333.bin",
                                  project.layers[3].id.text() + ".bin"};
  // The last identifier is taken from the project, so its place among the other names is not known
  // beforehand.
  std::sort(assets.begin(), assets.end());
  EXPECT_EQ(entryNames(package / "Assets"), assets);
  // The length is given because the bytes contain a zero, where a plain C string would end.
  EXPECT_EQ(readFile(package / "Assets" / "11111111-1111-4111-8111-111111111111.svg"),
            std::string("\x89PNG\0\x01\xff", 7));

  // A second save of what was read writes the same bytes.
  PictovaDocument::writePackage(PictovaDocument::readProject(package), package);
  EXPECT_EQ(readFile(package / "document.json"), document);

  // A single file has no Assets folder, so its JSON carries the image bytes itself. readProject
  // accepts both forms.
  const auto single = folder / "Every.json";
  writeFile(single, encodeProjectJson(project, JsonStyle::pretty));
  EXPECT_EQ(PictovaDocument::readProject(single), project);
}

TEST(PictovaDocument, AssetsFolderExistsWhenEmptyAndOnlyImageLayersStoreBytes) {
  TemporaryFolder folder;
  IconProject project;
  project.layers = {IconLayer{}};
  project.layers[0].kind = LayerKind::text;
  // Bytes on a text layer are dropped by the save, so this project does not read back equal to
  // what was written.
  project.layers[0].imageData = bytesOf("stray");
  const auto package = folder / "Text.pictova";
  PictovaDocument::writePackage(project, package);
  EXPECT_TRUE(fs::is_directory(package / "Assets"));
  EXPECT_TRUE(fs::is_empty(package / "Assets"));
  EXPECT_FALSE(PictovaDocument::readProject(package).layers[0].imageData);
}

TEST(PictovaDocument, SavingReplacesTheEarlierPackageWhole) {
  TemporaryFolder folder;
  const auto package = folder / "Icon.pictova";
  PictovaDocument::writePackage(oneImageLayerProject(), package);
  // The second project has no layers. An asset left over from the first save would show that the
  // folder was merged instead of replaced.
  PictovaDocument::writePackage(IconProject{}, package);
  EXPECT_TRUE(fs::is_empty(package / "Assets"));
  EXPECT_EQ(entryNames(folder.path()), std::vector<std::string>{"Icon.pictova"});

  // A single-file project saved as a package, and a location with a trailing slash.
  const auto single = folder / "Single.pictova";
  // Here the save has to replace a regular file with a folder.
  writeFile(single, "{}");
  const IconProject project = oneImageLayerProject();
  // A path that ends in a slash has an empty file name, so the save cannot simply take the last
  // component as the package's name.
  PictovaDocument::writePackage(project, single.string() + "/");
  EXPECT_EQ(PictovaDocument::readProject(single), project);
}

TEST(PictovaDocument, NewerSchemaVersionsAreRefusedFirst) {
  TemporaryFolder folder;
  const auto error = thrownBy<ProjectFormatError>(
      [&] { PictovaDocument::readProject(handMadePackage(folder, R"({"schemaVersion":5})")); });
  EXPECT_EQ(error.kind(), ProjectFormatError::Kind::newerVersion);
  EXPECT_EQ(error.version(), 5);
  EXPECT_EQ(error.description(),
            "This document uses Pictova format version 5, which is newer than this app supports.");

  // A newer file may use texts this version does not know.
  const auto newer = thrownBy<ProjectFormatError>([&] {
    // The unknown layer kind and background would each fail to decode. Getting the version error
    // instead shows that the version is read before the rest.
    PictovaDocument::decodeProject(
        R"({"schemaVersion":1000,"layers":[{"kind":"hologram"}],"backgroundStyle":"aurora"})");
  });
  EXPECT_EQ(newer.description(),
            "This document uses Pictova format version 1000, which is newer than this app "
            "supports.");

  // A fraction, a number beyond the signed 64-bit range and a quoted number are not versions at
  // all, so they fail as decoding errors and not as newer files.
  for (const char* bad : {R"({"schemaVersion":4.5})", R"({"schemaVersion":18446744073709551615})",
                          R"({"schemaVersion":"5"})"})
    EXPECT_THROW(PictovaDocument::decodeProject(bad), JsonDecodingError) << bad;
  // An older version is kept as read, and the fields absent from this JSON do not stop it from
  // decoding.
  EXPECT_EQ(PictovaDocument::decodeProject(R"({"schemaVersion":3})").schemaVersion, 3);
}

TEST(PictovaDocument, MissingAssetNamesTheLayer) {
  TemporaryFolder folder;
  const auto package = folder / "Icon.pictova";
  PictovaDocument::writePackage(oneImageLayerProject(), package);
  // Without Assets the package still opens as far as its JSON; the failure is reported for the
  // layer whose bytes cannot be found.
  fs::remove_all(package / "Assets");
  const auto error = thrownBy<ProjectFormatError>([&] { PictovaDocument::readProject(package); });
  EXPECT_EQ(error.kind(), ProjectFormatError::Kind::missingAsset);
  EXPECT_EQ(error.description(),
            "The original asset for ‘Logo’ is missing from the Pictova package.");
}

TEST(PictovaDocument, AssetsAreFoundByUpperCaseIdentifierWhateverTheExtension) {
  TemporaryFolder folder;
  const IconProject project = oneImageLayerProject();
  const auto id = project.layers[0].id.text();
  const auto package =
      handMadePackage(folder, PictovaDocument::packageContents(project).documentJson);
  // The project names "logo.png", yet the .jpeg file is used: the identifier before the dot
  // decides, not the stored source name.
  writeFile(package / "Assets" / (id + ".jpeg"), "other bytes");
  EXPECT_EQ(PictovaDocument::readProject(package).layers[0].imageData, bytesOf("other bytes"));

  fs::remove(package / "Assets" / (id + ".jpeg"));
  std::string lower = id;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  // Neither file may match: one has the identifier in lower case, the other has no dot after it.
  writeFile(package / "Assets" / (lower + ".png"), "lower");
  writeFile(package / "Assets" / id, "no dot");
  EXPECT_THROW(PictovaDocument::readProject(package), ProjectFormatError);
}

TEST(PictovaDocument, ImageLayerWithoutBytesReopens) {
  TemporaryFolder folder;
  IconProject project = oneImageLayerProject();
  project.layers[0].imageData.reset();
  const auto package = folder / "Empty.pictova";
  PictovaDocument::writePackage(project, package);
  // A layer without bytes still gets an asset, of length zero. Reading turns the empty file back
  // into no bytes; without the file the layer would count as having lost its asset.
  EXPECT_EQ(fs::file_size(package / "Assets" / PictovaDocument::assetFileName(project.layers[0])),
            0u);
  EXPECT_EQ(PictovaDocument::readProject(package), project);
}

TEST(PictovaDocument, AssetNamesComeFromAShortExtensionOnly) {
  IconLayer layer;
  layer.id = testing::fixedId("0a1b2c3d-4e5f-4789-abcd-ef0123456789");
  // The identifier was given in lower case, but file names use its upper-case form, which is also
  // what reading looks for.
  const std::string id = "0A1B2C3D-4E5F-4789-ABCD-EF0123456789";
  // The extension is what follows the last dot in the last path component, in lower case.
  // "dir.v2/art" has its dot in a folder name and gives "bin", while "../../etc/passwd.Png" gives
  // "png". A name that only starts with a dot, an empty or very long ending, or one with a space,
  // a zero byte or a non-ASCII letter also gives "bin". Sixteen letters are still accepted.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "bin"},
      {"art.SVG", "svg"},
      {"dir.v2/art", "bin"},
      {"art", "bin"},
      {"art.", "bin"},
      {".hidden", "bin"},
      {"a./../../x", "bin"},
      {"../../etc/passwd.Png", "png"},
      {"x." + std::string(300, 'a'), "bin"},
      {"x." + std::string(16, 'a'), std::string(16, 'a')},
      {std::string("x.pn\0g", 6), "bin"},
      {"x.p/ng", "bin"},
      {"x.jp g", "bin"},
      {"x.pngé", "bin"}};
  for (const auto& [source, extension] : cases) {
    layer.sourceFilename = source;
    EXPECT_EQ(PictovaDocument::assetFileName(layer), id + "." + extension)
        << source.value_or("(none)");
  }
}

TEST(PictovaDocument, HostileSourceNamesWriteNothingOutsideAssets) {
  TemporaryFolder folder;
  IconProject project;
  // The third name is built with its length so that the zero byte and the letters after it stay
  // part of it.
  for (const std::string& name : {std::string("a./../../x"), "x." + std::string(300, 'e'),
                                  std::string("a.p\0ng", 6), std::string("../../../escape.png")}) {
    IconLayer layer;
    layer.kind = LayerKind::image;
    layer.sourceFilename = name;
    layer.imageData = bytesOf("data");
    project.layers.push_back(layer);
  }
  const auto package = folder / "Hostile.pictova";
  PictovaDocument::writePackage(project, package);
  EXPECT_EQ(entryNames(folder.path()), std::vector<std::string>{"Hostile.pictova"});
  EXPECT_EQ(entryNames(package), (std::vector<std::string>{"Assets", "document.json"}));
  // One asset for each of the four layers, so none was lost or written elsewhere. The project read
  // back below also shows that the source names themselves are stored unchanged.
  EXPECT_EQ(entryNames(package / "Assets").size(), 4u);
  EXPECT_EQ(PictovaDocument::readProject(package), project);
}

TEST(PictovaDocument, UnreadablePackagesAreCorruptFiles) {
  TemporaryFolder folder;
  const auto expectCode = [](const fs::path& location, FileError::Code code) {
    const auto error = thrownBy<FileError>([&] { PictovaDocument::readProject(location); });
    EXPECT_EQ(error.code(), code) << location;
  };
  fs::create_directory(folder / "Empty.pictova");
  // An existing folder without document.json is a corrupt file; only a location where nothing
  // exists gives noSuchFile, as checked further down.
  expectCode(folder / "Empty.pictova", FileError::Code::readCorruptFile);

  fs::create_directories(folder / "NoDocument.pictova" / "Assets");
  expectCode(folder / "NoDocument.pictova", FileError::Code::readCorruptFile);

  // The right name is not enough: document.json has to be a regular file, not a folder.
  fs::create_directories(folder / "FolderDocument.pictova" / "document.json");
  expectCode(folder / "FolderDocument.pictova", FileError::Code::readCorruptFile);

  fs::create_directory(folder / "Linked.pictova");
  writeFile(folder / "elsewhere.json", "{}");
  // The link leads to JSON that would decode, so the refusal can only come from the link itself.
  fs::create_symlink(folder / "elsewhere.json", folder / "Linked.pictova" / "document.json");
  expectCode(folder / "Linked.pictova", FileError::Code::readCorruptFile);

  expectCode(folder / "Nothing.pictova", FileError::Code::noSuchFile);
  const auto corrupt =
      thrownBy<FileError>([&] { PictovaDocument::readProject(folder / "Empty.pictova"); });
  EXPECT_EQ(corrupt.description(),
            "The file couldn’t be opened because it isn’t in the correct format.");
  EXPECT_EQ(FileError(FileError::Code::noSuchFile).description(),
            "The file couldn’t be opened because there is no such file.");

  // Not JSON, and JSON of the wrong shape, fail with the decoder's error.
  EXPECT_THROW(PictovaDocument::readProject(handMadePackage(folder, "{\"layers\":")),
               JsonDecodingError);
}

TEST(PictovaDocument, AssetsAreReadOnlyFromRegularFiles) {
  TemporaryFolder folder;
  const IconProject project = oneImageLayerProject();
  const auto id = project.layers[0].id.text();
  const auto package =
      handMadePackage(folder, PictovaDocument::packageContents(project).documentJson);

  writeFile(folder / "secret.png", "outside");
  // Name and extension are exactly what reading looks for, so only the symbolic link can make this
  // asset count as missing.
  fs::create_symlink(folder / "secret.png", package / "Assets" / (id + ".png"));
  EXPECT_EQ(thrownBy<ProjectFormatError>([&] { PictovaDocument::readProject(package); }).kind(),
            ProjectFormatError::Kind::missingAsset);
  fs::remove(package / "Assets" / (id + ".png"));

  // A FIFO would block a plain read forever.
  ASSERT_EQ(::mkfifo((package / "Assets" / (id + ".png")).c_str(), 0600), 0);
  EXPECT_EQ(thrownBy<ProjectFormatError>([&] { PictovaDocument::readProject(package); }).kind(),
            ProjectFormatError::Kind::missingAsset);
  fs::remove(package / "Assets" / (id + ".png"));

  // "Assets" itself through a link is not followed either.
  fs::remove_all(package / "Assets");
  fs::create_directory(folder / "OtherAssets");
  writeFile(folder / "OtherAssets" / (id + ".png"), "outside");
  // The linked folder holds a regular file with the right name, so checking the asset alone would
  // not be enough; the folder must be checked as well.
  fs::create_directory_symlink(folder / "OtherAssets", package / "Assets");
  EXPECT_THROW(PictovaDocument::readProject(package), ProjectFormatError);

  // A FIFO in place of "document.json" is refused at once too.
  fs::remove(package / "document.json");
  ASSERT_EQ(::mkfifo((package / "document.json").c_str(), 0600), 0);
  EXPECT_THROW(PictovaDocument::readProject(package), FileError);
}

TEST(PictovaDocument, OversizeFilesAreRefused) {
  TemporaryFolder folder;
  const auto package = handMadePackage(folder, "{}");
  // resize_file pads the file with zero bytes, which would not decode as JSON. Getting
  // readTooLarge shows that the size is judged before the content.
  fs::resize_file(package / "document.json", PictovaDocument::maxDocumentJsonBytes + 1);
  const auto error = thrownBy<FileError>([&] { PictovaDocument::readProject(package); });
  EXPECT_EQ(error.code(), FileError::Code::readTooLarge);
  EXPECT_EQ(error.description(), "The file couldn’t be opened because it is too large.");
}

TEST(PictovaDocument, FailedSavesLeaveTheEarlierPackageIntact) {
  TemporaryFolder folder;
  const auto package = folder / "Icon.pictova";
  const IconProject earlier = oneImageLayerProject();
  PictovaDocument::writePackage(earlier, package);
  const std::string earlierDocument = readFile(package / "document.json");

  // A number that cannot be written fails before anything touches the disk.
  IconProject notFinite = earlier;
  // JSON has no way to write NaN, so encoding this opacity must fail.
  notFinite.layers[0].opacity = std::nan("");
  EXPECT_THROW(PictovaDocument::writePackage(notFinite, package), JsonEncodingError);
  EXPECT_THROW(PictovaDocument::writePackage(notFinite, folder / "New.pictova"), JsonEncodingError);

  // The disk fills up half-way through the assets.
  IconProject large = earlier;
  // One mebibyte, well above the 64 KiB file size limit set below, so writing this asset cannot
  // finish.
  large.layers[0].imageData = Bytes(std::vector<std::uint8_t>(1 << 20, 7));
  rlimit original{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with an ordinary error that the save can report.
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = original;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto error = thrownBy<FileError>([&] { PictovaDocument::writePackage(large, package); });
  ::setrlimit(RLIMIT_FSIZE, &original);
  ::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(error.code(), FileError::Code::writeUnknown);
  // Only the start is compared, because the reason after the colon comes from the failed write.
  // The message names the package, not the file being written inside it.
  EXPECT_EQ(error.description().rfind("The file “Icon.pictova” couldn’t be saved: ", 0), 0u)
      << error.description();

  // Neither the unfinished working folder nor "New.pictova" from the earlier failure may remain.
  EXPECT_EQ(entryNames(folder.path()), std::vector<std::string>{"Icon.pictova"});
  EXPECT_EQ(readFile(package / "document.json"), earlierDocument);
  EXPECT_EQ(PictovaDocument::readProject(package), earlier);
}

// A variant's image layer keeps its own bytes even where it shares its
// identifier with an earlier layer; matching bytes are stored once.
TEST(PictovaDocument, VariantImageBytesReadBackUnchanged) {
  // One combination of bytes for the base layer and for the variants' copies of it, with the
  // number of files expected in Assets.
  struct Case {
    const char* label;
    std::optional<std::string> base, variant;
    std::size_t assets;
  };
  // Three files are the base layer's and one for each of the two variants. A variant layer without
  // bytes needs its own empty asset too, since it would otherwise read back the base layer's
  // bytes. When all bytes match, one file serves all three layers.
  const Case cases[] = {
      // The base layer's asset and one per variant.
      {"other bytes", "base bytes", "variant bytes", 3},
      {"byteless base layer", std::nullopt, "variant bytes", 3},
      {"byteless variant layer", "base bytes", std::nullopt, 3},
      {"same bytes", "base bytes", "base bytes", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    IconProject project = oneImageLayerProject();
    auto bytes = [](const std::optional<std::string>& text) {
      return text ? std::optional<Bytes>(bytesOf(*text)) : std::nullopt;
    };
    project.layers[0].imageData = bytes(c.base);
    IconDesignVariant variant;
    variant.layers = project.layers;
    variant.layers[0].imageData = bytes(c.variant);
    // The second variant has its own identifier, but its layer keeps the identifier shared by the
    // other two.
    IconDesignVariant second = variant;
    second.id = Uuid::generate();
    project.variants = {variant, second};

    TemporaryFolder folder;
    const auto package = folder / "Icon.pictova";
    PictovaDocument::writePackage(project, package);
    EXPECT_EQ(PictovaDocument::readProject(package), project);
    EXPECT_EQ(entryNames(package / "Assets").size(), c.assets);
  }
}

// Packages written with one asset per identifier still give every layer with
// that identifier the same bytes.
TEST(PictovaDocument, SharedIdentifierAssetsStillReadForEveryLayer) {
  TemporaryFolder folder;
  IconProject project = oneImageLayerProject();
  IconDesignVariant variant;
  variant.layers = project.layers;
  // Both copies of the layer lose their bytes, so whatever reads back can only come from the
  // single asset written by hand below.
  variant.layers[0].imageData.reset();
  project.variants = {variant};
  project.layers[0].imageData.reset();
  auto json = encodeProjectJson(project, JsonStyle::pretty);
  const auto package = handMadePackage(folder, json);
  writeFile(package / "Assets" / PictovaDocument::assetFileName(project.layers[0]), "bytes");

  const IconProject read = PictovaDocument::readProject(package);
  EXPECT_EQ(read.layers[0].imageData, bytesOf("bytes"));
  EXPECT_EQ(read.variants[0].layers[0].imageData, bytesOf("bytes"));
}

// The hidden folder a save builds in has a short name of its own, so every
// package name the file system allows saves.
TEST(PictovaDocument, LongestNamesSave) {
  TemporaryFolder folder;
  // 247 letters and the 8 characters of ".pictova" make 255, the usual limit for one file name. A
  // working folder named after the package with anything added would be too long to create.
  const auto package = folder / (std::string(247, 'n') + ".pictova");  // 255 bytes
  const IconProject project = oneImageLayerProject();
  PictovaDocument::writePackage(project, package);
  PictovaDocument::writePackage(project, package);  // replacing the earlier one too
  EXPECT_EQ(PictovaDocument::readProject(package), project);
  EXPECT_EQ(entryNames(folder.path()), std::vector<std::string>{package.filename().string()});
}

// Saving through a symbolic link saves the package it leads to and keeps the
// link; relative links are taken from the link's folder.
TEST(PictovaDocument, SavingThroughALinkSavesItsTarget) {
  TemporaryFolder folder;
  fs::create_directories(folder / "Real");
  const auto real = folder / "Real" / "Icon.pictova";
  PictovaDocument::writePackage(oneImageLayerProject(), real);
  // The target is relative, so resolving it from the process's current folder would miss the
  // package.
  fs::create_directory_symlink("Real/Icon.pictova", folder / "Link.pictova");
  // This link leads to the first one, so the save must follow two links before it reaches the
  // folder to replace.
  fs::create_directory_symlink(folder / "Link.pictova", folder / "Chain.pictova");

  IconProject changed = oneImageLayerProject();
  changed.name = "Changed";
  PictovaDocument::writePackage(changed, folder / "Link.pictova");
  // Renaming the new package onto the link would turn the link into a folder and leave the package
  // under "Real" as it was.
  EXPECT_TRUE(fs::is_symlink(folder / "Link.pictova"));
  EXPECT_EQ(PictovaDocument::readProject(real), changed);

  changed.name = "Through two links";
  PictovaDocument::writePackage(changed, folder / "Chain.pictova");
  EXPECT_TRUE(fs::is_symlink(folder / "Chain.pictova"));
  EXPECT_EQ(PictovaDocument::readProject(real), changed);
  EXPECT_EQ(entryNames(folder.path()),
            (std::vector<std::string>{"Chain.pictova", "Link.pictova", "Real"}));
  // The folder of the target must be clean as well, with no working folder left next to the
  // package.
  EXPECT_EQ(entryNames(folder / "Real"), std::vector<std::string>{"Icon.pictova"});
}

}  // namespace
}  // namespace pictova
