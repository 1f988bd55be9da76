#include "model/PictovaDocument.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "model/AtomicFile.h"
#include "model/DirectoryReader.h"
#include "model/FileError.h"
#include "model/ProjectFormatError.h"
#include "model/ProjectJson.h"
#include "model/WorkFolderLock.h"

namespace pictova {

namespace {

constexpr char kDocumentJson[] = "document.json";
constexpr char kAssets[] = "Assets";

// Base layers first, then each variant's layers, in order.
template <class Project, class Visit>
void forEachLayer(Project& project, Visit visit) {
  for (auto& layer : project.layers) visit(layer);
  for (auto& variant : project.variants)
    for (auto& layer : variant.layers) visit(layer);
}

// Only a short run of ASCII letters and digits is kept: anything else in a
// name taken from a document could leave "Assets" or fail the save.
std::string assetExtension(const std::optional<std::string>& sourceFilename) {
  if (!sourceFilename) return "bin";
  const std::string_view name = *sourceFilename;
  const std::string_view lastComponent = name.substr(name.rfind('/') + 1);
  const auto dot = lastComponent.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "bin";
  const std::string_view extension = lastComponent.substr(dot + 1);
  if (extension.empty() || extension.size() > 16) return "bin";
  std::string lower;
  for (char c : extension) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) return "bin";
    lower += letter ? static_cast<char>(c | 0x20) : c;
  }
  return lower;
}

void restoreAssets(IconProject& project, const std::optional<DirectoryReader>& assets) {
  const std::vector<std::string> names =
      assets ? assets->regularFileNames() : std::vector<std::string>();
  std::map<std::string, Bytes> loaded;  // variants share the bytes of the base layer
  forEachLayer(project, [&](IconLayer& layer) {
    if (layer.kind != LayerKind::image) return;
    const std::string prefix = layer.id.text() + ".";
    const auto match = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
      return name.starts_with(prefix);
    });
    if (match == names.end()) throw ProjectFormatError::missingAsset(layer.name);
    auto cached = loaded.find(*match);
    if (cached == loaded.end()) {
      auto bytes = assets->readRegularFile(*match, PictovaDocument::maxAssetBytes);
      if (!bytes) throw ProjectFormatError::missingAsset(layer.name);
      cached = loaded.emplace(*match, Bytes(std::move(*bytes))).first;
    }
    // An empty asset stands for an image layer saved without bytes.
    if (cached->second.empty())
      layer.imageData.reset();
    else
      layer.imageData = cached->second;
  });
}

std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Puts the finished package `staging` at `location` in one step where the
// file system allows it; the earlier package is removed only afterwards.
void swapIntoPlace(const std::filesystem::path& staging, const std::filesystem::path& location) {
  std::error_code ignored;
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, location.c_str(), RENAME_EXCHANGE) == 0) {
    std::filesystem::remove_all(staging, ignored);  // now the earlier package
    return;
  }
  const int error = errno;
  const std::string name = location.filename().string();
  if (error == ENOENT) {
    if (::rename(staging.c_str(), location.c_str()) == 0) return;
    throw FileError(FileError::Code::writeUnknown, name, errno);
  }
  if (error != EINVAL && error != ENOSYS)
    throw FileError(FileError::Code::writeUnknown, name, error);

  // No atomic exchange here: move the earlier package aside, then back on failure.
  const auto previous =
      location.parent_path() / ("." + name + ".previous-" + Uuid::generate().text());
  if (::rename(location.c_str(), previous.c_str()) != 0)
    throw FileError(FileError::Code::writeUnknown, name, errno);
  if (::rename(staging.c_str(), location.c_str()) != 0) {
    const int renameError = errno;
    ::rename(previous.c_str(), location.c_str());
    throw FileError(FileError::Code::writeUnknown, name, renameError);
  }
  std::filesystem::remove_all(previous, ignored);
}

}  // namespace

std::string PictovaDocument::assetFileName(const IconLayer& layer) {
  return layer.id.text() + "." + assetExtension(layer.sourceFilename);
}

PictovaDocument::Package PictovaDocument::packageContents(const IconProject& project) {
  Package package;
  IconProject stripped = project;
  forEachLayer(stripped, [](IconLayer& layer) { layer.imageData.reset(); });
  package.documentJson = encodeProjectJson(stripped, JsonStyle::pretty);

  // One asset per image-layer identifier, from its first layer. A layer
  // without bytes gets an empty file, so the package still opens.
  std::set<Uuid> written;
  forEachLayer(project, [&](const IconLayer& layer) {
    if (layer.kind == LayerKind::image && written.insert(layer.id).second)
      package.assets.emplace_back(assetFileName(layer), layer.imageData.value_or(Bytes()));
  });
  return package;
}

IconProject PictovaDocument::decodeProject(std::string_view json) {
  const auto document = parseJson(json);
  // The version first: a newer file may use texts this version cannot decode.
  if (document.is_object()) {
    std::optional<std::int64_t> version;
    JsonObjectReader(document, JsonPath())("schemaVersion", version);
    if (version && *version > IconProject::currentSchemaVersion)
      throw ProjectFormatError::newerVersion(*version);
  }
  IconProject project;
  decodeJson(document, JsonPath(), project);
  return project;
}

IconProject PictovaDocument::readProject(const std::filesystem::path& location) {
  const std::string name = location.filename().string();
  auto fd = FileDescriptor::openForReading(AT_FDCWD, location.string(), true);
  if (!fd.isOpen()) {
    if (errno == ENOENT || errno == ENOTDIR) throw FileError(FileError::Code::noSuchFile);
    throw FileError(FileError::Code::readUnknown, name, errno);
  }
  const auto info = fd.status();
  if (info && S_ISREG(info->st_mode)) {
    const auto bytes = fd.readAll(maxSingleFileBytes, name);
    if (bytes.empty()) throw FileError(FileError::Code::readCorruptFile);
    return decodeProject(asText(bytes));
  }
  if (!info || !S_ISDIR(info->st_mode)) throw FileError(FileError::Code::readCorruptFile);

  const DirectoryReader package(std::move(fd));
  const auto documentJson = package.readRegularFile(kDocumentJson, maxDocumentJsonBytes);
  if (!documentJson || documentJson->empty()) throw FileError(FileError::Code::readCorruptFile);
  IconProject project = decodeProject(asText(*documentJson));
  restoreAssets(project, package.directory(kAssets));
  return project;
}

void PictovaDocument::writePackage(const IconProject& project,
                                   const std::filesystem::path& requestedLocation) {
  // Encoding fails before anything is written.
  const Package package = packageContents(project);

  // "Name.pictova/" names the package itself, never a place inside it.
  const auto location =
      requestedLocation.has_filename() ? requestedLocation : requestedLocation.parent_path();
  const auto staging = location.parent_path() /
                       ("." + location.filename().string() + ".saving-" + Uuid::generate().text());
  WorkFolderLock::removeAbandoned(location.parent_path(),
                                  "." + location.filename().string() + ".saving-");
  const auto removeStaging = [&staging] {
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
  };
  try {
    const auto owner = WorkFolderLock::create(staging);
    writeNewFile(staging / kDocumentJson, package.documentJson);
    createDirectory(staging / kAssets);
    for (const auto& [fileName, bytes] : package.assets)
      writeNewFile(staging / kAssets / fileName,
                   {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    swapIntoPlace(staging, location);
  } catch (const FileError& error) {
    removeStaging();
    // The user saved the package, not the hidden folder: name the package.
    throw FileError(error.code(), location.filename().string(), error.systemError());
  } catch (...) {
    removeStaging();
    throw;
  }
}

}  // namespace pictova
