/*
 * Reads an exported package back from disk and throws one validation error that lists the problems
 * found. Checks for each target look at image sizes, container contents and required text; after
 * them, every written file is compared with what was recorded for it. A failed check adds a
 * message and the run goes on, so one export can report several problems. Decoded PNG results are
 * cached by path for checks that ask again, and files already reported are remembered so that the
 * final comparison does not name them twice.
 */
#include "export/PackageVerifier.h"

#include <oneapi/tbb/parallel_for.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "export/AndroidPackageWriter.h"
#include "export/ExportError.h"
#include "export/ICNSReader.h"
#include "export/ICOReader.h"
#include "export/PNGFileReader.h"
#include "export/WindowsPackageAssets.h"
#include "model/DirectoryReader.h"
#include "model/FileError.h"
#include "model/JsonText.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

// Far above anything an export writes (the largest image is 2480 x 1200 px).
constexpr std::size_t readLimit = 64 * 1024 * 1024;

constexpr std::array<std::int64_t, 7> iconsetSizes{16, 32, 64, 128, 256, 512, 1024};
// The iconset list above also holds 64, which is not demanded of the container.
constexpr std::array<std::int64_t, 6> icnsRequiredSizes{16, 32, 128, 256, 512, 1024};
constexpr std::array<std::int64_t, 3> websiteSizes{16, 32, 48};

// The file's bytes when it is a regular file (not a link, FIFO or device)
// that can be read within the limit.
std::optional<std::vector<std::uint8_t>> readPackageFile(const fs::path& file) {
  // Opens the parent folder first and then the file by name within it. A folder that does not open
  // and a FileError both come out as nothing, so callers have one kind of failure to handle.
  try {
    const auto folder = DirectoryReader::open(file.parent_path());
    if (!folder) return std::nullopt;
    return folder->readRegularFile(file.filename().string(), readLimit);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::optional<PNGFileReader::Info> decodePNG(const fs::path& file) {
  const auto bytes = readPackageFile(file);
  return bytes ? PNGFileReader::decode(*bytes) : std::nullopt;
}

bool hasExtension(const fs::path& file, std::string_view extension) {
  auto actual = file.extension().string();
  // ICON.PNG therefore counts as .png, and callers pass the extension in lower case with its dot.
  // The unsigned char matters because tolower is undefined for negative values other than EOF.
  std::transform(actual.begin(), actual.end(), actual.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return actual == extension;
}

// The folder's regular files named .png, in the folder's order.
std::vector<fs::path> pngFilesIn(const fs::path& folder) {
  // A folder that does not open gives an empty list, which verifyDirectoryHasPNG then reports as a
  // missing size.
  std::vector<fs::path> files;
  if (const auto reader = DirectoryReader::open(folder))
    for (const auto& entry : reader->regularFileNames())
      if (hasExtension(entry, ".png")) files.push_back(folder / entry);
  return files;
}

// Text files are read as UTF-8: bytes that are not count as unreadable.
bool isUTF8(std::span<const std::uint8_t> bytes) {
  const auto length = static_cast<std::int32_t>(bytes.size());  // within readLimit
  for (std::int32_t i = 0; i < length;) {
    UChar32 c;
    // Moves i past one sequence and sets c below zero when it is ill-formed. Empty input never
    // enters the loop and passes.
    U8_NEXT(bytes.data(), i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string name(const fs::path& path) { return path.filename().string(); }

std::string sizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " × " + std::to_string(height) + " px";
}

std::string listText(const std::vector<std::int64_t>& values) {
  // The values 16 and 32 give "[16, 32]"; no values give "[]".
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(values[i]);
  }
  return text + "]";
}

}  // namespace

void PackageVerifier::verifyPackages(const fs::path& packageFolder, const ExportTargetSet& targets,
                                     const std::vector<WrittenFile>& written) {
  PackageVerifier verifier(packageFolder);
  // Has to run before verifyWrittenFiles, which skips the files reported here.
  verifier.verifyTargets(targets);
  verifier.verifyWrittenFiles(written);
  if (!verifier.messages().empty()) throw ExportError::validationFailed(verifier.messages());
}

void PackageVerifier::verifyTargets(const ExportTargetSet& targets) {
  // Each target's checks read files of their own: they run side by side, on
  // a verifier each, and their findings are joined in target order.
  const std::vector<ExportTarget> selected(targets.begin(), targets.end());
  // Every part has its own messages, reported files and cache, so the tasks need no lock.
  std::vector<PackageVerifier> parts(selected.size(), PackageVerifier(package_));
  tbb::parallel_for(std::size_t(0), selected.size(),
                    [&](std::size_t i) { parts[i].verifyTarget(selected[i]); });
  for (const auto& part : parts) {
    // Joined on one thread after all tasks have ended, so the messages keep the same order
    // whichever target finishes first.
    messages_.insert(messages_.end(), part.messages_.begin(), part.messages_.end());
    reportedFiles_.insert(part.reportedFiles_.begin(), part.reportedFiles_.end());
  }
}

void PackageVerifier::verifyTarget(ExportTarget target) {
  switch (target) {
    case ExportTarget::png:
      // One 1024 px PNG in the folder is enough, whatever its name.
      verifyDirectoryHasPNG(package_ / "PNG", 1024);
      break;
    case ExportTarget::iOS: {
      const auto catalog = package_ / "Apple/iOS Current/Assets.xcassets/AppIcon.appiconset";
      verifyJSON(catalog / "Contents.json");
      verifySquarePNG(catalog / "AppIcon-1024.png", 1024);
      break;
    }
    case ExportTarget::macOS: {
      const auto iconset = package_ / "Apple/macOS Fallback/AppIcon.iconset";
      // Decodes the whole folder side by side into the cache. The seven size checks that follow
      // then look the results up instead of decoding the files one after another.
      readPNGs(pngFilesIn(iconset));
      for (const auto size : iconsetSizes) verifyDirectoryHasPNG(iconset, size);
      verifyICNS(package_ / "Apple/macOS Fallback/AppIcon.icns",
                 {icnsRequiredSizes.begin(), icnsRequiredSizes.end()});
      break;
    }
    case ExportTarget::watchOS: {
      const auto watch = package_ / "Apple/Apple Watch";
      const auto catalog = watch / "Assets.xcassets/AppIcon.appiconset";
      verifyJSON(catalog / "Contents.json");
      verifySquarePNG(catalog / "AppIcon-watchOS-1024.png", 1024);
      verifySquarePNG(watch / "Icon Composer Sources/Background-1088.png", 1088);
      break;
    }
    case ExportTarget::android:
      verifyAndroid();
      break;
    case ExportTarget::windows:
      verifyWindows();
      break;
    case ExportTarget::website:
      verifyWebsite();
      break;
  }
}

// Gathers five PNGs per density, two launcher icons and three adaptive layers, into one batch so
// that all densities decode side by side. The XML files and the store image are checked singly
// afterwards.
void PackageVerifier::verifyAndroid() {
  const auto res = package_ / AndroidPackageWriter::resourceFolder;
  std::vector<std::pair<fs::path, std::int64_t>> squares;
  for (const auto& density : AndroidPackageWriter::densities) {
    const auto mipmap = res / ("mipmap-" + std::string(density.name));
    const auto drawable = res / ("drawable-" + std::string(density.name));
    squares.emplace_back(mipmap / "ic_launcher.png", density.legacyPixels);
    squares.emplace_back(mipmap / "ic_launcher_round.png", density.legacyPixels);
    for (const char* layer : {"background", "foreground", "monochrome"})
      squares.emplace_back(drawable / ("ic_launcher_" + std::string(layer) + ".png"),
                           density.adaptivePixels);
  }
  verifySquarePNGs(squares);
  const auto v26 = res / "mipmap-anydpi-v26/ic_launcher.xml";
  const auto v33 = res / "mipmap-anydpi-v33/ic_launcher.xml";
  // These are plain substring searches, not XML parsing. The tags are left open at the end so that
  // attributes may follow the name.
  verifyRequiredText(v26, {"<adaptive-icon", "<background", "<foreground"},
                     name(v26) + " is missing required Android declarations");
  verifyRequiredText(v33, {"<adaptive-icon", "<monochrome"},
                     name(v33) + " is missing required Android declarations");
  verifySquarePNG(
      package_ / AndroidPackageWriter::playStoreFolder / AndroidPackageWriter::playStoreFile, 512);
}

void PackageVerifier::verifyWindows() {
  const auto windows = package_ / "Windows";
  // Takes the first .ico in the folder's order, whatever its name. With none, this stays empty and
  // verifyICO reports the file as missing.
  std::optional<fs::path> ico;
  if (const auto folder = DirectoryReader::open(windows)) {
    const auto names = folder->regularFileNames();
    const auto found = std::find_if(names.begin(), names.end(),
                                    [](const std::string& n) { return hasExtension(n, ".ico"); });
    if (found != names.end()) ico = windows / *found;
  }
  verifyICO(ico, {WindowsPackageAssets::icoFrameSizes.begin(),
                  WindowsPackageAssets::icoFrameSizes.end()});
  verifySquarePNG(windows / "Package Assets/Square44x44Logo.targetsize-256.png", 256);
  verifyPNGSize(windows / "Package Assets/Wide310x150Logo.png", 310, 150);
  const auto manifest = windows / "Package.appxmanifest.template.xml";
  verifyRequiredText(manifest, {"<Package", "uap:VisualElements", "uap:DefaultTile"},
                     name(manifest) + " is missing required package manifest declarations");
}

void PackageVerifier::verifyWebsite() {
  const auto website = package_ / "Website";
  // The same three sizes are used twice: as the frames the ICO must hold and, below, as separate
  // files such as favicon-16x16.png.
  verifyICO(website / "favicon.ico", {websiteSizes.begin(), websiteSizes.end()});
  verifyJSON(website / "manifest.webmanifest");
  std::vector<std::pair<fs::path, std::int64_t>> squares;
  for (const auto size : websiteSizes)
    squares.emplace_back(
        website / ("favicon-" + std::to_string(size) + "x" + std::to_string(size) + ".png"), size);
  squares.emplace_back(website / "apple-touch-icon.png", 180);
  squares.emplace_back(website / "icon-192x192.png", 192);
  squares.emplace_back(website / "icon-512x512.png", 512);
  verifySquarePNGs(squares);
}

void PackageVerifier::verifyWrittenFiles(const std::vector<WrittenFile>& written) {
  // Reading is most of the work: the files are read side by side, the
  // findings still made in plan order.
  std::vector<char> intact(written.size());
  tbb::parallel_for(std::size_t(0), written.size(), [&](std::size_t i) {
    const auto bytes = readPackageFile(package_ / written[i].file);
    // A file that cannot be read leaves 0 here, just like one whose bytes differ, which is why the
    // message below covers both.
    intact[i] = bytes && written[i].matches(*bytes);
  });
  for (std::size_t i = 0; i < written.size(); ++i) {
    const auto file = package_ / written[i].file;
    // The lookup compares paths as they are spelled, so a written file's relative path has to
    // match the one the target checks build under the package folder.
    if (!intact[i] && !reportedFiles_.contains(file))
      fail(name(file) + " is missing or differs from what was written");
  }
}

std::optional<PNGFileReader::Info> PackageVerifier::readPNG(const fs::path& file) {
  // Failures are cached too: a stored empty result means the file did not decode, and it is not
  // tried again. The insertion below changes the map, so this must not run from parallel tasks on
  // one verifier.
  const auto known = decodedPNGs_.find(file);
  if (known != decodedPNGs_.end()) return known->second;
  const auto info = decodePNG(file);
  decodedPNGs_.emplace(file, info);
  return info;
}

void PackageVerifier::readPNGs(const std::vector<fs::path>& files) {
  // Each task writes only its own slot and merely looks into the cache, which stays unchanged
  // until all of them are done.
  std::vector<std::optional<PNGFileReader::Info>> infos(files.size());
  tbb::parallel_for(std::size_t(0), files.size(), [&](std::size_t i) {
    if (!decodedPNGs_.contains(files[i])) infos[i] = decodePNG(files[i]);
  });
  // emplace leaves an existing entry alone, so the empty slot of a file that was already cached
  // does not replace its result.
  for (std::size_t i = 0; i < files.size(); ++i) decodedPNGs_.emplace(files[i], infos[i]);
}

void PackageVerifier::verifySquarePNG(const fs::path& file, std::int64_t size) {
  // A file with another extension fails without being read.
  const auto info = hasExtension(file, ".png") ? readPNG(file) : std::nullopt;
  if (info && info->width == size && info->height == size) return;
  fail(name(file) + " is missing or not " + sizeText(size, size), file);
}

void PackageVerifier::verifyPNGSize(const fs::path& file, std::int64_t width, std::int64_t height) {
  const auto info = readPNG(file);
  if (info && info->width == width && info->height == height) return;
  fail(name(file) + " is missing or not " + sizeText(width, height), file);
}

void PackageVerifier::verifySquarePNGs(
    const std::vector<std::pair<fs::path, std::int64_t>>& squares) {
  std::vector<fs::path> files;
  for (const auto& square : squares)
    if (hasExtension(square.first, ".png")) files.push_back(square.first);
  // The checks below then find their results in the cache, and their messages follow the order of
  // the list rather than the order in which decoding finished.
  readPNGs(files);
  for (const auto& [file, size] : squares) verifySquarePNG(file, size);
}

void PackageVerifier::verifyDirectoryHasPNG(const fs::path& folder, std::int64_t size) {
  for (const auto& file : pngFilesIn(folder)) {
    const auto info = readPNG(file);
    // A PNG that does not decode is passed over here; it leads to a message only when no other
    // file has the wanted size.
    if (info && info->width == size && info->height == size) return;
  }
  // The finding concerns the folder as a whole, so no file is passed along, and the final
  // comparison can still report single files in it.
  fail("Missing " + std::to_string(size) + " px PNG in " + name(folder));
}

void PackageVerifier::verifyJSON(const fs::path& file) {
  const auto bytes = readPackageFile(file);
  try {
    if (bytes) {
      // Called only for the exception it throws on bad text; the parsed value is dropped. An
      // unreadable file and a caught Error both reach the single message at the end.
      parseJson({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
      return;
    }
  } catch (const Error&) {
  }
  fail(name(file) + " is missing or invalid JSON", file);
}

void PackageVerifier::verifyRequiredText(const fs::path& file,
                                         const std::vector<std::string>& texts,
                                         const std::string& failure) {
  const auto bytes = readPackageFile(file);
  // An empty file counts as valid UTF-8 and gets as far as the search, where the first required
  // text is not found.
  if (!bytes || !isUTF8(*bytes)) {
    fail(failure, file);
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!std::all_of(texts.begin(), texts.end(),
                   [&](const auto& t) { return text.find(t) != std::string_view::npos; }))
    fail(failure, file);
}

void PackageVerifier::verifyICO(const std::optional<fs::path>& file,
                                std::vector<std::int64_t> expectedSizes) {
  const auto bytes = file ? readPackageFile(*file) : std::nullopt;
  // An unreadable file gets a default directory, so the test below has to look at the bytes as
  // well as the problem.
  const auto directory = bytes ? ICOReader::readDirectory(*bytes) : ICOReader::Directory{};
  if (!bytes || directory.problem == ICOReader::Problem::invalidHeader) {
    fail("ICO file is missing or has an invalid header", file.value_or(fs::path()));
    return;
  }
  const auto fileName = name(*file);
  if (directory.problem == ICOReader::Problem::truncatedDirectory) {
    fail(fileName + " has a truncated directory", *file);
    return;
  }

  std::vector<std::int64_t> found;
  // The first bad frame ends the check, so the sizes are compared only when every frame has
  // decoded.
  for (const auto& entry : directory.entries) {
    const auto data = ICOReader::frameData(*bytes, entry);
    if (entry.width != entry.height || !data) {
      fail(fileName + " contains an invalid frame", *file);
      return;
    }
    const auto frame = PNGFileReader::decode(*data);
    // Compares the directory's claim with the frame's own PNG header: an entry saying 32 px over a
    // 48 px image is refused.
    if (!frame || frame->width != entry.width || frame->height != entry.width) {
      fail(fileName + " frame " + std::to_string(entry.width) + " px cannot be decoded", *file);
      return;
    }
    found.push_back(entry.width);
  }
  // Sorting makes the order of the frames irrelevant, while duplicates and extras still count: 16,
  // 16, 32 does not match 16, 32.
  std::sort(found.begin(), found.end());
  std::sort(expectedSizes.begin(), expectedSizes.end());
  if (found != expectedSizes)
    fail(fileName + " contains " + listText(found) + " instead of " + listText(expectedSizes),
         *file);
}

void PackageVerifier::verifyICNS(const fs::path& file, const std::vector<std::int64_t>& required) {
  const auto bytes = readPackageFile(file);
  if (!bytes || bytes->empty()) {
    fail("macOS ICNS is missing or empty", file);
    return;
  }
  // A length field that disagrees with the file means a cut-off or padded
  // file that other readers may refuse, even when every element is present.
  if (const auto declared = ICNSReader::declaredLength(*bytes);
      declared && *declared != bytes->size())
    fail("macOS ICNS declares " + std::to_string(*declared) + " bytes but has " +
             std::to_string(bytes->size()),
         file);
  // Runs even after a length mismatch, so one file can yield several messages. Unlike in
  // verifyICO, sizes beyond the required ones are accepted.
  const auto sizes = ICNSReader::elementSizes(*bytes);
  for (const auto size : required)
    if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
      fail("macOS ICNS is missing its " + std::to_string(size) + " px representation", file);
}

}  // namespace pictova
